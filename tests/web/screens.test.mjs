// Every screen of the page held to the desktop driver's screenshot of it after the same requests,
// by the worst 60x60 square: a fault that changes one small part of one screen (a ring that sweeps
// the wrong way, a missing mark) shows there, where the mean over the whole picture hides it.
import assert from "node:assert/strict";
import { test } from "node:test";
import { RecordingDriver, desktopScreenshots, difference, driverPage, keepShots } from "./compare.mjs";
import { CORRECT, INCORRECT, MAIN, PANEL, QUIZ_PANEL, answerButton, stage } from "./game.mjs";
import { withSiteAndBrowser } from "./harness.mjs";

// Worst 60x60 square's mean difference per channel (0-255) allowed. The two backends rasterise the
// same SVGs and font with different engines, so a square over small text or an anti-aliased rim
// differs by some units (at most 16.8, the title's twinkles); the countdown ring drawn sweeping the
// wrong way gives 34.1 on the O/X quiz and 28.9 on the three-choice one.
const MAX_SQUARE_DIFFERENCE = 24;

let server, browser;
withSiteAndBrowser((site, chromium) => ([server, browser] = [site, chromium]));

const REVIEW_NEXT = PANEL + "/Description Card/descriptionPanelController/nextButton";

// The game's road shared by the scenarios: through the opening, Play, the level box, to a quiz.
async function play(g) {
  await g.step(3.5);
  await g.click(MAIN + "/playButtonObject");
  await g.step(2.3 + 2.7 + 0.2);
}

async function answer(g, quizzes, right) {
  const n = Number(await g.text(QUIZ_PANEL + "/quizSequenceBadge/quizSequenceText"));
  assert.equal(await g.click(answerButton(quizzes[n - 1], right)), true, `answer ${n}`);
  await g.step(3.4);
}

async function next(g) {
  assert.equal(await g.click(CORRECT + "/nextButton"), true, "next");
  await g.step(0.8);
}

// The tile `part` ("clearButton") of stage `number` in the level list.
async function clickTile(g, number, part) {
  const nodes = await g.nodes();
  for (const [i, n] of nodes.entries()) {
    if (!n.shown || !n.path.endsWith("/" + part)) continue;
    for (const m of nodes.slice(i + 1)) {
      if (!m.path.startsWith(n.path + "/")) break;
      if (m.path.endsWith("/levelIndexText") && m.text === String(number))
        return g.ask({ cmd: "click", id: n.id });
    }
  }
  throw new Error(`no ${part} for stage ${number}`);
}

async function anyShown(g, name) {
  return (await g.nodes()).some((n) => n.shown && n.path.split("/").includes(name));
}

// Each scenario plays from its preferences and takes its screenshots on the way.
const SCENARIOS = [
  {
    name: "title, settings",
    run: async (g) => {
      await g.step(3.0 + 2 / 60);
      await g.shot("title");
      await g.click(MAIN + "/settingsButton");
      await g.step(1.0);
      await g.shot("settings");
    },
  },
  {
    name: "a stage played through",
    run: async (g) => {
      const quizzes = stage(0);
      await play(g);
      await g.step(4.0);
      await g.shot("quiz-ox-ring-part-way");
      await answer(g, quizzes, true);
      await g.step(0.6);
      await g.shot("result-right");
      await next(g);
      await g.step(2.0);
      await g.shot("quiz-three-choices");
      await answer(g, quizzes, true);
      for (let i = 0; i < 3; i++) {
        await next(g);
        await answer(g, quizzes, true);
      }
      await g.click(CORRECT + "/nextButton");
      await g.step(0.4 + 1.0);
      await g.shot("stage-clear");
    },
  },
  {
    name: "a wrong answer",
    prefs: { CURRENT_STAGE_INDEX: 0, CURRENT_HEART_AMOUNT: 3 },
    run: async (g) => {
      await play(g);
      await g.step(0.5);
      const quizzes = stage(0);
      assert.equal(await g.click(answerButton(quizzes[0], false)), true);
      await g.step(1.5);
      await g.shot("judged-wrong");
      await g.step(1.9 + 1.2);
      assert.equal(await g.isShown(INCORRECT), true);
      await g.shot("result-wrong");
    },
  },
  {
    name: "level list, review card",
    prefs: { CURRENT_STAGE_INDEX: 3 },
    run: async (g) => {
      await g.step(3.5);
      await g.click(MAIN + "/levelsButton");
      await g.step(1.0);
      await g.shot("level-list");
      await clickTile(g, 2, "clearButton");
      await g.step(0.4 + 2.7 + 0.2 + 0.6);
      await g.click(REVIEW_NEXT);
      await g.step(1.0);
      await g.shot("review-card");
    },
  },
  {
    name: "rewarded video",
    prefs: { CURRENT_HEART_AMOUNT: 1 },
    run: async (g) => {
      await play(g);
      await answer(g, stage(0), false);
      await g.step(1.2);
      assert.equal(await g.click(INCORRECT + "/continueAfterAdsButton"), true);
      await g.step(1.5);
      assert.ok(await anyShown(g, "Rewarded Ad"), "the video stand-in is up");
      await g.shot("video-stand-in");
    },
  },
  {
    name: "app-open ad",
    run: async (g) => {
      await g.step(3.5);
      await g.ask({ cmd: "appstate", state: "background" });
      await g.step(0.5);
      await g.ask({ cmd: "appstate", state: "foreground" });
      await g.step(1.0);
      assert.ok(await anyShown(g, "App Open Ad"), "the app-open stand-in is up");
      await g.shot("app-open-stand-in");
    },
  },
  {
    name: "rating sheet",
    prefs: { CURRENT_STAGE_INDEX: 2 },
    run: async (g) => {
      const quizzes = stage(2);
      await play(g);
      await answer(g, quizzes, true);
      await next(g);
      await g.step(1.0);
      assert.ok(await anyShown(g, "Review Sheet"), "the rating sheet is up");
      await g.shot("rating-sheet");
    },
  },
];

test("every screen matches the desktop driver's screenshot of it, square by square", async () => {
  const rows = [];
  for (const scenario of SCENARIOS) {
    const page = await driverPage(browser, server.url, scenario.prefs);
    const g = new RecordingDriver(page);
    await scenario.run(g);
    const desktop = desktopScreenshots(g.requests, scenario.prefs);
    for (const [name, web] of Object.entries(g.shots)) {
      const d = await difference(page, web, desktop[name]);
      keepShots(name, web, desktop[name]);
      assert.deepEqual(d.size, [1080, 1920], name);
      rows.push({ name, ...d });
    }
    await page.close();
  }
  for (const r of rows)
    console.log(
      `${r.name.padEnd(24)} worst 60x60 square ${r.worst.toFixed(2).padStart(6)} at ${r.worstAt}` +
        `   mean ${r.mean.toFixed(2)}`,
    );
  assert.equal(rows.length, 13);
  for (const r of rows)
    assert.ok(r.worst < MAX_SQUARE_DIFFERENCE, `${r.name}: worst square ${r.worst} at ${r.worstAt} (bound ${MAX_SQUARE_DIFFERENCE})`);
});
