// A desktop browser's mouse wheel and a touchpad's two-finger scroll (wheel events of small pixel
// steps) move the open level list in the page, as they do on the desktop.
import assert from "node:assert/strict";
import { test } from "node:test";
import { Driver, MAIN } from "./game.mjs";
import { sleep, waitFirstFrame, waitState, withSiteAndBrowser } from "./harness.mjs";

// A desktop window of the layout's own proportions: a layout unit is half a CSS px.
const DESKTOP = { width: 540, height: 960, deviceScaleFactor: 1, isMobile: false, hasTouch: false };
const SCALE = DESKTOP.width / 1080;
const LIST = MAIN + "/levelsPopupController/card/body/scrollView";

let server, browser;
withSiteAndBrowser((site, chromium) => ([server, browser] = [site, chromium]));

async function desktopPage() {
  const page = await browser.newPage();
  await page.setViewport(DESKTOP);
  page.logLines = [];
  page.on("console", (m) => page.logLines.push(m.text()));
  return page;
}

// Where the levels button and the open list are, in CSS px, from the driver's tree.
async function places() {
  const page = await desktopPage();
  await page.goto(server.url + "?driver");
  await waitState(page, "driver");
  const game = new Driver(page);
  await game.step(3.0 + 2 / 60);
  const css = (n) => n.rect.map((v) => v * SCALE);
  const button = css(await game.shown(MAIN + "/levelsButton"));
  await game.click(MAIN + "/levelsButton");
  await game.step(1.5);
  const list = css(await game.shown(LIST));
  await page.close();
  return { button, list };
}

// The canvas's pixels over a rectangle (CSS px), a grey value every 4 px.
const pixels = (page, [x, y, w, h]) =>
  page.evaluate(
    async (x, y, w, h) => {
      const c = document.getElementById("game");
      const k = Module.quizCanvas.size()[0] / c.getBoundingClientRect().width;
      const d = await Module.quizCanvas.pixels(Math.round(x * k), Math.round(y * k), Math.round(w * k), Math.round(h * k));
      const out = [];
      const step = Math.max(1, Math.round(4 * k));
      for (let j = 0; j < d.height; j += step)
        for (let i = 0; i < d.width; i += step) {
          const p = (j * d.width + i) * 4;
          out.push((d.data[p] + d.data[p + 1] + d.data[p + 2]) / 3);
        }
      return out;
    },
    x,
    y,
    w,
    h,
  );
const difference = (a, b) => a.reduce((s, v, i) => s + Math.abs(v - b[i]), 0) / a.length;

const inputs = [
  ["a mouse wheel", 3, 100],
  ["a touchpad's two-finger scroll", 30, 10],
];

for (const [name, events, deltaY] of inputs) {
  test(`${name} moves the level list, and back`, async () => {
    const at = await places();
    const page = await desktopPage();
    await page.goto(server.url);
    await waitState(page, "running");
    await waitFirstFrame(page);
    await sleep(3800); // the title's opening
    const [bx, by, bw, bh] = at.button;
    await page.mouse.click(bx + bw / 2, by + bh / 2);
    await sleep(1500); // the list opens
    const [lx, ly, lw, lh] = at.list;
    await page.mouse.move(lx + lw / 2, ly + lh / 2);
    const top = await pixels(page, at.list);
    for (let i = 0; i < events; i++) await page.mouse.wheel({ deltaY });
    await sleep(500);
    const down = await pixels(page, at.list);
    assert.ok(difference(top, down) > 5, `the list moved (${difference(top, down).toFixed(2)})`);
    for (let i = 0; i < events; i++) await page.mouse.wheel({ deltaY: -deltaY });
    await sleep(500);
    const back = await pixels(page, at.list);
    assert.ok(difference(top, back) < 1, `the list is back at its top (${difference(top, back).toFixed(2)})`);
    await page.close();
  });
}
