#!/usr/bin/env bash
# Desktop figures of the windowed game under Xvfb (or the current DISPLAY), each with its target:
#   - time from process start to the first presented frame (median of 10 runs, each on an idle
#     display, sprite and font caches warm; the run with cold caches is shown too)
#   - CPU per frame on the idle main screen at 60 fps (user+sys of a 10 s run / frames drawn),
#     and the same over 10 s of the idle screen alone (a 20 s run less the 10 s run)
#   - peak resident memory
#   - size of the stripped binary plus assets, with and without the fonts
#   - for comparison, the same game forced onto SDL's OpenGL renderer (Mesa on the CPU here)
#   - side by side with LOVE 11.4 drawing the same title from the same art (bench/love_title/):
#     three rounds of ten starts each, the two taking turns, and a 10 s idle run each, as ratios
# usage: bench/desktop_bench.sh [BUILD_DIR] [SECONDS]
# Exits 1 when a target is missed. BENCH_NO_GL=1 skips the OpenGL comparison, BENCH_NO_LOVE=1 LOVE's.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
seconds="${2:-10}"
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
# The game's per-user data (its sprite cache) stays inside this run.
export XDG_DATA_HOME="$work/data"

misses=0
check() { # check VALUE TARGET: sets V to "ok" or "MISSED", counting misses
  if awk -v v="$1" -v t="$2" 'BEGIN { exit !(v <= t) }'; then V="ok"; else V="MISSED"; misses=$((misses + 1)); fi
}

# What a run starts: the game, or with run_love set LOVE drawing the comparison title.
run_love=""
command_line() {
  if [ -n "$run_love" ]; then cmd=(love bench/love_title); else cmd=("$exe" --prefs "$work/prefs.json"); fi
}

first_frame() { # first_frame ENV...: ms from process start to the first presented frame
  rm -f "$work/prefs.json"
  # On an idle display, as a player starts the game: a start right after another game's exit
  # waits on the X server still tearing that window down.
  sleep 0.5
  local start at
  start=$(date +%s%3N)
  command_line
  env "$@" BENCH_FIRST_FRAME=1 "${cmd[@]}" >"$work/out.txt" 2>"$work/err.txt"
  at=$(sed -n 's/^BENCH_FIRST_FRAME_AT_MS=//p' "$work/out.txt")
  [ -n "$at" ] || { echo "desktop_bench: no frame was presented" >&2; cat "$work/err.txt" >&2; exit 1; }
  echo $((at - start))
}

timed() { # timed SECONDS ENV...: "cpu_seconds frames peak_rss_kib" of a run at 60 fps
  local secs=$1
  shift
  rm -f "$work/prefs.json"
  command_line
  /usr/bin/time -f "%U %S %M" -o "$work/time.txt" env "$@" BENCH_FPS_CAP=60 BENCH_SECONDS="$secs" "${cmd[@]}" \
    >"$work/out.txt" 2>"$work/err.txt"
  local u s rss frames
  read -r u s rss <"$work/time.txt"
  frames=$(sed -n 's/^BENCH_FRAMES=//p' "$work/out.txt")
  [ -n "$frames" ] && [ "$frames" -gt 0 ] || { echo "desktop_bench: no frames drawn" >&2; cat "$work/err.txt" >&2; exit 1; }
  awk -v u="$u" -v s="$s" -v f="$frames" -v r="$rss" 'BEGIN { printf "%.3f %d %d\n", u + s, f, r }'
}

median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

measure() { # measure LABEL ENV...: prints the run-time figures of one renderer
  local label=$1
  shift
  rm -rf "$XDG_DATA_HOME"
  local cold firsts=() i
  cold=$(first_frame "$@")
  for i in $(seq 10); do firsts+=("$(first_frame "$@")"); done
  local med
  med=$(median "${firsts[@]}")
  read -r cpu_a frames_a rss_a <<<"$(timed "$seconds" "$@")"
  read -r cpu_b frames_b rss_b <<<"$(timed $((seconds * 2)) "$@")"
  local per_frame idle_per_frame rss_mb
  per_frame=$(awk -v c="$cpu_a" -v f="$frames_a" 'BEGIN { printf "%.2f", c * 1000 / f }')
  idle_per_frame=$(awk -v a="$cpu_a" -v b="$cpu_b" -v fa="$frames_a" -v fb="$frames_b" \
    'BEGIN { printf "%.2f", (fb > fa) ? (b - a) * 1000 / (fb - fa) : 0 }')
  rss_mb=$(awk -v a="$rss_a" -v b="$rss_b" 'BEGIN { m = (a > b) ? a : b; printf "%.1f", m * 1024 / 1e6 }')
  echo "== $label"
  check "$med" 50
  echo "first frame presented:  $med ms after process start (median of 10: ${firsts[*]}; cold caches: $cold ms)  target <= 50 ms: $V"
  check "$per_frame" 1.5
  echo "CPU per frame, idle main screen at 60 fps: $per_frame ms ($cpu_a s user+sys over ${seconds} s, $frames_a frames drawn)  target <= 1.5 ms: $V"
  echo "    the idle screen alone (second ${seconds}..$((seconds * 2))): $idle_per_frame ms per frame, $((frames_b - frames_a)) frames"
  check "$rss_mb" 60
  echo "peak RSS:               $rss_mb MB  target <= 60 MB: $V"
}

