#!/usr/bin/env bash
# Fuzzes the readers of outside input with libFuzzer: scripts/fuzz.sh [SECONDS [extra cmake arguments...]]
# Builds build-fuzz with clang (ASan + UBSan + fuzzer coverage), then runs each target for SECONDS
# (default 20, all targets at once) from its seeds in fuzz/corpus/<target>/. Any crash, sanitizer report or leak fails.
# New inputs found go to build-fuzz/corpus/<target>/, never into the committed seeds.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
targets=(quiz_file_fuzzer prefs_file_fuzzer driver_request_fuzzer text_layout_fuzzer)
dir=build-fuzz
mkdir -p "$dir"
cmake -S . -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DQUIZ_FUZZ=ON -DQUIZ_WITH_SDL=OFF \
  -DQUIZ_TESTS=OFF -DQUIZ_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo "${@:2}" > "$dir/configure.log" 2>&1 ||
  { cat "$dir/configure.log"; exit 1; }
cmake --build "$dir" --target "${targets[@]}" --parallel

# ASan keeps freed memory in quarantine to catch late uses, 256 MB by default; with the quiz
# reader's large inputs that and the allocator's caches took a run to 686 MB in 150 s, climbing on
# toward the 2 GB limit. A 64 MB quarantine still catches uses soon after the free: 266 MB.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:halt_on_error=1:quarantine_size_mb=64
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The targets run side by side; each reports when all are done.
fuzz_one() {
  local t=$1 work="$dir/corpus/$1"
  mkdir -p "$work" "$dir/crashes/$t"
  "$dir/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$dir/crashes/$t/" "$work" "fuzz/corpus/$t" > "$dir/$t.log" 2>&1
}
echo "fuzz: ${targets[*]} for ${seconds}s each, side by side"
pids=()
for t in "${targets[@]}"; do
  fuzz_one "$t" &
  pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  log="$dir/$t.log"
  if wait "${pids[$i]}"; then
    grep -E '^stat::number_of_executed_units|^stat::average_exec_per_sec' "$log" | sed "s/^/fuzz: $t /"
  else
    failed=1
    tail -n 60 "$log"
    echo "fuzz: $t FAILED (log $log, input in $dir/crashes/$t/)"
  fi
done
[ "$failed" -eq 0 ] || exit 1
echo "fuzz: no crash"
