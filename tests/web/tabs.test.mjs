// The game in two tabs of one browser, and on a device whose storage cannot keep progress: one tab
// plays, the other says so and takes over on a touch (the first then stops and says so), and no
// tab ever writes its older progress over the other's; the closing screen tells whether progress
// was saved.
import assert from "node:assert/strict";
import { test } from "node:test";
import { Driver, MAIN, PREFS_KEY } from "./game.mjs";
import { launch, serve, sleep, waitState } from "./harness.mjs";

const DESKTOP = { width: 540, height: 960, deviceScaleFactor: 1, isMobile: false, hasTouch: false };
const SCALE = DESKTOP.width / 1080;
const ELSEWHERE = /^The game is open in another tab\./;

async function tab(browser) {
  const page = await browser.newPage();
  await page.setViewport(DESKTOP);
  page.logLines = [];
  page.on("console", (m) => page.logLines.push(m.text()));
  page.on("pageerror", (e) => page.logLines.push("[pageerror] " + e.message));
  return page;
}

// The title's Play button in CSS px, from the driver (which takes no part in the tabs' lock).
async function playButton(browser, url) {
  const page = await tab(browser);
  await page.goto(url + "?driver");
  await waitState(page, "driver");
  const game = new Driver(page);
  await game.step(3.0 + 2 / 60);
  const [x, y, w, h] = (await game.shown(MAIN + "/playButtonObject")).rect;
  await page.evaluate(() => {
    try {
      localStorage.clear();
    } catch (e) {
      // no storage to leave clean
    }
  });
  await page.close();
  return { x: (x + w / 2) * SCALE, y: (y + h / 2) * SCALE };
}

const message = (page) =>
  page.evaluate(() => {
    const m = document.getElementById("message");
    return m.className === "shown" ? document.getElementById("message-text").textContent : "";
  });
const stored = (page) => page.evaluate((k) => localStorage.getItem(k), PREFS_KEY);
const hearts = async (page) => JSON.parse((await stored(page)) || "{}").CURRENT_HEART_AMOUNT;

// Brings the tab to the front, waits out the title's opening, then presses Play (it takes a heart,
// stored at once).
async function pressPlay(page, at) {
  await page.bringToFront();
  await page.waitForFunction(() => typeof window.quizFirstFrameAt === "number", { timeout: 30000 });
  const since = await page.evaluate(() => performance.now() - window.quizFirstFrameAt);
  await sleep(Math.max(0, 3800 - since));
  // A slow machine may still be in the opening at 3.8 s: pressed again while the title offers Play.
  const onTitle = () =>
    page.evaluate(() => [...document.querySelectorAll("#a11y-layer button")].some((b) => b.textContent === "Play"));
  for (let tries = 0; tries < 10; tries++) {
    await page.mouse.click(at.x, at.y);
    await sleep(1500);
    if (!(await onTitle())) return;
  }
  throw new Error("Play was not taken");
}

test("a second tab offers to take over; the first then stops, says so and never writes again", async () => {
  const server = await serve();
  const browser = await launch();
  try {
    const at = await playButton(browser, server.url);
    const a = await tab(browser);
    await a.goto(server.url);
    await waitState(a, "running");
    await pressPlay(a, at);
    assert.equal(await hearts(a), 2, "the first tab's Play took a heart");

    const b = await tab(browser);
    await b.goto(server.url);
    await waitState(b, "elsewhere");
    assert.match(await message(b), ELSEWHERE);
    assert.equal(await b.evaluate(() => window.quizFirstFrameAt), undefined, "the second tab runs no game");

    // The second takes over: it plays from the first one's progress, the first says it is elsewhere.
    await b.bringToFront();
    await b.click("#message-button");
    await waitState(b, "running");
    await waitState(a, "elsewhere");
    assert.match(await message(a), ELSEWHERE);
    await pressPlay(b, at);
    assert.equal(await hearts(b), 1, "the second tab went on from the first one's two hearts");

    // The first, stopped, writes nothing: not on a key, nor as it goes.
    const before = await stored(b);
    await a.keyboard.press("Escape");
    await a.keyboard.press("Enter");
    await a.close();
    await sleep(500);
    assert.equal(await stored(b), before);

    // A third tab takes it back the same way; the second stops.
    const c = await tab(browser);
    await c.goto(server.url);
    await waitState(c, "elsewhere");
    await c.bringToFront();
    await c.click("#message-button");
    await waitState(c, "running");
    await waitState(b, "elsewhere");
    assert.equal(await hearts(c), 1);
  } finally {
    await browser.close();
    await server.stop();
  }
});

