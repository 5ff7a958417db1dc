#!/usr/bin/env bash
# clang-tidy (.clang-tidy says which checks and why) and cppcheck over the
# project's own .cpp files as the linux-release build compiles them, and over
# our headers through them; never third-party code. Any finding fails.
# Needs the linux-release build configured (its compile_commands.json).
# Usage: scripts/static-analysis.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=${1:-build/linux-release}
database=$build/compile_commands.json
[ -f "$database" ] || { echo "no $database: configure the linux-release preset first" >&2; exit 2; }

ours='(bench|convert|fieldfile|fuzz|guarded|host|import|parser|platform|plugin|resources|tests|testsupport|tools)'
work=$build/static-analysis
mkdir -p "$work"

# Our translation units, each once (a few are compiled into two programs).
python3 - "$database" "$root" "$work/compile_commands.json" <<'PY'
import json, sys
database, root, out = sys.argv[1:]
seen, kept = set(), []
for entry in json.load(open(database)):
    path = entry["file"]
    if path.startswith(root + "/") and not path.startswith(root + "/build/") and path not in seen:
        seen.add(path)
        kept.append(entry)
json.dump(kept, open(out, "w"), indent=1)
open(out.replace(".json", ".txt"), "w").write("".join(e["file"] + "\n" for e in kept))
PY
files=$work/compile_commands.txt
echo "static analysis: $(wc -l <"$files") files"

jobs=$(nproc)
status=0
echo "== clang-tidy"
nice -n 10 xargs -P "$jobs" -n 2 clang-tidy -p "$build" --quiet \
  --header-filter="^$root/$ours/" <"$files" 2> >(grep -vE '^[0-9]+ warnings? (and [0-9]+ errors? )?generated' >&2) ||
  status=1

echo "== cppcheck"
nice -n 10 cppcheck --project="$work/compile_commands.json" --std=c++20 \
  --library=googletest --library=boost \
  --enable=warning,style,performance,portability --inline-suppr \
  --suppressions-list=.cppcheck-suppressions --suppress='*:/usr/*' \
  --error-exitcode=1 --quiet -j "$jobs" \
  --template='{file}:{line}: {severity} [{id}] {message}' || status=1

# What only the Windows build compiles, and the C host of tests/contract:
# read as _WIN32 code, without the system's headers.
echo "== cppcheck, Windows-only sources"
mapfile -t windows_only < <(
  find bench convert fuzz host import parser platform plugin resources tests testsupport tools \
    \( -name '*.cpp' -o -name '*.c' \) | sort |
    comm -23 - <(sed "s|^$root/||" "$files" | sort))
echo "${#windows_only[@]} files"
nice -n 10 cppcheck -D_WIN32 -DUNICODE -D_UNICODE -I. --std=c++20 --std=c11 \
  --enable=warning,style,performance,portability --inline-suppr \
  --suppressions-list=.cppcheck-suppressions \
  --error-exitcode=1 --quiet -j "$jobs" \
  --template='{file}:{line}: {severity} [{id}] {message}' "${windows_only[@]}" || status=1

[ "$status" -eq 0 ] && echo "== static analysis: no findings"
exit "$status"
