#!/usr/bin/env bash
# Times the module and vr08-import against iconv, wc and awk over generated
# field files, natively and under Wine, and counts instructions per line
# under callgrind. Writes bench/results/latest.{md,json,svg}.
#
#   bench/run.sh            10k, 100k and 1M lines and an adversarial 1M, 3 rounds
#   bench/run.sh --quick    10k and 100k lines and an adversarial 100k, 3 rounds
#   bench/run.sh --no-wine  the Linux figures only
#   bench/run.sh --rounds N
#
# Not part of scripts/test.sh: its figures depend on the machine and its load.
set -euo pipefail
cd "$(dirname "$0")/.."

wine=1
args=()
for argument in "$@"; do
  case "$argument" in
    --no-wine) wine=0 ;;
    *) args+=("$argument") ;;
  esac
done

scripts/setup.sh

build() {
  local preset=$1
  shift
  cmake --preset "$preset" >/dev/null
  nice -n 5 cmake --build --preset "$preset" --target "$@"
}

build linux-release vr08_module vr08_import vr08-bench-host vr08-generate-field-file
windows=()
if ((wine)); then
  build windows vr08_module vr08_import vr08-bench-host
  windows=(--windows-build build/windows --wine-run cmake/wine-run.sh)
fi

exec nice -n 5 python3 bench/run.py --linux-build build/linux-release "${windows[@]}" \
  --data build/bench-data --results bench/results "${args[@]}"
