// The device's "reduce motion" (prefers-reduced-motion) in the page: the Play pulse stands still,
// while the moments of the game do not move (the opening still ends at 3.0 s).
import assert from "node:assert/strict";
import { test } from "node:test";
import { Driver, MAIN } from "./game.mjs";
import { phonePage, waitState, withSiteAndBrowser } from "./harness.mjs";

let server, browser;
withSiteAndBrowser((site, chromium) => ([server, browser] = [site, chromium]));

const RING = MAIN + "/playButtonObject/playButtonCircleEffect/circleEffect";

for (const reduce of [false, true]) {
  test(`prefers-reduced-motion ${reduce ? "reduce" : "no-preference"}: the pulse ${reduce ? "stands still" : "runs"}`, async () => {
    const page = await phonePage(browser);
    await page.emulateMediaFeatures([{ name: "prefers-reduced-motion", value: reduce ? "reduce" : "no-preference" }]);
    await page.goto(server.url + "?driver");
    await waitState(page, "driver");
    const game = new Driver(page);
    await game.step(3.0 - 1 / 60);
    assert.equal(await game.isShown(MAIN + "/playButtonObject/text"), true);
    const widths = new Set();
    for (let i = 0; i < 12; i++) {
      await game.step(0.1);
      const ring = await game.shown(RING);
      if (ring) widths.add(Math.round(ring.rect[2]));
    }
    assert.ok(widths.size > 0, "the ring is shown");
    if (reduce) assert.equal(widths.size, 1, `ring widths ${[...widths]}`);
    else assert.ok(widths.size > 3, `ring widths ${[...widths]}`);
    await page.close();
  });
}
