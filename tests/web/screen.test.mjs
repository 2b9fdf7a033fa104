// Every phone's whole screen: at six phone and tablet sizes the canvas is the game edge to edge
// (no row or column of its edges is the letterbox colour), the hearts and the menu buttons keep
// inside the safe area, and a phone on its side shows the turn-upright hint with the game held.
import assert from "node:assert/strict";
import { test } from "node:test";
import { MAIN, PANEL } from "./game.mjs";
import { PHONE_UA, drive, waitFirstFrame, waitState, withSiteAndBrowser } from "./harness.mjs";

// Sizes in CSS px, device pixel ratios, and the insets such a phone reports (top, right, bottom, left).
const DEVICES = [
  { name: "390x844", width: 390, height: 844, dpr: 3, insets: [47, 0, 34, 0] },
  { name: "360x780", width: 360, height: 780, dpr: 3, insets: [24, 0, 0, 0] },
  { name: "375x667", width: 375, height: 667, dpr: 2, insets: [20, 0, 0, 0] },
  { name: "412x915", width: 412, height: 915, dpr: 2.625, insets: [24, 0, 0, 0] },
  { name: "768x1024", width: 768, height: 1024, dpr: 2, insets: [24, 0, 20, 0] },
  { name: "844x390", width: 844, height: 390, dpr: 3, insets: [0, 47, 21, 47], sideways: true },
];
const BAND = [12, 14, 24]; // the letterbox colour

let server, browser;
withSiteAndBrowser((site, chromium) => ([server, browser] = [site, chromium]));

async function devicePage(d) {
  const page = await browser.newPage();
  await page.setUserAgent(PHONE_UA);
  await page.setViewport({ width: d.width, height: d.height, deviceScaleFactor: d.dpr, isMobile: true, hasTouch: true });
  page.logLines = [];
  page.on("console", (m) => page.logLines.push(m.text()));
  return page;
}

// For each edge of the canvas (top and bottom rows, left and right columns): the share of its
// pixels in the letterbox colour.
async function edgeBands(band) {
  const [w, h] = Module.quizCanvas.size();
  const share = async (x, y, cw, ch) => {
    const d = (await Module.quizCanvas.pixels(x, y, cw, ch)).data;
    let n = 0;
    for (let i = 0; i < d.length; i += 4)
      if (Math.abs(d[i] - band[0]) <= 2 && Math.abs(d[i + 1] - band[1]) <= 2 && Math.abs(d[i + 2] - band[2]) <= 2) n++;
    return n / (d.length / 4);
  };
  return {
    w,
    h,
    top: await share(0, 0, w, 1),
    bottom: await share(0, h - 1, w, 1),
    left: await share(0, 0, 1, h),
    right: await share(w - 1, 0, 1, h),
  };
}

