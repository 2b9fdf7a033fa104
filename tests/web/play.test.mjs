// The game on its real frame loop, played as a phone is played: touches through the DevTools
// protocol, the page hidden and shown, the back gesture; progress in localStorage across reloads.
import assert from "node:assert/strict";
import { test } from "node:test";
import { CORRECT, Driver, INCORRECT, MAIN, PREFS_KEY, QUIZ_PANEL, answerButton, stage } from "./game.mjs";
import { PHONE, peek, phonePage, setHidden, sleep, waitFirstFrame, waitPeek, waitState, withSiteAndBrowser } from "./harness.mjs";

let server, browser;
withSiteAndBrowser((site, chromium) => ([server, browser] = [site, chromium]));

// Where the buttons a stage needs are, in CSS px of the phone's page: read from the driver's tree
// (layout units, origin top left) and put through the letterbox of the 1080x1920 layout.
async function buttonCentres() {
  const page = await phonePage(browser);
  await page.goto(server.url + "?driver");
  await waitState(page, "driver");
  const game = new Driver(page);
  const scale = Math.min(PHONE.width / 1080, PHONE.height / 1920);
  const [ox, oy] = [(PHONE.width - 1080 * scale) / 2, (PHONE.height - 1920 * scale) / 2];
  const at = {};
  const take = async (name, path) => {
    const n = await game.shown(path);
    assert.ok(n, "nothing shown at " + path);
    const [x, y, w, h] = n.rect;
    at[name] = { x: ox + (x + w / 2) * scale, y: oy + (y + h / 2) * scale };
  };
  // The same road as the touches below, so every button is taken where it is when touched.
  const quizzes = stage(0);
  await game.step(3.0 + 2 / 60);
  await take("play", MAIN + "/playButtonObject");
  await game.click(MAIN + "/playButtonObject");
  await game.step(5.3);
  await take(answerButton(quizzes[0], false), answerButton(quizzes[0], false));
  await game.click(answerButton(quizzes[0], false));
  await game.step(3.4);
  await take("retry", INCORRECT + "/continueButton");
  await game.click(INCORRECT + "/continueButton");
  await game.step(2.3);
  for (const q of quizzes) {
    await take(answerButton(q, true), answerButton(q, true));
    await game.click(answerButton(q, true));
    await game.step(3.4);
    await take("next", CORRECT + "/nextButton");
    await game.click(CORRECT + "/nextButton");
    await game.step(0.6);
  }
  await page.evaluate(() => localStorage.clear()); // the driver's run leaves no progress behind
  await page.close();
  return at;
}

// A finger down and up again 80 ms later, as the DevTools protocol's touch input.
async function touch(page, { x, y }) {
  const cdp = await page.createCDPSession();
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y, id: 1 }] });
  await sleep(80);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await cdp.detach();
}

const storedPrefs = (page) => page.evaluate((k) => JSON.parse(localStorage.getItem(k) || "{}"), PREFS_KEY);

// A page on the real loop at its first frame, the moment noted.
async function startGame(page) {
  await page.goto(server.url);
  await waitState(page, "running");
  await waitFirstFrame(page);
  return Date.now();
}

