// Unicode's BidiCharacterTest.txt through the order the page draws a line in: the page hands each
// laid-out line whole to the canvas's fillText with its paragraph's direction, so the order is
// Chromium's own. The canvas's extended text metrics (a command-line switch, for measuring only) tell
// where each character of a line set that way lands.
import assert from "node:assert/strict";
import { existsSync, readFileSync } from "node:fs";
import { after, before, test } from "node:test";
import { launch } from "./harness.mjs";

const FILE = "/usr/share/unicode/BidiCharacterTest.txt"; // Debian's unicode-data
const BATCH = 5000;

let browser, page;
before(async () => {
  assert.ok(existsSync(FILE), `${FILE} is missing (unicode-data holds it)`);
  browser = await launch({ args: ["--enable-blink-features=ExtendedTextMetrics"] });
  page = await browser.newPage();
  await page.setContent("<!DOCTYPE html><canvas></canvas>");
  const measures = await page.evaluate(
    () =>
      typeof document.querySelector("canvas").getContext("2d").measureText("a").getSelectionRects ===
      "function",
  );
  assert.ok(measures, "this Chromium has no extended text metrics (ExtendedTextMetrics)");
});
after(async () => {
  await browser?.close();
});

// Each case: {line, cps, rtl, removed: [bool], order: [index]}. The page never asks the canvas to
// find a direction (the layout decides a paragraph's before it draws), so an "auto" case is set in
// the direction the file resolves it to.
function cases() {
  const out = [];
  readFileSync(FILE, "utf8")
    .split("\n")
    .forEach((text, i) => {
      if (!text || text[0] === "#") return;
      const f = text.split(";");
      if (f.length < 5) return;
      const dir = Number(f[1]) === 2 ? Number(f[2]) : Number(f[1]);
      out.push({
        line: i + 1,
        cps: f[0]
          .trim()
          .split(/\s+/)
          .map((h) => parseInt(h, 16)),
        rtl: dir === 1,
        removed: f[3]
          .trim()
          .split(/\s+/)
          .map((l) => l === "x"),
        order: f[4].trim().split(/\s+/).map(Number),
      });
    });
  return out;
}

// For each case, where each code point's middle lands on the line from the left; null for one with
// no place of its own: a control that takes no room, or a mark drawn on its letter (the canvas
// gives each code point of a cluster the cluster's box). A mark placed elsewhere keeps its place.
function places(batch) {
  return page.evaluate((batch) => {
    const ctx = document.querySelector("canvas").getContext("2d");
    ctx.font = '20px "QuizGothic", sans-serif';
    ctx.textAlign = "left";
    const clusters = new Intl.Segmenter("en", { granularity: "grapheme" });
    const control = /^\p{Cf}$/u;
    return batch.map(([cps, rtl]) => {
      ctx.direction = rtl ? "rtl" : "ltr";
      const text = String.fromCodePoint(...cps);
      const starts = new Set([...clusters.segment(text)].map((s) => s.index));
      const m = ctx.measureText(text);
      const at = [];
      let u = 0,
        first = null; // the box of the cluster's letter (none for a control)
      for (const c of cps) {
        const n = c > 0xffff ? 2 : 1;
        const r = m.getSelectionRects(u, u + n)[0];
        const isControl = control.test(String.fromCodePoint(c));
        const unseen = !r || (r.width <= 0.01 && isControl);
        if (starts.has(u)) first = isControl ? null : r;
        const onItsLetter =
          !starts.has(u) &&
          r &&
          first &&
          r.x >= first.x - 0.01 &&
          r.x + r.width <= first.x + first.width + 0.01;
        at.push(unseen || onItsLetter ? null : r.x + r.width / 2);
        u += n;
      }
      return at;
    });
  }, batch);
}

// Chromium's bidi is ICU's, and it differs from the file where ICU's does (Debian's libicu 72 gives
// the same 30 cases), where three clarifications of Unicode 8.0 and a limit are not followed:
const KNOWN = [
  // an override or embedding whose controls sit right against an isolate or a bracket inside it:
  // the isolate's controls keep the wrong level, an overridden bracket still pairs;
  59, 60, 61, 62, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80,
  // a mark after a bracket of a pair takes the pair's direction (N0): ICU leaves it neutral, so it
  // is drawn away from its bracket, at the other end of the run;
  83, 84, 85, 86, 87, 88, 102, 108, 113,
  // 64 nested brackets: the file's pairing stops at BD16's 63 deep, ICU pairs them all.
  120,
];

test("BidiCharacterTest.txt: every case in the order the page's canvas draws it", async () => {
  const all = cases();
  assert.ok(all.length > 90000, `${all.length} cases`);
  const failed = [];
  let seen = 0,
    total = 0;
  for (let i = 0; i < all.length; i += BATCH) {
    const batch = all.slice(i, i + BATCH);
    const got = await places(batch.map((c) => [c.cps, c.rtl]));
    got.forEach((at, k) => {
      const c = batch[k];
      const shown = (j) => !c.removed[j] && at[j] !== null;
      const order = at
        .map((_, j) => j)
        .filter(shown)
        .sort((a, b) => at[a] - at[b]);
      const want = c.order.filter(shown);
      seen += want.length;
      total += c.order.length;
      if (order.join(" ") !== want.join(" ")) failed.push(c.line);
    });
  }
  // Nearly every character that stays after X9 has a place, so the order compared is nearly all of it.
  assert.ok(seen > 0.999 * total, `${seen} of ${total} characters have a place`);
  assert.deepEqual(failed, KNOWN);
});

// What the metrics tell is what fillText draws: each line drawn whole in its direction shows the
// same pixels as its characters set left to right in the measured order (no brackets here, which
// would be mirrored).
test("the measured order is the order fillText draws", async () => {
  const lines = [
    [[0x202e, 0x61, 0x202a, 0x62, 0x202c, 0x2066, 0x63, 0x2069, 0x202a, 0x64, 0x202c, 0x65, 0x202c], false], // a known case
    [[0x5d0, 0x5d1, 0x20, 0x31, 0x32, 0x20, 0x63, 0x64], false],
    [[0x61, 0x62, 0x20, 0x5d2, 0x5d3, 0x2e], true],
  ];
  const at = await places(lines);
  for (const [k, [cps, rtl]] of lines.entries()) {
    const order = cps
      .map((_, j) => j)
      .filter((j) => at[k][j] !== null)
      .sort((a, b) => at[k][a] - at[k][b]);
    const same = await page.evaluate(
      (cps, rtl, visual) => {
        const canvas = document.querySelector("canvas");
        canvas.width = 400;
        canvas.height = 40;
        const ctx = canvas.getContext("2d");
        const draw = (text, dir) => {
          ctx.clearRect(0, 0, 400, 40);
          ctx.font = '20px "QuizGothic", sans-serif';
          ctx.direction = dir;
          ctx.textAlign = "left";
          ctx.fillText(text, 10, 30);
          return ctx.getImageData(0, 0, 400, 40).data.join();
        };
        return (
          draw(String.fromCodePoint(...cps), rtl ? "rtl" : "ltr") ===
          draw("\u202D" + String.fromCodePoint(...visual), "ltr")
        );
      },
      cps,
      rtl,
      order.map((j) => cps[j]),
    );
    assert.ok(same, `${cps.map((c) => c.toString(16)).join(" ")} drawn in the order ${order.join(" ")}`);
  }
});
