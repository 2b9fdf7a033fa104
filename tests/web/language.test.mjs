// The player's language in the page: picked from the browser's languages (or ?lang=), set as the
// page's lang, and spoken by the whole interface. With SCREEN_SHOTS_DIR set, the Korean and English
// interfaces are pictured there at 390x844 (tools/make_screen_screenshots.sh).
import assert from "node:assert/strict";
import { test } from "node:test";
import { Driver, INCORRECT, MAIN, answerButton, stage } from "./game.mjs";
import { phonePage, waitFirstFrame, waitState, withSiteAndBrowser } from "./harness.mjs";

let server, browser;
withSiteAndBrowser((site, chromium) => ([server, browser] = [site, chromium]));

async function pageWithLanguages(languages) {
  const page = await phonePage(browser);
  await page.evaluateOnNewDocument((l) => {
    Object.defineProperty(navigator, "languages", { get: () => l });
    Object.defineProperty(navigator, "language", { get: () => l[0] });
  }, languages);
  return page;
}

test("the browser's languages choose the interface's, ?lang= forces one, the page's lang follows", async () => {
  const cases = [
    { languages: ["ko-KR", "en-US"], query: "", lang: "ko" },
    { languages: ["fr-FR", "ko"], query: "", lang: "ko" },
    { languages: ["de-DE", "fr"], query: "", lang: "en" },
    { languages: ["ko-KR"], query: "?lang=en", lang: "en" },
    { languages: ["en-US"], query: "?lang=ko", lang: "ko" },
  ];
  for (const c of cases) {
    const page = await pageWithLanguages(c.languages);
    await page.goto(server.url + c.query);
    await waitFirstFrame(page);
    assert.equal(await page.evaluate(() => document.documentElement.lang), c.lang, JSON.stringify(c));
    await page.close();
  }
});

test("the driver speaks the ?lang= language, English without one", async () => {
  for (const [query, level, settings] of [
    ["&lang=ko", "난이도 1", "설정"],
    ["", "Level 1", "Settings"],
  ]) {
    const page = await pageWithLanguages(["ko-KR"]);
    await page.goto(server.url + "?driver" + query);
    await waitState(page, "driver");
    const game = new Driver(page);
    await game.step(3.1);
    assert.equal(await game.text(MAIN + "/levelText"), level);
    assert.equal(await game.text(MAIN + "/settingsButton/text"), settings);
    await page.close();
  }
});

test("pictures of each interface at 390x844", { skip: !process.env.SCREEN_SHOTS_DIR }, async () => {
  const dir = process.env.SCREEN_SHOTS_DIR;
  const motion = process.env.SCREEN_SHOTS_MOTION === "reduce";
  for (const lang of motion ? ["en"] : ["ko", "en"]) {
    const page = await pageWithLanguages([lang]);
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    if (motion) await page.emulateMediaFeatures([{ name: "prefers-reduced-motion", value: "reduce" }]);
    await page.goto(server.url + "?driver&lang=" + lang);
    await waitState(page, "driver");
    const game = new Driver(page);
    await game.ask({ cmd: "screen", width: 390, height: 844, top: 47, bottom: 34 });
    const shot = async (name) => {
      await page.waitForFunction(() => true);
      await new Promise((r) => setTimeout(r, 300)); // the page draws what the driver left
      // Drawn at 2 device px a CSS px, pictured at the page's own size.
      await page.screenshot({ path: `${dir}/${name}.png`, clip: { x: 0, y: 0, width: 390, height: 844, scale: 0.5 } });
    };
    const suffix = motion ? "reduced-motion" : lang;
    await game.step(3.1);
    await shot(`screen-title-${suffix}`);
    const quizzes = stage(0);
    await game.click(MAIN + "/playButtonObject");
    await game.step(5.6);
    await game.click(answerButton(quizzes[0], false));
    await game.step(3.4);
    assert.ok(await game.isShown(INCORRECT + "/continueButton"));
    await shot(`screen-wrong-${suffix}`);
    await page.close();
  }
});