for (const d of DEVICES) {
  test(`${d.name}: the canvas's edges are the game, not a band`, async () => {
    const page = await devicePage(d);
    await page.goto(server.url);
    await waitFirstFrame(page);
    await page.waitForFunction(() => typeof window.quizWholeFrameAt === "number", { timeout: 30000, polling: 50 });
    await new Promise((r) => setTimeout(r, 3500)); // the title's opening is over
    const e = await page.evaluate(edgeBands, BAND);
    // At the device's ratio, unless frames ran too slow for it on this machine and the game said
    // it stepped down (a slow phone's answer, density.test.mjs).
    const stepped = page.logLines.some((l) => l.includes("the canvas is drawn at"));
    const ratio = stepped ? e.w / d.width : d.dpr;
    if (stepped) assert.ok([2, 1.5].includes(ratio) && ratio < d.dpr, `drawn at ${ratio} device px per CSS px`);
    assert.equal(e.w, Math.round(d.width * ratio));
    assert.equal(e.h, Math.round(d.height * ratio));
    for (const side of ["top", "bottom", "left", "right"])
      assert.ok(e[side] < 0.05, `${d.name}: ${(e[side] * 100).toFixed(1)} % of the ${side} edge is band`);
    // A phone on its side is told so: what the page reports as a touch screen held sideways.
    const coarse = await page.evaluate(() => window.matchMedia("(pointer: coarse)").matches);
    assert.equal(coarse, true);
    if (d.sideways && process.env.SCREEN_SHOTS_DIR)
      await page.screenshot({
        path: `${process.env.SCREEN_SHOTS_DIR}/screen-sideways.png`,
        clip: { x: 0, y: 0, width: d.width, height: d.height, scale: 1 / d.dpr },
      });
    await page.close();
  });

  test(`${d.name}: edge content keeps inside the safe area, cards keep their shape`, async () => {
    const page = await devicePage(d);
    await page.goto(server.url + "?driver");
    await waitState(page, "driver");
    const [top, right, bottom, left] = d.insets;
    // (A phone on its side is first laid out as any wide screen is, then told it is held sideways.)
    const screen = await drive(page, { cmd: "screen", width: d.width, height: d.height, top, right, bottom, left });
    const [w, h] = screen.size;
    const safe = screen.safe;
    assert.ok(Math.abs(w / h - d.width / d.height) < 1e-3, "the layout has the screen's shape");
    assert.ok(w === 1080 || h === 1920);
    await drive(page, { cmd: "step", seconds: 3.1 });
    const nodes = (await drive(page, { cmd: "tree", shown: true })).nodes;
    const at = (p) => nodes.find((n) => n.path === p);
    // rect: x, y from the top left, width, height in layout units
    const bg = at(MAIN + "/background").rect;
    assert.deepEqual(bg.map(Math.round), [0, 0, Math.round(w), Math.round(h)]);
    const heart = at(MAIN + "/heart").rect;
    assert.ok(heart[1] >= safe[0] - 0.5 && heart[0] >= safe[3] - 0.5, `hearts at ${heart} under insets ${safe}`);
    for (const name of ["levelsButton", "settingsButton"]) {
      const r = at(MAIN + "/" + name).rect;
      assert.ok(r[1] + r[3] <= h - safe[2] + 0.5, `${name} at ${r} above the bottom inset ${safe[2]}`);
      assert.ok(r[0] >= safe[3] - 0.5 && r[0] + r[2] <= w - safe[1] + 0.5, `${name} at ${r} inside the sides`);
    }
    assert.equal(at("/Sideways Notice/notice"), undefined);
    const sounds = await drive(page, { cmd: "sounds" });
    if (d.sideways) {
      await drive(page, { cmd: "screen", width: d.width, height: d.height, top, right, bottom, left, sideways: true });
      await drive(page, { cmd: "step", frames: 2 });
      const notice = (await drive(page, { cmd: "tree", shown: true })).nodes.find(
        (n) => n.path === "/Sideways Notice/notice",
      );
      assert.ok(notice, "the turn-upright hint is shown");
      assert.equal((await drive(page, { cmd: "sounds" })).paused, true, "the game's time is held");
      await drive(page, { cmd: "screen", width: d.height, height: d.width, top: 47, bottom: 34 });
      await drive(page, { cmd: "step", frames: 2 });
      assert.equal((await drive(page, { cmd: "sounds" })).paused, false, "upright again, the game goes on");
    } else {
      assert.equal(sounds.paused, false);
      // Play: the card is the reference layout's card, in the middle.
      await drive(page, { cmd: "click", path: MAIN + "/playButtonObject" });
      await drive(page, { cmd: "step", seconds: 5.6 });
      const card = (await drive(page, { cmd: "tree", shown: true })).nodes.find(
        (n) => n.path === PANEL + "/Quiz Card" && n.alpha > 0.9,
      );
      assert.ok(card, "a card in front");
      // 0.8 of the reference layout's width and height (a little lower where the insets leave less).
      assert.ok(Math.abs(card.rect[2] - 0.8 * 1080) < 1, `card ${card.rect}`);
      assert.ok(card.rect[3] <= 0.8 * 1920 + 1 && card.rect[3] > 0.75 * 1920, `card ${card.rect}`);
      const middle = card.rect[1] + card.rect[3] / 2;
      assert.ok(Math.abs(middle - (safe[0] + (h - safe[0] - safe[2]) / 2)) < 0.12 * 1920, `card ${card.rect}`);
    }
    await page.close();
  });
}
