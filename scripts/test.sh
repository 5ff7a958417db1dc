#!/usr/bin/env bash
# Builds both modules and runs every test: natively with AddressSanitizer and
# UBSan, natively in release, the Windows build under Wine, and the thread
# test with ThreadSanitizer; then each fuzz target for 20 seconds, and static
# analysis of the project's own code.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh all

# linux-tsan builds and runs only the test of references from many threads.
presets=(linux-asan linux-release windows linux-tsan)
for preset in "${presets[@]}"; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset" --parallel "$(nproc)"
done

# A short fuzz run on top of the corpus earlier runs left: new inputs that
# crash fail the test run as any test would.
scripts/fuzz.sh -t 20

# clang-tidy and cppcheck over our own code, as linux-release compiles it.
echo "== static analysis"
scripts/static-analysis.sh build/linux-release

echo "== all tests passed: ${presets[*]}, fuzz; static analysis clean"
