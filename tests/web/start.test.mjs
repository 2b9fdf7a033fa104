// The start of the title: its sprites come inside the page and are decoded before the game runs,
// so its first frame with a picture has them all; the other screens' sprites and the clips wait
// for that frame.
import assert from "node:assert/strict";
import { test } from "node:test";
import { phonePage, sleep, withSiteAndBrowser } from "./harness.mjs";

let server, browser;
withSiteAndBrowser((site, chromium) => ([server, browser] = [site, chromium]));

test("the title's sprites come inside the page and cover all it shows; the rest are fetched after, each once", async () => {
  const page = await phonePage(browser);
  await page.goto(server.url);
  await page.waitForFunction(() => typeof window.quizWholeFrameAt === "number", { timeout: 30000, polling: 20 });
  await sleep(4000); // past the opening: the heart and the buttons have faded in
  const seen = await page.evaluate(() => ({
    first: window.quizFirstFrameAt,
    content: window.quizContentFrameAt,
    whole: window.quizWholeFrameAt,
    inside: Object.keys(JSON.parse(document.getElementById("title-sprites").textContent)).map((p) => new URL(p, location.href).href),
    fetched: performance.getEntriesByType("resource").map((e) => [e.name, e.startTime]),
  }));
  assert.ok(seen.first <= seen.content && seen.content <= seen.whole, JSON.stringify(seen));
  assert.ok(seen.inside.length > 0);
  const sprites = seen.fetched.filter(([url]) => url.includes("/assets/sprites/"));
  const urls = sprites.map(([url]) => url);
  assert.deepEqual(urls.filter((url) => seen.inside.includes(url)), [], "a sprite inside the page was fetched");
  // The other screens' sprites are asked for while the page is idle, after the whole title.
  assert.deepEqual(sprites.filter(([, at]) => at < seen.whole), [], "asked for before the whole title");
  assert.ok(sprites.length > 0, "the other screens' sprites come while the title waits");
  assert.equal(new Set(urls).size, urls.length, "a sprite fetched twice: " + urls);
  const music = seen.fetched.find(([url]) => url.includes("/assets/sounds/bgm_loop."));
  assert.ok(!music || music[1] > seen.whole, "the music was asked for before the whole title");
  await page.close();
});
