// The game's own knowledge the browser tests share: the shipped quiz file read as the game reads
// it, the paths of the screens, and a driver client over window.quizDriver with the desktop
// end-to-end suite's look-ups.
import { readFileSync } from "node:fs";
import path from "node:path";
import { REPO, drive } from "./harness.mjs";

export const MAIN = "/Main Canvas";
export const GAME = "/Game Canvas";
export const PANEL = GAME + "/gamePanel";
export const CARD = PANEL + "/Quiz Card";
export const QUIZ_PANEL = CARD + "/quizPanelController";
export const CORRECT = CARD + "/nextPanelController/correctArea";
export const INCORRECT = CARD + "/nextPanelController/incorrectArea";
export const LEVEL_BOX = PANEL + "/Level Box";
export const HEART = MAIN + "/heart/heartText";
export const PREFS_KEY = "quizgame.prefs";

// Stage `index` (0-based) of the shipped quiz file: fields split on commas outside quotes, the
// quotes at both ends of a field dropped, backslash-n a line break.
export function stage(index) {
  const lines = readFileSync(path.join(REPO, "assets/Data/quizzes.csv"), "utf8").split(/\r\n|\n\r|\n|\r/);
  return lines.slice(1 + index * 5, 1 + index * 5 + 5).map((line) => {
    const f = line
      .split(/,(?=(?:[^"]*"[^"]*")*(?![^"]*"))/)
      .map((s) => s.replace(/^"+|"+$/g, "").replace(/\\n/g, "\n"));
    return { question: f[0], description: f[1], type: Number(f[2]), answer: Number(f[3]), choices: f.slice(4, 7) };
  });
}

// The path of the front card's answer button for a quiz, right or wrong.
// Frames until what the driver's last step changed is on the canvas, each picture drawn from its
// own size rather than a stand-in.
export async function frames(page) {
  const frame = () =>
    page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  await frame();
  await page.waitForFunction(() => !Module.quizCanvas.busy(), { timeout: 10000, polling: 20 });
  await frame();
}

// The canvas's pixels every 6th device px (r, g, b each), as the frames so far drew them.
export function sampled(page) {
  return page.evaluate(async () => {
    const [w, h] = Module.quizCanvas.size();
    const { data } = await Module.quizCanvas.pixels(0, 0, w, h);
    const out = [];
    for (let y = 0; y < h; y += 6)
      for (let x = 0; x < w; x += 6) {
        const p = (y * w + x) * 4;
        out.push(data[p], data[p + 1], data[p + 2]);
      }
    return out;
  });
}

export function answerButton(quiz, right) {
  const pick = right ? quiz.answer : (quiz.answer % (quiz.type === 1 ? 2 : 3)) + 1;
  if (quiz.type === 1) return QUIZ_PANEL + "/oxButtonArea/" + (pick === 1 ? "oButton" : "xButton");
  return QUIZ_PANEL + "/exampleButtonArea/exampleButton" + pick;
}

export class Driver {
  constructor(page) {
    this.page = page;
    this.time = 0;
  }
  ask(request) {
    return drive(this.page, request);
  }
  async nodes() {
    return (await this.ask({ cmd: "tree" })).nodes;
  }
  // The shown object at `path`, one that can be seen first (a card that has just left still shows
  // its face at opacity 0 while the next one takes its place).
  async shown(p) {
    let found = null;
    for (const n of await this.nodes()) {
      if (n.path !== p || !n.shown) continue;
      if (n.alpha > 0) return n;
      found ??= n;
    }
    return found;
  }
  async isShown(p) {
    return (await this.shown(p)) !== null;
  }
  async text(p) {
    const n = await this.shown(p);
    return n ? (n.text ?? "") : "<hidden>";
  }
  async click(p) {
    const n = await this.shown(p);
    if (!n) throw new Error("nothing shown at " + p);
    return (await this.ask({ cmd: "click", id: n.id })).clicked === true;
  }
  async step(seconds) {
    const reply = await this.ask({ cmd: "step", seconds });
    if (typeof reply.time === "number") this.time = reply.time;
    return this.time;
  }
  async stepTo(mark, seconds) {
    const left = mark + seconds - this.time;
    if (left > 0) await this.step(left);
  }
  async prefs() {
    return (await this.ask({ cmd: "prefs" })).prefs;
  }
  async pref(key, fallback) {
    const p = await this.prefs();
    return Number.isInteger(p[key]) ? p[key] : fallback;
  }
}
