// The canvas code (src/platform/web/js/canvas.js) as the page runs it: what a frame redraws.
import assert from "node:assert/strict";
import { test } from "node:test";
import { CORRECT, Driver, MAIN, answerButton, stage } from "./game.mjs";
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

async function touch(page, x, y, held = 80) {
  const cdp = await page.createCDPSession();
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y, id: 1 }] });
  await sleep(held);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await cdp.detach();
}

test("a held press redraws the button alone, and no picture is made twice at one size", async () => {
  const page = await phonePage(browser);
  await page.goto(server.url);
  await waitState(page, "running");
  await waitFirstFrame(page);
  await sleep(4500);
  await page.evaluate(() => Module.quizCanvas.takeDrawn());
  const cdp = await page.createCDPSession();
  // Play, in the middle of the title's lower half (CSS px of the phone).
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: 195, y: 512, id: 1 }] });
  await sleep(300);
  const held = await page.evaluate(() => Module.quizCanvas.takeDrawn());
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await cdp.detach();
  assert.ok(held.frames > 0, "the press is drawn");
  assert.ok(held.most < 0.15, `a frame of the held press redrew ${(held.most * 100).toFixed(0)}% of the canvas`);
  // An answer: every picture made once for each size it is drawn at (one unused for 3 s may be
  // let go and made again, so the count starts at the press).
  await sleep(5300);
  await page.evaluate(() => Module.quizCanvas.takeDrawn());
  await touch(page, 124, 566);
  await sleep(3000);
  const made = (await page.evaluate(() => Module.quizCanvas.takeDrawn())).made;
  const twice = Object.entries(made).filter(([, n]) => n > 1);
  assert.ok(Object.keys(made).length > 5, `pictures were made: ${JSON.stringify(made)}`);
  assert.deepEqual(twice, [], "made more than once");
  await page.close();
});

// Frames until what the driver's last step changed is on the canvas, each picture drawn from its
// own size rather than a stand-in.
async function frames(page) {
  const frame = () =>
    page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  await frame();
  await page.waitForFunction(() => !Module.quizCanvas.busy(), { timeout: 10000, polling: 20 });
  await frame();
}

test("what a card's panel hides is left out, and the canvas is what drawing everything gives", async () => {
  const page = await phonePage(browser);
  await page.goto(server.url + "?driver");
  await waitState(page, "driver");
  const game = new Driver(page);
  const quiz = stage(0)[0];
  await game.step(3.0 + 2 / 60);
  await game.click(MAIN + "/playButtonObject");
  const screens = [
    ["the first card", () => game.step(5.3)],
    [
      "the card sliding away after Next",
      async () => {
        await game.click(answerButton(quiz, true));
        await game.step(3.4);
        await game.click(CORRECT + "/nextButton");
        await game.step(0.25);
      },
    ],
  ];
  for (const [what, reach] of screens) {
    await page.evaluate(() => Module.quizCanvas.takeDrawn());
    await reach();
    await frames(page);
    const culled = await page.evaluate(() => {
      const c = document.getElementById("game");
      window.culledPixels = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
      Module.quizCanvas.cull(false);
      return Module.quizCanvas.takeDrawn();
    });
    assert.ok(culled.under + culled.around > 0, `${what}: something was left out under a panel`);
    await frames(page);
    const differ = await page.evaluate(() => {
      const c = document.getElementById("game");
      const whole = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
      const culledPixels = window.culledPixels;
      Module.quizCanvas.cull(true);
      let n = 0;
      for (let i = 0; i < whole.length; i++) if (Math.abs(whole[i] - culledPixels[i]) > 1) n++;
      return n;
    });
    assert.equal(differ, 0, `${what}: channels that differ from the canvas drawn whole`);
  }
  await page.close();
});
