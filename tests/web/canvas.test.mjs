// The canvas code (src/platform/web/js/canvas.js) as the page runs it: what a frame redraws.
import assert from "node:assert/strict";
import { test } from "node:test";
import { phonePage, sleep, waitFirstFrame, waitState, withSiteAndBrowser } from "./harness.mjs";

let server, browser;
withSiteAndBrowser((site, chromium) => ([server, browser] = [site, chromium]));

test("the idle title redraws only what moves, never the whole canvas", async () => {
  const page = await phonePage(browser);
  await page.goto(server.url);
  await waitState(page, "running");
  await waitFirstFrame(page);
  await sleep(4500); // past the title's opening
  await page.evaluate(() => Module.quizCanvas.takeDrawn());
  await sleep(1500);
  const drawn = await page.evaluate(() => Module.quizCanvas.takeDrawn());
  assert.ok(drawn.frames > 10, `the title's pulse is drawn (${drawn.frames} frames)`);
  assert.ok(drawn.most < 0.5, `a frame redrew ${(drawn.most * 100).toFixed(0)}% of the canvas`);
  assert.deepEqual(
    page.logLines.filter((l) => l.startsWith("[error]") || l.startsWith("[pageerror]")),
    [],
  );
  await page.close();
});