measure "default renderer ($( [ -e /dev/dri ] && echo "graphics device present" || echo "no graphics device: SDL software"))"

# Shipped size: the stripped binary and the assets folder the build made.
strip -o "$work/quizgame.stripped" "$exe"
bin=$(stat -c %s "$work/quizgame.stripped")
all=$(find "$build/assets" -type f -printf '%s\n' | awk '{ s += $1 } END { print s + 0 }')
fonts=$(find "$build/assets/fonts" -type f -printf '%s\n' 2>/dev/null | awk '{ s += $1 } END { print s + 0 }')
with_fonts=$(awk -v b="$bin" -v a="$all" 'BEGIN { printf "%.2f", (b + a) / 1e6 }')
without_fonts=$(awk -v b="$bin" -v a="$all" -v f="$fonts" 'BEGIN { printf "%.2f", (b + a - f) / 1e6 }')
echo "== size ($(ls "$build/assets/fonts" 2>/dev/null | tr '\n' ' '))"
check "$with_fonts" 7
echo "binary (stripped) + assets: $with_fonts MB  target <= 7 MB: $V"
check "$without_fonts" 2
echo "the same without the fonts: $without_fonts MB (binary $(awk -v b="$bin" 'BEGIN { printf "%.2f", b / 1e6 }') MB)  target <= 2 MB: $V"

if [ -z "${BENCH_NO_GL:-}" ]; then
  saved=$misses
  measure "for comparison: SDL's OpenGL renderer (SDL_RENDER_DRIVER=opengl)" SDL_RENDER_DRIVER=opengl
  misses=$saved # the comparison has no targets of its own
fi
if [ -z "${BENCH_NO_LOVE:-}" ]; then
  missing=()
  command -v love >/dev/null || missing+=(love)
  command -v rsvg-convert >/dev/null || missing+=(librsvg2-bin)
  [ ${#missing[@]} -eq 0 ] || scripts/setup.sh "${missing[@]}"
  # LOVE draws PNG files: the game's pictures rasterised at the size the title draws them (the game
  # too reads rasterised copies, from its cache), and the TTF files the game's fonts are made from.
  export SPRITES="$work/love_sprites" FONTS=/usr/share/fonts/truetype/nanum
  mkdir -p "$SPRITES"
  for sprite in bg_menu:540x960 heart:30x30 circle:170x170 ring:200x200 icon_play:62x62 icon_list:30x30 \
    icon_gear:30x30 icon_star:32x32 sparkle:24x24; do
    size=${sprite#*:}
    rsvg-convert -w "${size%x*}" -h "${size#*x}" "assets/sprites/${sprite%%:*}.svg" -o "$SPRITES/${sprite%%:*}.png"
  done
  echo "== side by side with $(love --version 2>/dev/null | head -n 1) on the same title (the game / LOVE)"
  run_love=1 first_frame >/dev/null # LOVE's first start reads its own libraries cold
  for round in 1 2 3; do
    games=() loves=()
    for _ in $(seq 10); do
      games+=("$(first_frame)")
      loves+=("$(run_love=1 first_frame)")
    done
    read -r game_cpu _ game_rss <<<"$(timed 10)"
    read -r love_cpu _ love_rss <<<"$(run_love=1 timed 10)"
    awk -v r="$round" -v g="$(median "${games[@]}")" -v l="$(median "${loves[@]}")" -v gc="$game_cpu" \
      -v lc="$love_cpu" -v gr="$game_rss" -v lr="$love_rss" 'BEGIN {
        printf "round %d: first frame %s ms against %s ms (%.2f x); idle CPU over 10 s %.2f s against %.2f s (%.2f x); peak RSS %.1f MB against %.1f MB (%.2f x)\n",
          r, g, l, g / l, gc, lc, gc / lc, gr * 1024 / 1e6, lr * 1024 / 1e6, gr / lr }'
    echo "    starts (ms), the game: ${games[*]}; LOVE: ${loves[*]}"
  done
fi
echo "load average while measuring: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
[ "$misses" -eq 0 ] || { echo "targets missed: $misses"; exit 1; }
