#!/usr/bin/env bash
# Makes the README screenshots in docs/ by playing the game through its test driver on virtual time:
#   tools/make_screenshots.sh [path/to/quizgame]      (default: build/quizgame)
# Needs python3 and ImageMagick's `convert`; each picture is scaled to 540 x 960.
set -euo pipefail
cd "$(dirname "$0")/.."
GAME="${1:-build/quizgame}"
[[ -x "$GAME" ]] || { echo "no game binary at $GAME (build it first)" >&2; exit 1; }
command -v convert >/dev/null || { echo "ImageMagick's convert is needed" >&2; exit 1; }
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
mkdir -p docs

GAME="$GAME" WORK="$WORK" python3 - <<'PY'
import json, os, subprocess

GAME, WORK = os.environ["GAME"], os.environ["WORK"]
MAIN = "/Main Canvas"
CARD = "/Game Canvas/gamePanel/Quiz Card"
QUIZ = CARD + "/quizPanelController"
RIGHT = CARD + "/nextPanelController/correctArea"
WRONG = CARD + "/nextPanelController/incorrectArea"


class Game:
    """One run of `quizgame --driver` over a preferences file of its own."""

    def __init__(self, name, prefs=None):
        path = os.path.join(WORK, name + ".json")
        with open(path, "w") as f:
            json.dump(prefs or {}, f)
        self.p = subprocess.Popen([GAME, "--driver", "--prefs", path], stdin=subprocess.PIPE,
                                  stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

    def ask(self, **request):
        self.p.stdin.write(json.dumps(request) + "\n")
        self.p.stdin.flush()
        reply = json.loads(self.p.stdout.readline())
        if not reply.get("ok"):
            raise SystemExit("driver: %s -> %s" % (request, reply))
        return reply

    def step(self, seconds):
        self.ask(cmd="step", seconds=seconds)

    def shown(self, path):
        # Both cards share their paths; the one that can be seen wins.
        found = None
        for n in self.ask(cmd="tree")["nodes"]:
            if n["path"] == path and n["shown"]:
                if n["alpha"] > 0:
                    return n
                found = found or n
        return found

    def click(self, path):
        node = self.shown(path)
        if node is None or not self.ask(cmd="click", id=node["id"])["clicked"]:
            raise SystemExit("could not press " + path)

    def click_tile(self, number, part):
        nodes = self.ask(cmd="tree")["nodes"]
        for i, n in enumerate(nodes):
            if n["shown"] and n["path"].endswith("/" + part):
                for m in nodes[i + 1:]:
                    if not m["path"].startswith(n["path"] + "/"):
                        break
                    if m["path"].endswith("/levelIndexText") and m.get("text") == str(number):
                        self.ask(cmd="click", id=n["id"])
                        return
        raise SystemExit("no %s for stage %d" % (part, number))

    def shot(self, name):
        raw = os.path.join(WORK, name + ".png")
        self.ask(cmd="screenshot", file=raw)
        subprocess.run(["convert", raw, "-resize", "540x960", "-strip", "-define",
                        "png:compression-level=9", os.path.join("docs", name + ".png")], check=True)
        print("docs/%s.png" % name)

    def quit(self):
        self.ask(cmd="quit")
        self.p.wait()

    def play(self):
        self.step(3.5)
        self.click(MAIN + "/playButtonObject")
        self.step(2.3 + 2.7 + 0.2)

    def answer(self, right):
        # The shipped first stage: O/X (O), three choices (B), O/X (X), three choices (C), (A).
        buttons = [("/oxButtonArea/oButton", "/oxButtonArea/xButton"),
                   ("/exampleButtonArea/exampleButton2", "/exampleButtonArea/exampleButton1"),
                   ("/oxButtonArea/xButton", "/oxButtonArea/oButton"),
                   ("/exampleButtonArea/exampleButton3", "/exampleButtonArea/exampleButton1"),
                   ("/exampleButtonArea/exampleButton1", "/exampleButtonArea/exampleButton2")]
        number = int(self.shown(QUIZ + "/quizSequenceBadge/quizSequenceText")["text"])
        self.click(QUIZ + buttons[number - 1][0 if right else 1])
        self.step(3.4)

    def next(self):
        self.click(RIGHT + "/nextButton")
        self.step(0.8)


g = Game("title")
g.step(3.5)
g.shot("title")
g.click(MAIN + "/settingsButton")
g.step(1.0)
g.shot("settings")
g.quit()

g = Game("levels", {"CURRENT_STAGE_INDEX": 3})
g.step(3.5)
g.click(MAIN + "/levelsButton")
g.step(1.0)
g.shot("level-list")
g.click_tile(2, "clearButton")
g.step(0.4 + 2.7 + 0.2 + 0.6)
g.click("/Game Canvas/gamePanel/Description Card/descriptionPanelController/nextButton")
g.step(1.0)
g.shot("review")
g.quit()

g = Game("play")
g.play()
g.step(2.0)
g.shot("quiz-ox")
g.answer(True)
g.step(0.6)
g.shot("result-right")
g.next()
g.step(2.0)
g.shot("quiz-choice")
g.answer(True)
for _ in range(3):
    g.next()
    g.answer(True)
g.click(RIGHT + "/nextButton")
g.step(0.4 + 1.0)
g.shot("stage-clear")
g.quit()

g = Game("wrong", {"CURRENT_STAGE_INDEX": 0, "CURRENT_HEART_AMOUNT": 3})
g.play()
g.step(0.5)
g.answer(False)
g.step(1.2)
g.shot("result-wrong")
g.quit()

g = Game("video", {"CURRENT_HEART_AMOUNT": 1})
g.play()
g.answer(False)
g.step(1.2)
g.click(WRONG + "/continueAfterAdsButton")
g.step(1.5)
if g.shown("/Rewarded Ad") or any(n["shown"] and "Rewarded Ad" in n["path"]
                                  for n in g.ask(cmd="tree")["nodes"]):
    g.shot("rewarded-video")
else:
    print("no rewarded-video overlay shown; docs/rewarded-video.png left as it was")
g.quit()
PY
