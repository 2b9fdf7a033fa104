// The page lays every quiz text out as the desktop does: the same size and the same number of lines
// for each label of the quiz card (question, choices, the explanation after a right answer) and of
// the review card, on the shipped quiz file, on tests/data/text-fit.csv (every script, emoji, texts
// too long) and on tests/data/text-faces.csv (flags, Vietnamese written with its marks apart, Thai,
// Greek, Latin letters the Hangul face lacks), with the fallback faces the site ships, each run of
// a script in the face the desktop gives it. The desktop driver and the page driver are given the
// same requests.
import assert from "node:assert/strict";
import { spawn, spawnSync } from "node:child_process";
import { cpSync, existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { createInterface } from "node:readline";
import { after, before, test } from "node:test";
import { CORRECT, MAIN, PREFS_KEY, QUIZ_PANEL } from "./game.mjs";
import { REPO, SITE, drive, launch, phonePage, serve, waitState } from "./harness.mjs";

const DESKTOP = process.env.QUIZ_DESKTOP || path.join(REPO, "build/quizgame");
const TEXT_FIT = path.join(REPO, "tests/data/text-fit.csv");
const TEXT_FACES = path.join(REPO, "tests/data/text-faces.csv");
const REVIEW = "/Game Canvas/gamePanel/Description Card";

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

function quizzes(file) {
  const lines = readFileSync(file, "utf8").split(/\r\n|\n\r|\n|\r/);
  return lines.slice(1).filter((l) => l !== "").map((line) => {
    const f = line.split(/,(?=(?:[^"]*"[^"]*")*(?![^"]*"))/).map((s) => s.replace(/^"+|"+$/g, ""));
    return { type: Number(f[2]), answer: Number(f[3]) };
  });
}

// A stand-in for the store's review prompt or an ad covers the game: dismissed as a player would.
async function dismissCovers(ask) {
  for (const name of ["notNowButton", "closeButton", "continueButton"])
    for (const n of (await ask({ cmd: "tree", shown: true, name })).nodes)
      if (/^\/(App Open Ad|Rewarded Ad|Review Sheet)/.test(n.path) && n.alpha > 0) await ask({ cmd: "click", id: n.id });
}

// Plays stage `s` right through on `ask` (a driver, desktop or page), taking a tree of each face
// that shows a quiz text; every label of those trees by face and path: its size and lines (its
// text's height over that of the one-line quiz number, per unit of size).
async function playStage(ask, all, s) {
  const out = new Map();
  let lineUnit = null;
  // A button still on its way in takes no press yet: a moment later, the same on both.
  const click = async (p) => {
    for (let tries = 0; tries < 10; ++tries) {
      const nodes = (await ask({ cmd: "tree", under: p, shown: true })).nodes;
      // The card in front takes the press; the one waiting behind it has the same paths.
      for (const n of nodes.filter((x) => x.path === p && x.alpha > 0))
        if ((await ask({ cmd: "click", id: n.id })).clicked) return;
      await dismissCovers(ask);
      await ask({ cmd: "step", seconds: 0.5 });
    }
    const seen = (await ask({ cmd: "tree", under: QUIZ_PANEL, shown: true })).nodes.filter((n) => n.text).map((n) => n.path.slice(-30) + "=" + n.text.slice(0, 30) + "@" + n.alpha);
    assert.fail(`no press at ${p} (stage ${s + 1}): ${seen.join(" | ")}`);
  };
  const take = async (under, mark) => {
    const nodes = (await ask({ cmd: "tree", under, shown: true })).nodes.filter((n) => n.textRect && n.text && n.alpha > 0);
    const one = nodes.find((n) => n.name === "quizSequenceText");
    if (one) lineUnit = one.textRect[3] / one.fontSize;
    for (const n of nodes) {
      if (!["quizText", "buttonText", "descriptionText"].includes(n.name)) continue;
      out.set(mark + " " + n.path, { fontSize: n.fontSize, height: n.textRect[3], lineUnit, text: n.text });
    }
  };
  await ask({ cmd: "step", seconds: 4 });
  await click(MAIN + "/playButtonObject");
  await ask({ cmd: "step", seconds: 5.3 });
  for (const [q, quiz] of all.slice(s * 5, s * 5 + 5).entries()) {
    const pick = quiz.type === 1 ? "/oxButtonArea/" + (quiz.answer === 1 ? "oButton" : "xButton")
                                 : "/exampleButtonArea/exampleButton" + quiz.answer;
    await take(QUIZ_PANEL, `${s + 1}.${q + 1} quiz card`);
    await click(QUIZ_PANEL + pick);
    await ask({ cmd: "step", seconds: 3.4 });
    await take(CORRECT, `${s + 1}.${q + 1} after a right answer`);
    await click(CORRECT + "/nextButton");
    await ask({ cmd: "step", seconds: 3.0 });
  }
  return out;
}

// Opens the review of cleared stage `s` from the level list and takes a tree of each explanation.
async function reviewStage(ask, all, s) {
  const out = new Map();
  await ask({ cmd: "step", seconds: 4 });
  let opened = false;
  for (let tries = 0; tries < 8 && !opened; ++tries) {
    await dismissCovers(ask);
    await ask({ cmd: "click", path: MAIN + "/levelsButton" });
    await ask({ cmd: "step", seconds: 1 });
    const nodes = (await ask({ cmd: "tree", shown: true })).nodes;
    const tile = nodes.find((n, i) => n.path.endsWith("/clearButton") && n.alpha > 0 &&
      nodes.slice(i + 1, i + 40).some((m) => m.path === n.path + "/levelIndexText" && m.text === String(s + 1)));
    opened = !!tile && (await ask({ cmd: "click", id: tile.id })).clicked;
  }
  if (!opened) return null; // a tile the list shows only once scrolled (the driver has no drag)
  await ask({ cmd: "step", seconds: 0.4 + 2.7 + 0.2 + 0.6 });
  const count = all.slice(s * 5, s * 5 + 5).length;
  for (let q = 0; q < count; ++q) {
    for (const n of (await ask({ cmd: "tree", under: REVIEW, shown: true, name: "descriptionText" })).nodes)
      if (n.textRect && n.text && n.alpha > 0)
        out.set(`${s + 1}.${q + 1} review card ${n.path}`, { fontSize: n.fontSize, height: n.textRect[3], text: n.text });
    if (q + 1 < count) {
      const next = (await ask({ cmd: "tree", under: REVIEW, shown: true, name: "nextButton" })).nodes.filter((n) => n.alpha > 0);
      for (const n of next) if ((await ask({ cmd: "click", id: n.id })).clicked) break;
    }
    await ask({ cmd: "step", seconds: 1.0 });
  }
  return out;
}

async function desktop(resources, prefs, all, s, play = playStage) {
  const dir = mkdtempSync(path.join(tmpdir(), "quizgame-textfit-"));
  writeFileSync(path.join(dir, "prefs.json"), JSON.stringify(prefs));
  const child = spawn(DESKTOP, ["--driver", "--prefs", path.join(dir, "prefs.json"), "--resources", resources], {
    stdio: ["pipe", "pipe", "ignore"],
  });
  const lines = createInterface({ input: child.stdout })[Symbol.asyncIterator]();
  const ask = async (request) => {
    child.stdin.write(JSON.stringify(request) + "\n");
    const { value } = await lines.next();
    const reply = JSON.parse(value);
    assert.ok(reply.ok, JSON.stringify(request) + " -> " + value);
    return reply;
  };
  try {
    return await play(ask, all, s);
  } finally {
    child.stdin.end(JSON.stringify({ cmd: "quit" }) + "\n");
    await new Promise((done) => (child.exitCode !== null ? done() : child.once("exit", done)));
    rmSync(dir, { recursive: true, force: true });
  }
}

async function page(url, prefs, all, s, play = playStage) {
  const p = await phonePage(browser);
  try {
    await p.goto(url + "icons/icon-192.png");
    await p.evaluate((k, v) => { localStorage.clear(); localStorage.setItem(k, v); }, PREFS_KEY, JSON.stringify(prefs));
    await p.goto(url + "?driver");
    await waitState(p, "driver");
    return await play((r) => drive(p, r), all, s);
  } finally {
    await p.close();
  }
}

// The site staged with `quizFile` in place of the shipped one (and its characters' faces).
function stagedWith(quizFile) {
  if (quizFile === null) return SITE;
  const out = path.join(path.dirname(SITE), "site-" + path.basename(quizFile, ".csv"));
  const run = spawnSync("/usr/bin/python3", [path.join(REPO, "tools/web/stage_site.py"), "--build", path.dirname(SITE),
                                             "--out", out, "--quizzes", quizFile], { encoding: "utf8" });
  assert.equal(run.status, 0, run.stderr);
  return out;
}

for (const [name, quizFile] of [["the shipped quiz file", null], ["tests/data/text-fit.csv", TEXT_FIT],
                                 ["tests/data/text-faces.csv", TEXT_FACES]]) {
  test(`${name}: every label has the desktop's size and lines in the page`, { timeout: 900000 }, async () => {
    assert.ok(existsSync(DESKTOP), `${DESKTOP} is missing: build the desktop game (scripts/build.sh build)`);
    const site = stagedWith(quizFile);
    const resources = mkdtempSync(path.join(tmpdir(), "quizgame-textfit-assets-"));
    const server = await serve(site);
    try {
      cpSync(path.join(path.dirname(DESKTOP), "assets"), resources, { recursive: true });
      cpSync(path.join(site, "assets/Data/quizzes.csv"), path.join(resources, "Data/quizzes.csv"));
      const all = quizzes(path.join(site, "assets/Data/quizzes.csv"));
      let compared = 0, sizes = 0, lines = 0, largest = 0, reviewed = 0;
      const differ = [];
      for (let s = 0; s * 5 < all.length; ++s) {
        const prefs = { CURRENT_STAGE_INDEX: s, CURRENT_HEART_AMOUNT: 5 };
        const there = await desktop(resources, prefs, all, s);
        const here = await page(server.url, prefs, all, s);
        // The review card of the same stage, cleared; its lines per unit are the quiz card's.
        const cleared = { CURRENT_STAGE_INDEX: s + 1, CURRENT_HEART_AMOUNT: 5 };
        const unitThere = [...there.values()][0].lineUnit, unitHere = [...here.values()][0].lineUnit;
        const reviewThere = await desktop(resources, cleared, all, s, reviewStage);
        const reviewHere = reviewThere && (await page(server.url, cleared, all, s, reviewStage));
        if (reviewThere) {
          ++reviewed;
          for (const [k, v] of reviewThere) there.set(k, { ...v, lineUnit: unitThere });
          for (const [k, v] of reviewHere ?? []) here.set(k, { ...v, lineUnit: unitHere });
        }
        for (const [key, d] of there) {
          const w = here.get(key);
          assert.ok(w, `${key} is not in the page`);
          ++compared;
          const dLines = Math.round(d.height / (d.fontSize * d.lineUnit));
          const wLines = Math.round(w.height / (w.fontSize * w.lineUnit));
          const sizeDiff = Math.abs(d.fontSize - w.fontSize);
          largest = Math.max(largest, sizeDiff);
          if (sizeDiff > 0.01) ++sizes;
          if (dLines !== wLines) ++lines;
          if (sizeDiff > 0.01 || dLines !== wLines)
            differ.push({ text: d.text, what: `${key}: desktop ${d.fontSize}/${dLines} lines, page ${w.fontSize}/${wLines} lines: ${d.text.slice(0, 40)}` });
        }
      }
      console.log(`${name}: ${compared} labels (review cards of ${reviewed} stages), ${sizes} at another size ` +
                  `(largest difference ${largest}), ${lines} in another number of lines`);
      assert.ok(compared > 0);
      assert.deepEqual(differ.map((d) => d.what), []);
    } finally {
      await server.stop();
      rmSync(resources, { recursive: true, force: true });
    }
  });
}
