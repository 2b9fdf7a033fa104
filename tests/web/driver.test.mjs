// The game in the page on virtual time through window.quizDriver: the title drawn as the desktop
// draws it, and the end-to-end suite's main road (a fresh install plays the first stage into the
// second) with the same moments and assertions as tests/EndToEndTest.cpp.
import assert from "node:assert/strict";
import { test } from "node:test";
import { desktopScreenshot, difference, driverPage, keepShots } from "./compare.mjs";
import { CORRECT, Driver, GAME, HEART, INCORRECT, LEVEL_BOX, MAIN, PANEL, QUIZ_PANEL, answerButton, stage } from "./game.mjs";
import { withSiteAndBrowser } from "./harness.mjs";

// Mean difference per channel (0-255) allowed between the page's and the desktop's title. The two
// rasterise the same SVGs and the same font with different engines (Skia in the browser, the
// desktop's own compositor and FreeType), which differ only along anti-aliased edges: a few units
// over the picture. A sprite out of place, a missing picture or label, or a wrong colour or tint
// over a panel moves the mean by far more.
const MAX_MEAN_DIFFERENCE = 6;

let server, browser;
withSiteAndBrowser((site, chromium) => ([server, browser] = [site, chromium]));

// A driver page on a fresh install.
const freshDriverPage = () => driverPage(browser, server.url);

test("the title after its opening matches the desktop driver's screenshot of it", async () => {
  const page = await freshDriverPage();
  const requests = [{ cmd: "step", seconds: 3.0 + 2 / 60 }];
  const game = new Driver(page);
  for (const r of requests) await game.ask(r);
  assert.equal(await game.text(MAIN + "/levelText"), "Level 1");
  const web = (await game.ask({ cmd: "screenshot", file: "title.png" })).png;
  const desktop = desktopScreenshot(requests);
  const diff = await difference(page, web, desktop);
  keepShots("title", web, desktop);
  assert.deepEqual(diff.size, [1080, 1920]);
  console.log(`title: mean difference ${diff.mean.toFixed(2)} per channel (bound ${MAX_MEAN_DIFFERENCE})`);
  assert.ok(diff.mean < MAX_MEAN_DIFFERENCE, `mean difference ${diff.mean}`);
  await page.close();
});

