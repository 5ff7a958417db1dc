#!/usr/bin/env bash
# Compiler launcher: runs a compile with the source and build folders spelt
# relative to the build folder, where the build runs it. clang writes its
# whole command line into the CodeView of each object, and lld copies it into
# the PDB; with relative paths the PDB names no folder of the machine that
# built it, and the same commit built in another folder gives the same bytes.
# Usage: RelativePaths.sh SOURCE_DIR BUILD_DIR SOURCE_FROM_BUILD <compile command...>
set -euo pipefail

source_dir=$1
build_dir=$2
source_from_build=$3
shift 3

arguments=()
for argument in "$@"; do
  # The build folder first: it may lie inside the source folder.
  argument=${argument//"$build_dir/"/}
  argument=${argument//"$build_dir"/.}
  argument=${argument//"$source_dir/"/"$source_from_build/"}
  argument=${argument//"$source_dir"/"$source_from_build"}
  arguments+=("$argument")
done
exec "${arguments[@]}"
