// The canvas code (src/platform/web/js/canvas.js) as the page runs it: what a frame redraws.
import assert from "node:assert/strict";
import { test } from "node:test";
import { CORRECT, Driver, MAIN, answerButton, frames, sampled, stage } from "./game.mjs";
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
    const culled = await page.evaluate(async () => {
      const [w, h] = Module.quizCanvas.size();
      window.culledPixels = (await Module.quizCanvas.pixels(0, 0, w, h)).data;
      Module.quizCanvas.cull(false);
      return Module.quizCanvas.takeDrawn();
    });
    assert.ok(culled.under + culled.around > 0, `${what}: something was left out under a panel`);
    await frames(page);
    const differ = await page.evaluate(async () => {
      const [w, h] = Module.quizCanvas.size();
      const whole = (await Module.quizCanvas.pixels(0, 0, w, h)).data;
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


test("the canvas's worker draws what the page draws itself", async () => {
  const shots = [];
  for (const [offPage, query] of [
    [true, "&raster=worker"],
    [false, ""],
  ]) {
    const page = await phonePage(browser);
    await page.goto(server.url + "?driver" + query);
    await waitState(page, "driver");
    const game = new Driver(page);
    await game.step(3.0 + 2 / 60);
    await frames(page);
    const title = await sampled(page);
    await game.click(MAIN + "/playButtonObject");
    await game.step(5.3);
    await frames(page);
    const card = await sampled(page);
    assert.equal(await page.evaluate(() => Module.quizCanvas.drawnOffPage()), offPage);
    assert.deepEqual(
      page.logLines.filter((l) => l.startsWith("[error]") || l.startsWith("[pageerror]")),
      [],
    );
    shots.push({ title, card });
    await page.evaluate(() => localStorage.clear());
    await page.close();
  }
  // A picture whose size keeps changing (the title's pulsing glow, the card's ring as it comes in)
  // is drawn from whichever kept picture is nearest its size of the moment, which depends on when
  // the pictures were made: two runs on the page differ in a few dozen channels by a few levels.
  // A colour or a picture gone wrong differs in thousands.
  for (const [screen, most] of [
    ["title", 1e-3],
    ["card", 1e-3],
  ]) {
    const [worker, own] = [shots[0][screen], shots[1][screen]];
    assert.equal(worker.length, own.length, `${screen}: the canvas's size`);
    const where = [];
    worker.forEach((v, i) => Math.abs(v - own[i]) > 2 && where.push([i, v, own[i]]));
    assert.ok(where.length <= most * worker.length, `${screen}: channels that differ ${JSON.stringify(where.slice(0, 12))}`);
  }
});