test("a fresh install plays the first stage into the second", async () => {
  const page = await freshDriverPage();
  const game = new Driver(page);
  await game.step(1 / 60); // the first frame runs the start steps: the opening begins
  const start = game.time;
  assert.equal(await game.isShown(MAIN), true);
  assert.equal(await game.isShown(GAME), false);
  const quizzes = stage(0);
  assert.equal(quizzes.length, 5);

  // The opening: nothing on the title can be pressed before 3.0 s.
  await game.stepTo(start, 2.98);
  assert.equal(await game.text(MAIN + "/levelText"), "Level 1");
  assert.equal(await game.text(HEART), "3");
  assert.equal(await game.click(MAIN + "/playButtonObject"), false);
  assert.equal(await game.click(MAIN + "/levelsButton"), false);
  assert.equal(await game.click(MAIN + "/settingsButton"), false);
  await game.stepTo(start, 3.0);

  // Play: the heart goes at 0.7 s, the game screen comes after the heart (1.9 s) and the cover (0.4 s).
  assert.equal(await game.click(MAIN + "/playButtonObject"), true);
  const press = game.time;
  await game.stepTo(press, 0.68);
  assert.equal(await game.text(HEART), "3");
  await game.stepTo(press, 0.7);
  assert.equal(await game.text(HEART), "2");
  assert.equal(await game.pref("CURRENT_HEART_AMOUNT", -1), 2);
  await game.stepTo(press, 2.28);
  assert.equal(await game.isShown(GAME), false);
  await game.stepTo(press, 2.3);
  assert.equal(await game.isShown(GAME), true);
  assert.equal(await game.isShown(MAIN), false);

  // The level box for 2.7 s, then the first card arrives in 0.2 s.
  assert.equal(await game.text(LEVEL_BOX + "/panel/levelText"), "1");
  await game.stepTo(press, 2.3 + 2.68);
  assert.equal(await game.isShown(LEVEL_BOX), true);
  await game.stepTo(press, 2.3 + 2.7);
  assert.equal(await game.isShown(LEVEL_BOX), false);
  assert.equal(await game.isShown(QUIZ_PANEL), false);
  await game.stepTo(press, 2.3 + 2.7 + 0.2);
  assert.equal(await game.text(QUIZ_PANEL + "/quizArea/quizText"), quizzes[0].question);
  assert.equal(await game.text(QUIZ_PANEL + "/quizSequenceBadge/quizSequenceText"), "1");

  for (const [i, quiz] of quizzes.entries()) {
    const where = `quiz ${i + 1}`;
    assert.equal(await game.text(QUIZ_PANEL + "/quizArea/quizText"), quiz.question, where);
    assert.equal(await game.click(answerButton(quiz, true)), true, where);
    const answered = game.time;
    // A second press during the wait does nothing.
    assert.equal(await game.click(answerButton(quiz, false)), false, where);
    await game.stepTo(answered, 1.5);
    assert.equal(await game.text(QUIZ_PANEL + "/resultArea/resultText"), "WOW", where);
    assert.equal(await game.isShown(QUIZ_PANEL + "/resultArea/correctMark"), true, where);
    await game.stepTo(answered, 3.18);
    assert.equal(await game.isShown(CORRECT), false, where);
    await game.stepTo(answered, 3.2);
    assert.equal(await game.isShown(CORRECT), true, where);
    assert.equal(await game.isShown(INCORRECT), false, where);
    assert.equal(await game.text(CORRECT + "/descriptionSheet/descriptionText"), quiz.description, where);
    await game.stepTo(answered, 3.4);
    assert.equal(await game.click(CORRECT + "/nextButton"), true, where);
    if (i + 1 < quizzes.length) {
      await game.step(0.6);
      assert.equal(await game.text(QUIZ_PANEL + "/quizSequenceBadge/quizSequenceText"), String(i + 2), where);
    }
  }

  // The stage is stored as cleared as the last Next is pressed; the last card leaves (0.4 s) and
  // the banner plays; the next stage opens on the game screen without a heart.
  const last = game.time;
  assert.equal(await game.pref("CURRENT_STAGE_INDEX", 0), 1);
  await game.stepTo(last, 0.38);
  assert.equal(await game.isShown(PANEL + "/Stage Clear"), false);
  await game.stepTo(last, 0.4);
  assert.equal(await game.pref("CURRENT_STAGE_INDEX", 0), 1);
  assert.equal(await game.isShown(PANEL + "/Stage Clear"), true);
  await game.stepTo(last, 0.4 + 2.55 + 0.48);
  assert.equal(await game.isShown(LEVEL_BOX), false);
  await game.stepTo(last, 0.4 + 2.55 + 0.5);
  assert.equal(await game.isShown(PANEL + "/Stage Clear"), false);
  assert.equal(await game.text(LEVEL_BOX + "/panel/levelText"), "2");
  assert.equal(await game.isShown(MAIN), false);
  await game.step(2.7 + 0.2);
  assert.equal(await game.text(QUIZ_PANEL + "/quizArea/quizText"), stage(1)[0].question);
  assert.equal(await game.pref("CURRENT_HEART_AMOUNT", -1), 2);
  assert.equal(await game.pref("CURRENT_STAGE_INDEX", 0), 1);

  // The page's prefs reply is the document in localStorage.
  const stored = JSON.parse(await page.evaluate((k) => localStorage.getItem(k), "quizgame.prefs"));
  assert.equal(stored.CURRENT_STAGE_INDEX, 1);
  assert.equal(stored.CURRENT_HEART_AMOUNT, 2);
  await page.close();
});
