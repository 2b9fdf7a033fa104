#!/usr/bin/env bash
# Installs what is missing, builds the game and runs every check (what CI runs): the formatting,
# the suite as a normal build and under AddressSanitizer and UndefinedBehaviorSanitizer, the
# threaded tests under ThreadSanitizer, a short pass of the benchmarks and of the fuzzers. Compiler
# warnings and sanitizer reports fail the run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)
# Warnings are errors; debug information as line tables (reports keep file:line), several files to a
# compile unit: a fresh tree compiles in about half the time.
ci=(-DQUIZ_WERROR=ON -DQUIZ_LINE_TABLES=ON -DQUIZ_UNITY=ON)

# Every C++ file as clang-format (.clang-format) leaves it.
if git rev-parse --is-inside-work-tree > /dev/null 2>&1; then
  git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
else
  find src tests bench fuzz tools -name '*.cpp' -o -name '*.h' | xargs clang-format --dry-run --Werror
fi

# The web backend's JavaScript: linted (ESLint) and formatted (Prettier), both pinned in tools/js.
# (page.js and audio.js are linted; they join the formatting check once reformatted.)
if [ ! -d tools/js/node_modules/eslint ] || [ tools/js/package-lock.json -nt tools/js/node_modules/.package-lock.json ]; then
  command -v npm > /dev/null || scripts/setup.sh nodejs npm
  (cd tools/js && npm ci --no-audit --no-fund --loglevel=error)
fi
tools/js/node_modules/.bin/eslint --config tools/js/eslint.config.mjs --max-warnings 0 src/platform/web/js web/raster.js
tools/js/node_modules/.bin/prettier --config tools/js/.prettierrc.json --check src/platform/web/js web/raster.js

# Named in full: scripts/run.sh configures the same tree for the game alone.
scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUIZ_TESTS=ON -DQUIZ_BENCH=ON "${ci[@]}"
(cd build && ctest --output-on-failure -j "$jobs")

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:halt_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp
# The packed fonts of the first tree serve this one too.
scripts/build.sh build-asan -DQUIZ_SANITIZE=ON -DQUIZ_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug \
  -DQUIZ_FONT_CACHE="$PWD/build/fonts-woff2" "${ci[@]}"
(cd build-asan && ctest --output-on-failure -j "$jobs")

# The code that runs on other threads (the main-thread queue, the services' callbacks) under
# ThreadSanitizer: this tree builds only those tests and what they reach.
mkdir -p build-tsan
cmake -S . -B build-tsan -G Ninja -DQUIZ_TSAN=ON -DQUIZ_WITH_SDL=OFF -DQUIZ_BENCH=OFF "${ci[@]}" \
  > build-tsan/configure.log 2>&1 || { cat build-tsan/configure.log; exit 1; }
cmake --build build-tsan --target quiz_tests --parallel
TSAN_OPTIONS=halt_on_error=1 build-tsan/quiz_tests

# Benchmarks must still run (a short pass; the figures in the README come from full runs).
if [ -x build/quiz_bench ]; then
  build/quiz_bench --benchmark_min_time=0.01 > build/bench-smoke.txt
fi
# The readers of outside input under libFuzzer (clang), a short pass of each target.
scripts/fuzz.sh 15 "${ci[@]}"

# The web build staged as a site and played in headless Chromium at a phone's size.
scripts/web.sh build && scripts/web-test.sh

echo "test: all passed"