test("a whole stage by touch, a wrong answer and a retry included; a reload keeps the progress", async () => {
  const at = await buttonCentres();
  // Nothing here may count as a gesture before the first touch: the page is only peeked at.
  const page = await phonePage(browser);
  await page.goto(server.url + "icons/icon-192.png");
  await peek(page, "localStorage.clear()");
  await page.goto(server.url);
  await waitPeek(page, "window.quizState === 'running' && typeof window.quizFirstFrameAt === 'number'");
  const started = Date.now();
  assert.notEqual(await peek(page, "window.quizAudioState()"), "running", "no sound before a touch");

  await sleep(Math.max(0, started + 3800 - Date.now())); // the title's opening (3.0 s)
  await touch(page, at.play);
  // The sound context runs after the first touch.
  await waitPeek(page, "window.quizAudioState() === 'running'", 5000);
  await sleep(6500); // heart, cover, level box, the first card (5.2 s)
  assert.equal((await storedPrefs(page)).CURRENT_HEART_AMOUNT, 2);

  const quizzes = stage(0);
  // Each wait is the game's own time with a margin for a slow machine (a frame counts at most
  // as long as the longest the game takes, so a stalled page falls behind the clock).
  await touch(page, at[answerButton(quizzes[0], false)]);
  await sleep(4300); // the result face (3.4 s)
  await touch(page, at.retry);
  await sleep(3000); // the heart and the flip (2.1 s)
  assert.equal((await storedPrefs(page)).CURRENT_HEART_AMOUNT, 1, "the retry took a heart");
  for (const quiz of quizzes) {
    await touch(page, at[answerButton(quiz, true)]);
    await sleep(4300); // the result face (3.4 s)
    await touch(page, at.next);
    await sleep(1500); // the next card (0.6 s); its countdown leaves 10 s
  }
  await sleep(600);
  const prefs = await storedPrefs(page);
  assert.equal(prefs.CURRENT_STAGE_INDEX, 1, "the stage is cleared");
  assert.equal(prefs.CURRENT_HEART_AMOUNT, 1);

  // A reload starts from the stored progress: the title offers stage 2.
  await page.reload();
  await waitState(page, "running");
  await waitFirstFrame(page);
  assert.equal((await storedPrefs(page)).CURRENT_STAGE_INDEX, 1);
  await page.goto(server.url + "?driver");
  await waitState(page, "driver");
  const game = new Driver(page);
  await game.step(3.0 + 2 / 60);
  assert.equal(await game.text(MAIN + "/levelText"), "Level 2");
  assert.equal(await game.text(MAIN + "/heart/heartText"), "1");
  await page.evaluate(() => localStorage.clear());
  await page.close();
});

// The layer's picture is handed over as a bitmap made off the frame; where the browser will not
// make one, it is copied in the frame and the log says so.
for (const bitmaps of [true, false]) {
  test(`the burst of light over a right answer moves on the page's top layer, over a canvas left still${bitmaps ? "" : " (no bitmaps made)"}`, async () => {
    const at = await buttonCentres();
    const page = await phonePage(browser);
    if (!bitmaps) {
      // The first call throws, the later ones reject: both are a refusal.
      await page.evaluateOnNewDocument(() => {
        let calls = 0;
        window.createImageBitmap = () => {
          if (calls++ === 0) throw new Error("refused at once");
          return Promise.reject(new Error("refused"));
        };
      });
    }
    try {
      const started = await startGame(page);
      await sleep(Math.max(0, started + 3800 - Date.now()));
      await touch(page, at.play);
      await sleep(6500); // heart, cover, level box, the first card (5.2 s)
      assert.equal((await storedPrefs(page)).CURRENT_HEART_AMOUNT, 2, "Play was pressed");
      await touch(page, at[answerButton(stage(0)[0], true)]);
      await sleep(400); // judged at the release, the burst lasts about a second
      await page.evaluate(() => Module.quizCanvas.takeDrawn());
      await sleep(400);
      const burst = await page.evaluate(() => Module.quizCanvas.takeDrawn());
      assert.ok(burst.topShown && burst.top > 5, `the burst is on the top layer (${JSON.stringify(burst)})`);
      assert.ok(burst.most < 0.2, `a frame of the burst redrew ${(burst.most * 100).toFixed(0)}% of the canvas`);
      // Its colour is the browser's to apply, as a filter on the layer: sun-coloured, more red than blue.
      const tint = await page.evaluate(() => {
        const layer = document.querySelector('canvas[style*="quizTopTint"]');
        const matrix = document.querySelector("#quizTopTint feColorMatrix");
        return layer && matrix ? matrix.getAttribute("values").split(" ").map(Number) : null;
      });
      assert.ok(tint && tint[0] > tint[12] + 0.3 && tint[18] === 1, `the layer is tinted (${tint})`);
      await sleep(2000);
      const after = await page.evaluate(() => Module.quizCanvas.takeDrawn());
      assert.ok(!after.topShown, "gone with the burst");
      assert.deepEqual(
        page.logLines.filter((l) => l.startsWith("[error]") || l.startsWith("[pageerror]")),
        [],
      );
      assert.equal(page.logLines.some((l) => l.includes("copied in the frame instead")), !bitmaps);
    } finally {
      await page.evaluate(() => localStorage.clear());
      await page.close();
    }
  });
}

