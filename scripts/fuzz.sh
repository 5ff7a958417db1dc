#!/usr/bin/env bash
# Builds the fuzz preset and runs each fuzz target for a set time, one after
# the other, with the format's dictionary and a corpus that persists from run
# to run.
#
#   scripts/fuzz.sh [-t SECONDS] [TARGET...]
#
# TARGET is parse_line, import_file, settings_page or settings_file (all by
# default);
# SECONDS is each target's time (default 300). What each run finds is kept:
#   build/fuzz-corpus/TARGET/    the corpus, grown by every run and merged
#                                down to the inputs that add coverage
#   build/fuzz-findings/TARGET/  inputs that crashed, leaked or timed out
#   build/fuzz-logs/TARGET.log   libFuzzer's output of the last run
# The seeds (fuzz/corpus/TARGET and inputs made from samples/) are read, never
# written. Exit status 1 when a target found something.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=300
while getopts "t:" option; do
  case $option in
    t) seconds=$OPTARG ;;
    *) echo "usage: $0 [-t SECONDS] [parse_line|import_file|settings_page|settings_file]..." >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
targets=("$@")
((${#targets[@]})) || targets=(parse_line import_file settings_page settings_file)

# What each target reads: its dictionary, and a longest input where the
# seeds would set it too low to grow a file of many records.
declare -A dictionary=(
  [parse_line]=fuzz/dict/field-line.dict
  [import_file]=fuzz/dict/field-file.dict
  [settings_page]=fuzz/dict/number-text.dict
  [settings_file]=fuzz/dict/settings-file.dict
)
declare -A extra=([import_file]=-max_len=8192)
for target in "${targets[@]}"; do
  [[ -v dictionary[$target] ]] || { echo "$0: no fuzz target $target" >&2; exit 2; }
done

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

seeds=build/fuzz-seeds
rm -rf "$seeds"
python3 fuzz/make-seeds.py samples "$seeds"
mkdir -p build/fuzz-logs

# The samples are in 1251; the module must not depend on the machine's locale.
export VR08_CODEPAGE=1251

failed=()
summary=()
for target in "${targets[@]}"; do
  corpus=build/fuzz-corpus/$target
  findings=build/fuzz-findings/$target
  log=build/fuzz-logs/$target.log
  mkdir -p "$corpus" "$findings"
  inputs=("$corpus" "fuzz/corpus/$target")
  [ -d "$seeds/$target" ] && inputs+=("$seeds/$target")
  echo "== fuzz $target for ${seconds}s"
  status=0
  build/fuzz/fuzz/vr08_fuzz_$target "${inputs[@]}" \
    -dict="${dictionary[$target]}" ${extra[$target]:-} \
    -max_total_time="$seconds" -timeout=30 -print_final_stats=1 \
    -artifact_prefix="$findings/" >"$log" 2>&1 || status=$?
  # libFuzzer keeps every input it ever added; the next run starts from the
  # smallest set that gives the same coverage.
  if ((status == 0)); then
    merged=$(mktemp -d "build/fuzz-corpus/.$target-XXXXXX")
    if build/fuzz/fuzz/vr08_fuzz_$target "$merged" "$corpus" -merge=1 ${extra[$target]:-} \
      >"build/fuzz-logs/$target.merge.log" 2>&1; then
      rm -rf "$corpus" && mv "$merged" "$corpus"
    else
      rm -rf "$merged"
    fi
  fi
  done_line=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -1 || true)
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  line="$target: ${executions:-?} executions; ${done_line:-no final line}; $(find "$corpus" -type f | wc -l) files in $corpus"
  if ((status)); then
    failed+=("$target")
    line+="; FOUND (exit $status): see $log and $findings/"
    grep -E '^(==[0-9]+==ERROR|SUMMARY|.*runtime error)' "$log" | head -5 || true
  fi
  echo "$line"
  summary+=("$line")
done

echo "== fuzz summary"
printf '%s\n' "${summary[@]}"
((${#failed[@]} == 0)) || { echo "== fuzz found something in: ${failed[*]}" >&2; exit 1; }
