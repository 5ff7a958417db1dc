#!/usr/bin/env bash
# Builds both modules and runs every test: natively with AddressSanitizer and
# UBSan, natively in release, and the Windows build under Wine; then each fuzz
# target for 20 seconds.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

presets=(linux-asan linux-release windows)
for preset in "${presets[@]}"; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done

# A short fuzz run on top of the corpus earlier runs left: new inputs that
# crash fail the test run as any test would.
scripts/fuzz.sh -t 20
echo "== all tests passed: ${presets[*]}, fuzz"
