#!/usr/bin/env bash
# Fuzzes the readers of outside input with libFuzzer: scripts/fuzz.sh [SECONDS]
# Builds build-fuzz with clang (ASan + UBSan + fuzzer coverage), then runs each target for SECONDS
# (default 20) from its seeds in fuzz/corpus/<target>/. Any crash, sanitizer report or leak fails.
# New inputs found go to build-fuzz/corpus/<target>/, never into the committed seeds.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
targets=(quiz_file_fuzzer prefs_file_fuzzer driver_request_fuzzer)
dir=build-fuzz
mkdir -p "$dir"
cmake -S . -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DQUIZ_FUZZ=ON -DQUIZ_WITH_SDL=OFF \
  -DQUIZ_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo > "$dir/configure.log" 2>&1 ||
  { cat "$dir/configure.log"; exit 1; }
cmake --build "$dir" --target "${targets[@]}" --parallel

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:halt_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=0
for t in "${targets[@]}"; do
  work="$dir/corpus/$t"
  mkdir -p "$work" "$dir/crashes/$t"
  log="$dir/$t.log"
  echo "fuzz: $t for ${seconds}s"
  if "$dir/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$dir/crashes/$t/" "$work" "fuzz/corpus/$t" > "$log" 2>&1; then
    grep -E '^stat::number_of_executed_units|^stat::average_exec_per_sec' "$log" | sed "s/^/fuzz: $t /"
  else
    failed=1
    tail -n 60 "$log"
    echo "fuzz: $t FAILED (log $log, input in $dir/crashes/$t/)"
  fi
done
[ "$failed" -eq 0 ] || exit 1
echo "fuzz: no crash"
