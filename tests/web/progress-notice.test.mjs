// What the page's title says about the player's progress when localStorage is disabled, full or
// holds a damaged document (on virtual time, through ?driver): the same one-line notices as the
// desktop, and a damaged document set aside under a name of its own.
import assert from "node:assert/strict";
import { test } from "node:test";
import { Driver, MAIN, PREFS_KEY } from "./game.mjs";
import { phonePage, waitState, withSiteAndBrowser } from "./harness.mjs";

const NOTICE = MAIN + "/storageNoticeText";
const NOT_SAVED = "Progress can't be saved on this device right now.";
const AFRESH = "Damaged progress was set aside; this is a fresh start.";

let server, browser;
withSiteAndBrowser((site, chromium) => ([server, browser] = [site, chromium]));

// A driver page whose localStorage behaves as `storage` says ("disabled": every call throws as
// with storage turned off; "full": writes throw as when the quota is used up; otherwise as is),
// after `seed` stored the page's documents.
async function titleWith(storage, seed = {}) {
  const page = await phonePage(browser);
  await page.goto(server.url + "icons/icon-192.png"); // the origin, with no game running
  await page.evaluate((items) => {
    localStorage.clear();
    for (const [k, v] of Object.entries(items)) localStorage.setItem(k, v);
  }, seed);
  await page.evaluateOnNewDocument((how) => {
    const fail = (name) => () => {
      throw new DOMException("refused", name);
    };
    if (how === "disabled") {
      Object.defineProperty(window, "localStorage", { get: fail("SecurityError"), configurable: true });
    } else if (how === "full") {
      Storage.prototype.setItem = fail("QuotaExceededError");
    }
  }, storage);
  await page.goto(server.url + "?driver");
  await waitState(page, "driver");
  const game = new Driver(page);
  await game.step(2.5 - 1 / 60);
  assert.equal(await game.text(NOTICE), "<hidden>", "nothing before the opening shows the title");
  await game.step(0.5 + 2 / 60);
  return { page, game };
}

test("the title says when progress can't be kept, and nothing when it can", async () => {
  for (const [storage, notice] of [
    ["as is", "<hidden>"],
    ["disabled", NOT_SAVED],
    ["full", NOT_SAVED],
  ]) {
    const { page, game } = await titleWith(storage, { [PREFS_KEY]: '{"CURRENT_STAGE_INDEX":1}' });
    assert.equal(await game.text(NOTICE), notice, storage);
    assert.equal(await game.text(MAIN + "/levelText"), storage === "disabled" ? "Level 1" : "Level 2", storage);
    // What the store says while it opens reaches the console, later words the driver's log.
    const said = [
      ...page.logLines.filter((l) => l.startsWith("[error]")),
      ...(await game.ask({ cmd: "log" })).lines.filter((l) => l.level === "error").map((l) => l.text),
    ].filter((l) => l.includes(PREFS_KEY));
    assert.equal(said.length, storage === "as is" ? 0 : 1, storage + ": the log says why, once\n" + said.join("\n"));
    await page.close();
  }
});

test("a damaged document is set aside under a name of its own and the title says so", async () => {
  const damaged = '{"CURRENT_STAGE_INDEX": 4, "CURRENT_HEART_';
  const earlier = PREFS_KEY + ".corrupt-2026-01-01T00-00-00Z";
  const { page, game } = await titleWith("as is", { [PREFS_KEY]: damaged, [earlier]: "an earlier one" });
  assert.equal(await game.text(NOTICE), AFRESH);
  assert.equal(await game.text(MAIN + "/levelText"), "Level 1");
  const stored = await page.evaluate(() => Object.fromEntries(Object.entries(localStorage)));
  const aside = Object.keys(stored).filter((k) => k.startsWith(PREFS_KEY + ".corrupt-") && k !== earlier);
  assert.equal(aside.length, 1, Object.keys(stored).join(", "));
  assert.equal(stored[aside[0]], damaged);
  assert.equal(stored[earlier], "an earlier one");
  assert.equal(JSON.parse(stored[PREFS_KEY]).CURRENT_STAGE_INDEX ?? 0, 0, "a fresh document in its place");
  await page.evaluate(() => localStorage.clear());
  await page.close();
});
