// The page held to the desktop: the desktop driver's screenshots after the same requests, and
// differences between two same-sized PNGs measured in the browser that decodes them.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { REPO, phonePage, waitState } from "./harness.mjs";
import { Driver, PREFS_KEY } from "./game.mjs";

export const DESKTOP = process.env.QUIZ_DESKTOP || path.join(REPO, "build/quizgame");

// A driver page on an install whose preferences document is `prefs` (a fresh one without).
export async function driverPage(browser, url, prefs = null) {
  const page = await phonePage(browser);
  await page.goto(url + "?driver");
  await page.evaluate(
    (k, doc) => {
      localStorage.clear();
      if (doc) localStorage.setItem(k, doc);
    },
    PREFS_KEY,
    prefs ? JSON.stringify(prefs) : null,
  );
  await page.reload();
  await waitState(page, "driver");
  return page;
}

// The desktop driver's screenshots after the same requests, as base64 PNGs: `requests` may hold
// { shot: name } marks, where a screenshot is taken. The desktop starts from the same preferences.
export function desktopScreenshots(requests, prefs = null) {
  assert.ok(existsSync(DESKTOP), `${DESKTOP} is missing: build the desktop game (scripts/build.sh build)`);
  const dir = mkdtempSync(path.join(tmpdir(), "quizgame-desktop-"));
  try {
    const prefsFile = path.join(dir, "prefs.json");
    if (prefs) writeFileSync(prefsFile, JSON.stringify(prefs));
    const names = [];
    const lines = [...requests, { cmd: "quit" }].map((r) => {
      if (r.shot === undefined) return JSON.stringify(r);
      names.push(r.shot);
      return JSON.stringify({ cmd: "screenshot", file: path.join(dir, `shot-${names.length}.png`) });
    });
    const run = spawnSync(DESKTOP, ["--driver", "--prefs", prefsFile], {
      input: lines.join("\n") + "\n",
      encoding: "utf8",
      timeout: 120000,
      maxBuffer: 256 * 1024 * 1024,
    });
    assert.equal(run.status, 0, run.stderr);
    for (const reply of run.stdout.trim().split("\n")) assert.equal(JSON.parse(reply).ok, true, reply.slice(0, 300));
    return Object.fromEntries(
      names.map((name, i) => [name, readFileSync(path.join(dir, `shot-${i + 1}.png`)).toString("base64")]),
    );
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

export function desktopScreenshot(requests, prefs = null) {
  return desktopScreenshots([...requests, { shot: "shot" }], prefs).shot;
}

// A driver client that notes every request, so that the desktop can be sent the same ones (the
// object ids in them come out the same: both run one DriverSession over the same scene).
export class RecordingDriver extends Driver {
  constructor(page) {
    super(page);
    this.requests = [];
    this.shots = {};
  }
  ask(request) {
    this.requests.push(request);
    return super.ask(request);
  }
  async shot(name) {
    const png = (await super.ask({ cmd: "screenshot", file: name + ".png" })).png;
    this.shots[name] = png;
    this.requests.push({ shot: name });
    return png;
  }
}

// How two same-sized PNGs differ, per channel (0-255): the mean over the picture and the worst
// `square` x `square` block's mean (where it is, in pixels from the top left).
export function difference(page, a, b, square = 60) {
  return page.evaluate(
    async (a, b, square) => {
      const pixels = async (b64) => {
        // Not fetched from a data: URL, which the site's Content-Security-Policy does not allow.
        const blob = new Blob([Uint8Array.from(atob(b64), (c) => c.charCodeAt(0))], { type: "image/png" });
        const bitmap = await createImageBitmap(blob);
        const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
        const ctx = canvas.getContext("2d");
        ctx.drawImage(bitmap, 0, 0);
        return { w: bitmap.width, h: bitmap.height, data: ctx.getImageData(0, 0, bitmap.width, bitmap.height).data };
      };
      const [p, q] = [await pixels(a), await pixels(b)];
      if (p.w !== q.w || p.h !== q.h) return { size: [p.w, p.h, q.w, q.h] };
      const cols = Math.ceil(p.w / square), rows = Math.ceil(p.h / square);
      const blocks = new Float64Array(cols * rows);
      let sum = 0;
      for (let y = 0; y < p.h; y++) {
        const row = Math.floor(y / square) * cols;
        for (let x = 0; x < p.w; x++) {
          const i = (y * p.w + x) * 4;
          const d = Math.abs(p.data[i] - q.data[i]) + Math.abs(p.data[i + 1] - q.data[i + 1]) +
            Math.abs(p.data[i + 2] - q.data[i + 2]);
          sum += d;
          blocks[row + Math.floor(x / square)] += d;
        }
      }
      let worst = 0, at = 0;
      for (let k = 0; k < blocks.length; k++) {
        const bw = Math.min(square, p.w - (k % cols) * square), bh = Math.min(square, p.h - Math.floor(k / cols) * square);
        const v = blocks[k] / (bw * bh * 3);
        if (v > worst) [worst, at] = [v, k];
      }
      return {
        size: [p.w, p.h],
        mean: sum / ((p.data.length / 4) * 3),
        worst,
        worstAt: [(at % cols) * square, Math.floor(at / cols) * square],
      };
    },
    a,
    b,
    square,
  );
}

// With WEB_TEST_SHOTS set, both pictures are kept there for a look.
export function keepShots(name, web, desktop) {
  if (!process.env.WEB_TEST_SHOTS) return;
  writeFileSync(path.join(process.env.WEB_TEST_SHOTS, `${name}-web.png`), Buffer.from(web, "base64"));
  writeFileSync(path.join(process.env.WEB_TEST_SHOTS, `${name}-desktop.png`), Buffer.from(desktop, "base64"));
}
