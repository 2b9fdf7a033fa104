// The driver in the page: a request longer than the driver takes is refused by its length in the
// page, before it reaches the game's memory, which does not grow for it.
import assert from "node:assert/strict";
import { test } from "node:test";
import { drive, phonePage, waitState, withSiteAndBrowser } from "./harness.mjs";

let server, browser;
withSiteAndBrowser((site, chromium) => ([server, browser] = [site, chromium]));

const LIMIT = 1 << 20; // bytes of a request line, as the desktop driver takes

test("a request over 1 MB is refused before the heap, by bytes, and the driver answers on", async () => {
  const page = await phonePage(browser);
  await page.goto(server.url + "?driver");
  await waitState(page, "driver");
  const heap = () => page.evaluate(() => Module.HEAPU8.length);
  const before = await heap();
  const cases = [
    ["50 MB of ASCII", `{"cmd":"tree","pad":"${"x".repeat(50 << 20)}"}`.length],
    ["just over the limit", LIMIT + 1],
    ["fewer characters than the limit, more bytes", -Math.ceil(LIMIT / 3) - 1], // "가" is 3 bytes
  ];
  for (const [name, n] of cases) {
    const reply = await page.evaluate((n) => {
      const text = n > 0 ? `{"cmd":"tree","pad":"${"x".repeat(Math.max(0, n - 22))}"}` : "가".repeat(-n);
      return window.quizDriver(text);
    }, n);
    assert.deepEqual(JSON.parse(reply), { ok: false, error: "request too long" }, name);
  }
  assert.equal(await heap(), before, "the heap did not grow");
  assert.ok((await drive(page, { cmd: "tree" })).nodes.length > 10);
  await page.close();
});
