#!/usr/bin/env bash
# Installs what is missing, builds the game and runs every test: once as a normal build and once
# under AddressSanitizer and UndefinedBehaviorSanitizer (any report fails the run).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)

scripts/build.sh build
(cd build && ctest --output-on-failure -j "$jobs")

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:halt_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
scripts/build.sh build-asan -DQUIZ_SANITIZE=ON -DQUIZ_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
(cd build-asan && ctest --output-on-failure -j "$jobs")

# Benchmarks must still run (a short pass; the figures in the README come from full runs).
if [ -x build/quiz_bench ]; then
  build/quiz_bench --benchmark_min_time=0.01 > build/bench-smoke.txt
fi
echo "test: all passed"