test("a damaged preferences document is kept aside and a fresh game plays", async () => {
  const at = await buttonCentres();
  const page = await phonePage(browser);
  await page.goto(server.url + "icons/icon-192.png"); // no game running that could write over it
  await page.evaluate((k) => {
    localStorage.clear();
    localStorage.setItem(k, '{"CURRENT_STAGE_INDEX": 4, "CURRENT_HEART_');
  }, PREFS_KEY);
  page.logLines.length = 0;
  const started = await startGame(page);
  // Set aside under a name of its own, which overwrites nothing: "<key>.corrupt-<UTC time>".
  const aside = await page.evaluate(
    (k) => Object.keys(localStorage).filter((name) => name.startsWith(k + ".corrupt-")),
    PREFS_KEY,
  );
  assert.equal(aside.length, 1, aside.join(", "));
  assert.match(aside[0], /\.corrupt-\d{4}-\d\d-\d\dT\d\d-\d\d-\d\dZ$/);
  assert.equal(
    await page.evaluate((name) => localStorage.getItem(name), aside[0]),
    '{"CURRENT_STAGE_INDEX": 4, "CURRENT_HEART_',
  );
  assert.ok(
    page.logLines.some((l) => l.startsWith("[error]") && /prefs|preferences/i.test(l)),
    "the log says what happened:\n" + page.logLines.join("\n"),
  );
  await sleep(Math.max(0, started + 3800 - Date.now()));
  await touch(page, at.play);
  await sleep(1500); // the heart goes at 0.7 s
  const prefs = await storedPrefs(page);
  assert.equal(prefs.CURRENT_HEART_AMOUNT, 2, "Play took a heart of a fresh game's three");
  assert.equal(prefs.CURRENT_STAGE_INDEX ?? 0, 0);
  await page.evaluate(() => localStorage.clear());
  await page.close();
});

test("hiding and showing the page runs the app-open ad flow; the back gesture quits", async () => {
  const page = await phonePage(browser);
  await page.goto(server.url + "icons/icon-192.png");
  await page.evaluate((k) => localStorage.setItem(k, '{"CURRENT_STAGE_INDEX":2,"CURRENT_HEART_AMOUNT":4}'), PREFS_KEY);
  await startGame(page);
  await sleep(500);
  page.logLines.length = 0;
  await setHidden(page, true);
  await sleep(500);
  await setHidden(page, false);
  await page.waitForFunction(() => true, { timeout: 1000 });
  const deadline = Date.now() + 5000;
  while (!page.logLines.some((l) => l.includes("Showing app open ad.")) && Date.now() < deadline) await sleep(50);
  assert.ok(
    page.logLines.some((l) => l.includes("App State changed to : Background")),
    page.logLines.join("\n"),
  );
  assert.ok(page.logLines.some((l) => l.includes("Showing app open ad.")), page.logLines.join("\n"));

  // The back gesture quits with the progress kept and returns to the page before the game ...
  const before = server.url + "icons/icon-192.png";
  await page.goBack({ timeout: 5000 }).catch(() => {});
  await page.waitForFunction((u) => location.href === u, { timeout: 10000, polling: 50 }, before);
  assert.ok(page.logLines.includes("[info] the game has quit"), page.logLines.join("\n"));
  const kept = await storedPrefs(page);
  assert.equal(kept.CURRENT_STAGE_INDEX, 2, "progress kept");
  assert.ok(kept.CURRENT_HEART_AMOUNT >= 4, "progress kept");

  // ... or, in a tab opened on the game (nothing before it), leaves the still "closed" screen.
  const cdp = await browser.target().createCDPSession();
  await cdp.send("Target.createTarget", { url: server.url + "?tab" });
  const tab = await (await browser.waitForTarget((t) => t.url() === server.url + "?tab")).page();
  await waitState(tab, "running");
  await tab.goBack({ timeout: 5000 }).catch(() => {});
  await waitState(tab, "closed", 10000);
  assert.equal(await tab.evaluate(() => location.href), server.url + "?tab");
  await tab.close();
  await cdp.detach();
  await page.close();
});
