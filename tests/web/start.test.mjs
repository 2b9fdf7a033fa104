// The start of the title: its sprites are asked for by the page itself, before the game runs, and
// arrive with its first frame with a picture; the clips wait for that frame.
import assert from "node:assert/strict";
import { test } from "node:test";
import { phonePage, sleep, withSiteAndBrowser } from "./harness.mjs";

let server, browser;
withSiteAndBrowser((site, chromium) => ([server, browser] = [site, chromium]));

test("the title's sprites are fetched ahead, each once, before the music, and cover all it shows; the rest come after", async () => {
  const page = await phonePage(browser);
  await page.goto(server.url);
  await page.waitForFunction(() => typeof window.quizWholeFrameAt === "number", { timeout: 30000, polling: 20 });
  await sleep(4000); // past the opening: the heart and the buttons have faded in
  const seen = await page.evaluate(() => ({
    first: window.quizFirstFrameAt,
    content: window.quizContentFrameAt,
    whole: window.quizWholeFrameAt,
    preloads: [...document.querySelectorAll('link[rel="preload"][as="image"]')].map((l) => l.href),
    fetched: performance.getEntriesByType("resource").map((e) => [e.name, e.startTime]),
  }));
  assert.ok(seen.first <= seen.content && seen.content <= seen.whole, JSON.stringify(seen));
  const sprites = seen.fetched.filter(([url]) => url.includes("/assets/sprites/"));
  const urls = sprites.map(([url]) => url);
  assert.ok(seen.preloads.length > 0);
  // The other screens' sprites are asked for while the page is idle, after the whole title.
  const early = sprites.filter(([url, at]) => !seen.preloads.includes(url) && at < seen.whole);
  assert.deepEqual(early, [], "asked for by the game before the whole title, not fetched ahead");
  assert.ok(sprites.length > seen.preloads.length, "the other screens' sprites come while the title waits");
  assert.equal(new Set(urls).size, urls.length, "a sprite fetched twice: " + urls);
  const music = seen.fetched.find(([url]) => url.includes("/assets/sounds/bgm_loop."));
  const lastSprite = Math.max(...sprites.filter(([url]) => seen.preloads.includes(url)).map(([, at]) => at));
  assert.ok(!music || music[1] > lastSprite, "the music was asked for before a sprite");
  await page.close();
});