test("a tab that cannot answer has the game taken, and stops without writing when it wakes", async () => {
  const server = await serve();
  const browser = await launch();
  try {
    const at = await playButton(browser, server.url);
    const a = await tab(browser);
    await a.goto(server.url);
    await waitState(a, "running");
    await pressPlay(a, at); // three hearts to two
    // The first tab is stuck (a long task; a frozen tab in the background alike) while another
    // opens and takes the game over.
    const cdp = await a.createCDPSession();
    const stuck = cdp.send("Runtime.evaluate", {
      expression: "{ const end = Date.now() + 9000; while (Date.now() < end); }",
    });
    const b = await tab(browser);
    await b.goto(server.url);
    await waitState(b, "elsewhere", 10000);
    await b.click("#message-button");
    await waitState(b, "running", 10000);
    await pressPlay(b, at);
    assert.equal(await hearts(b), 1);
    const before = await stored(b);

    await stuck;
    await waitState(a, "elsewhere", 10000);
    assert.ok(a.logLines.includes("[info] the game was taken by another tab"), a.logLines.join("\n"));
    await a.close();
    await sleep(500);
    assert.equal(await stored(b), before, "the woken tab wrote nothing");
  } finally {
    await browser.close();
    await server.stop();
  }
});

// Fills the origin's localStorage until not one more character fits, in the game's own page
// before its scripts run (filled from another tab, its writes could still be on their way when
// the game's page read the storage, and the game's write would fit).
function fillStorage() {
  if (sessionStorage.getItem("filled")) return;
  sessionStorage.setItem("filled", "1");
  let i = 0;
  for (let size = 1 << 20; size >= 1; size >>= 2) {
    const chunk = "x".repeat(size);
    for (;;) {
      try {
        localStorage.setItem("filler" + i++, chunk);
      } catch (e) {
        break;
      }
    }
  }
}

const devices = [
  ["storage that keeps progress", {}, null, true],
  ["storage disabled", { preferences: { profile: { default_content_setting_values: { cookies: 2 } } } }, null, false],
  [
    "storage that throws",
    {},
    () => {
      for (const name of ["getItem", "setItem", "removeItem"])
        Storage.prototype[name] = () => {
          throw new DOMException("The operation is insecure.", "SecurityError");
        };
    },
    false,
  ],
  ["storage that is full", {}, fillStorage, false],
];

for (const [name, options, prepare, kept] of devices) {
  test(`with ${name}, the game plays and its closing screen says ${kept ? "" : "not "}saved`, async () => {
    const server = await serve();
    const browser = await launch(options);
    try {
      const at = await playButton(browser, server.url);
      const page = await tab(browser);
      if (typeof prepare === "function") await page.evaluateOnNewDocument(prepare);
      // In place of the new tab's blank page: nothing before the game, so quitting leaves its
      // closing screen.
      await page.evaluate((u) => location.replace(u), server.url);
      await waitState(page, "running");
      await pressPlay(page, at);
      await page.keyboard.press("Escape"); // the back key on the title quits
      await waitState(page, "closed");
      const text = await message(page);
      if (kept) assert.equal(text, "The game is closed. Your progress is saved.");
      else assert.equal(text, "The game is closed. Your progress could not be saved on this device.");
    } finally {
      await browser.close();
      await server.stop();
    }
  });
}
