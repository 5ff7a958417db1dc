#!/usr/bin/env bash
# Builds both modules and runs every test: natively with AddressSanitizer and
# UBSan, natively in release, and the Windows build under Wine; then static
# analysis of the project's own code.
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
# clang-tidy and cppcheck over our own code, as linux-release compiles it.
echo "== static analysis"
scripts/static-analysis.sh build/linux-release

echo "== all tests passed: ${presets[*]}; static analysis clean"
