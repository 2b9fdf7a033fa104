#!/usr/bin/env bash
# Makes the pictures of long and many-script texts in docs/ by playing the quiz files of
# tools/text_screenshots.txt through the test driver (the page's: tools/make_web_text_screenshots.mjs):
#   tools/make_text_screenshots.sh [path/to/quizgame]   (default: build/quizgame)
# Needs python3 and ImageMagick's `convert`; each picture is scaled to 540 x 960.
set -euo pipefail
cd "$(dirname "$0")/.."
GAME="${1:-build/quizgame}"
[[ -x "$GAME" ]] || { echo "no game binary at $GAME (build it first)" >&2; exit 1; }
command -v convert >/dev/null || { echo "ImageMagick's convert is needed" >&2; exit 1; }
ASSETS="$(dirname "$GAME")/assets"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
cp -r "$ASSETS" "$WORK/assets"
mkdir -p docs

grep -v '^#' tools/text_screenshots.txt | while read -r file names; do
[[ -n "$file" ]] || continue
cp "$file" "$WORK/assets/Data/quizzes.csv"
GAME="$GAME" WORK="$WORK" NAMES="$names" python3 - <<'PY'
import json, os, subprocess

GAME, WORK = os.environ["GAME"], os.environ["WORK"]
CARD = "/Game Canvas/gamePanel/Quiz Card"
QUIZ = CARD + "/quizPanelController"
RIGHT = CARD + "/nextPanelController/correctArea"

p = subprocess.Popen([GAME, "--driver", "--resources", os.path.join(WORK, "assets")], stdin=subprocess.PIPE,
                     stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)


def ask(**request):
    p.stdin.write(json.dumps(request) + "\n")
    p.stdin.flush()
    reply = json.loads(p.stdout.readline())
    if not reply.get("ok"):
        raise SystemExit("driver: %s -> %s" % (request, reply))
    return reply


def click(path):
    for n in ask(cmd="tree", under=path, shown=True)["nodes"]:
        if n["path"] == path and n["alpha"] > 0:
            ask(cmd="click", id=n["id"])
            return
    raise SystemExit("could not press " + path)


def shot(name):
    raw = os.path.join(WORK, name + ".png")
    ask(cmd="screenshot", file=raw)
    subprocess.run(["convert", raw, "-resize", "540x960", "-strip", "-define", "png:compression-level=9",
                    os.path.join("docs", name + ".png")], check=True)
    print("docs/%s.png" % name)


ask(cmd="step", seconds=3.5)
click("/Main Canvas/playButtonObject")
ask(cmd="step", seconds=5.2)
for name in os.environ["NAMES"].split():
    shot(name)
    ox = any(n["name"] == "oButton" and n["alpha"] > 0
             for n in ask(cmd="tree", under=QUIZ + "/oxButtonArea", shown=True)["nodes"])
    click(QUIZ + ("/oxButtonArea/oButton" if ox else "/exampleButtonArea/exampleButton1"))
    ask(cmd="step", seconds=3.4)
    shot(name + "-explained")
    click(RIGHT + "/nextButton")
    ask(cmd="step", seconds=3.0)
ask(cmd="quit")
PY
done
