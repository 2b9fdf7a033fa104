#!/usr/bin/env bash
# Desktop figures of the windowed game under Xvfb (or the current DISPLAY):
#   - time from process start to the first presented frame (median of 5 runs)
#   - peak resident memory
#   - CPU per second and frames per second on the idle main screen
# usage: bench/desktop_bench.sh [BUILD_DIR] [SECONDS] [FPS_CAP]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
seconds="${2:-10}"
cap="${3:-}"
exe="$build/quizgame"
[ -x "$exe" ] || { echo "desktop_bench: no $exe (build it first: scripts/build.sh $build)" >&2; exit 1; }
command -v /usr/bin/time >/dev/null || { echo "desktop_bench: needs /usr/bin/time" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ]; then
  command -v Xvfb >/dev/null || { echo "desktop_bench: needs Xvfb (apt-get install xvfb)" >&2; exit 1; }
  for n in $(seq 90 130); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }
  done
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
  export DISPLAY="$display"
fi
# The dummy driver mixes like a real device, so sound costs what it would.
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
[ -n "$cap" ] && export BENCH_FPS_CAP="$cap"

run() { # run ENV... : the game with fresh settings, timed
  rm -f "$work/prefs.json"
  /usr/bin/time -f "TIME %e %U %S %M" -o "$work/time.txt" env "$@" "$exe" --prefs "$work/prefs.json" \
    >"$work/out.txt" 2>"$work/err.txt"
}

firsts=()
for _ in 1 2 3 4 5; do
  start=$(date +%s%3N)
  run BENCH_FIRST_FRAME=1
  at=$(sed -n 's/^BENCH_FIRST_FRAME_AT_MS=//p' "$work/out.txt")
  [ -n "$at" ] || { echo "desktop_bench: no frame was presented" >&2; cat "$work/err.txt" >&2; exit 1; }
  firsts+=($((at - start)))
done
read -r _ first_e first_u first_s first_rss <"$work/time.txt"
median=$(printf '%s\n' "${firsts[@]}" | sort -n | sed -n 3p)

run BENCH_SECONDS="$seconds"
read -r _ e u s rss <"$work/time.txt"
frames=$(sed -n 's/^BENCH_FRAMES=//p' "$work/out.txt")

awk -v med="$median" -v all="${firsts[*]}" -v e="$e" -v u="$u" -v s="$s" -v rss="$rss" -v frames="$frames" \
    -v fe="$first_e" -v fu="$first_u" -v fs="$first_s" -v secs="$seconds" -v cap="${cap:-none}" 'BEGIN {
  idle = (e - fe) > 0 ? ((u + s) - (fu + fs)) / (e - fe) : 0
  printf "first frame presented: %d ms after process start (median of 5: %s; last run used %.0f ms of CPU)\n", med, all, (fu + fs) * 1000
  printf "peak RSS over %s s: %.1f MiB\n", secs, rss / 1024
  printf "idle main screen: %.1f%% of one core (%.3f CPU s per s), %.1f frames/s (fps cap: %s)\n",
         idle * 100, idle, frames / e, cap
}'
