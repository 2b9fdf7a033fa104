#!/usr/bin/env bash
# Peak memory and time of drawing a quiz whose question is very long: the game plays to the first
# quiz through the test driver and draws it (a screenshot, through the desktop renderer), once with a
# 100-character question, once each with 200,000 and 2,000,000 characters of words, and once each
# with one word of 2,000,000 and 20,000,000 letters. What the text costs to lay out and draw is
# bounded by its box, so the long ones may only add the text's own copies (and the time to read them).
# usage: bench/long_text_bench.sh [BUILD_DIR]      Exits 1 when a target is missed.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
exe="$build/quizgame"
[ -x "$exe" ] || { echo "long_text_bench: no $exe (build it first)" >&2; exit 1; }
command -v /usr/bin/time >/dev/null || { echo "long_text_bench: needs /usr/bin/time" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() { # characters [word] -> peak RSS in kB; the run's wall time in ms in $work/ms-<characters><word>
  local n=$1 kind=${2:-}
  local res="$work/res-$n$kind"
  cp -r "$build/assets" "$res"
  python3 - "$n" "$res/Data/quizzes.csv" "$kind" <<'PY'
import sys
n, path, kind = int(sys.argv[1]), sys.argv[2], sys.argv[3]
words = "which river flows through the ancient capital city of the old kingdom ".split()
q, i = [], 0
size = 0
while size < n and kind != "word":
    q.append(words[i % len(words)]); size += len(q[-1]) + 1; i += 1
question = ("a" * (n - 1) if kind == "word" else " ".join(q)[:n - 1]) + "?"
rows = ["question,description,type,answer,e01,e02,e03"]
rows += ['"%s",Because.,2,1,One,Two,Three' % question] + ["Q%d?,Because.,2,1,One,Two,Three" % k for k in range(4)]
open(path, "w").write("\n".join(rows))
PY
  printf '%s\n' '{"cmd":"step","seconds":3.5}' '{"cmd":"click","path":"/Main Canvas/playButtonObject"}' \
    '{"cmd":"step","seconds":5.2}' "{\"cmd\":\"screenshot\",\"file\":\"$work/shot-$n.png\"}" '{"cmd":"quit"}' \
    > "$work/requests"
  /usr/bin/time -f '%M %e' -o "$work/rss-$n$kind" "$exe" --driver --resources "$res" < "$work/requests" \
    > "$work/replies-$n$kind"
  grep -q '"file"' "$work/replies-$n$kind" || { echo "long_text_bench: no picture for $n characters" >&2; exit 1; }
  awk '{ printf "%d", $2 * 1000 }' "$work/rss-$n$kind" > "$work/ms-$n$kind"
  cut -d' ' -f1 "$work/rss-$n$kind"
}

short=$(run 100)
shortMs=$(cat "$work/ms-100")
status=0
printf '%-28s %8s MB %8s ms\n' "100-character question" "$((short / 1024))" "$shortMs"
for n in 200000 2000000; do
  kb=$(run "$n")
  # Target: no more than the text's own copies (a few each of its bytes) and 16 MB over the short one.
  limit=$((short + n * 8 / 1024 + 16 * 1024))
  verdict=ok
  [ "$kb" -le "$limit" ] || { verdict=MISSED; status=1; }
  printf '%-28s %8s MB   target <= %s MB   %s\n' "$n-character question" "$((kb / 1024))" "$((limit / 1024))" "$verdict"
done
# One word as long as the text: measuring stops once the box is full, so the word costs what the
# box shows; what is over the short run is the text's own copies (a few bytes a letter) and reading it.
for n in 2000000 20000000; do
  kb=$(run "$n" word)
  ms=$(cat "$work/ms-${n}word")
  limit=$((short + n * 8 / 1024 + 16 * 1024))
  verdict=ok
  [ "$kb" -le "$limit" ] || { verdict=MISSED; status=1; }
  printf '%-28s %8s MB %8s ms   target <= %s MB   %s\n' "$n-letter word" "$((kb / 1024))" "$ms" \
    "$((limit / 1024))" "$verdict"
done
exit $status
