// A site with pieces missing on the host: the page says so plainly or the game plays on, as the
// desktop does with the same faults.
import assert from "node:assert/strict";
import { cpSync, mkdtempSync, readdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { test } from "node:test";
import { Driver, HEART, MAIN, frames, sampled } from "./game.mjs";
import { SITE, launch, phonePage, serve, waitState } from "./harness.mjs";

// A copy of the site without `files` (each with its precompressed copies).
async function siteWithout(files, run) {
  const dir = mkdtempSync(path.join(tmpdir(), "quizgame-site-"));
  cpSync(SITE, dir, { recursive: true });
  for (const f of readdirSync(dir, { recursive: true }))
    if (files.some((gone) => f === gone || f === gone + ".br" || f === gone + ".gz")) rmSync(path.join(dir, f));
  const server = await serve(dir);
  const browser = await launch();
  try {
    await run(server, await phonePage(browser));
  } finally {
    await browser.close();
    await server.stop();
    rmSync(dir, { recursive: true, force: true });
  }
}

test("a .wasm that cannot be fetched leaves a plain message, not a blank page", async () => {
  await siteWithout(["quizgame.wasm"], async (server, page) => {
    await page.goto(server.url);
    await waitState(page, "failed");
    const message = await page.evaluate(() => {
      const m = document.getElementById("message");
      return m && getComputedStyle(m).display !== "none" ? m.innerText : "";
    });
    assert.match(message, /could not be loaded/);
  });
});

test("a missing quiz file, sprite and font leave a playable title that says why", async () => {
  // The title's own sprites come inside the page: the missing one is the settings panel's.
  const gone = ["assets/Data/quizzes.csv", "assets/sprites/icon_music.svg", "assets/fonts/NanumGothicBold.woff2"];
  await siteWithout(gone, async (server, page) => {
    await page.goto(server.url + "?driver");
    await waitState(page, "driver");
    const game = new Driver(page);
    await game.step(3.0 + 2 / 60);
    assert.equal(await game.isShown(MAIN + "/playButtonObject"), false);
    assert.match(await game.text(MAIN + "/loadFailedTextObject/text"), /could not be loaded/);
    assert.equal(await game.click(MAIN + "/settingsButton"), true);
    await game.step(1.0);
    assert.equal(await game.isShown(MAIN + "/settingsPopupController"), true);
    assert.equal(await game.text(HEART), "3");
    const shot = await game.ask({ cmd: "screenshot", file: "title.png" });
    assert.ok(shot.png.length > 1000, "the title still draws");
    // The driver keeps the game's log: each fault said once.
    const lines = (await game.ask({ cmd: "log" })).lines.filter((l) => l.level === "error").map((l) => l.text);
    assert.ok(lines.some((l) => /quizzes could not be loaded/.test(l)), lines.join("\n"));
    assert.equal(lines.filter((l) => l.includes("icon_music")).length, 1, lines.join("\n"));
    // The page says which font it went without; the browser's own font stands in.
    const font = page.logLines.filter((l) => l.startsWith("[error]") && l.includes("NanumGothicBold"));
    assert.equal(font.length, 1, page.logLines.join("\n"));
  });
});

test("without the canvas's worker script the page draws the canvas itself, and the log says why", async () => {
  await siteWithout(["raster.js"], async (server, page) => {
    await page.goto(server.url + "?driver&raster=worker");
    await waitState(page, "driver");
    const game = new Driver(page);
    await game.step(3.0 + 2 / 60);
    await frames(page);
    assert.equal(await page.evaluate(() => Module.quizCanvas.drawnOffPage()), false);
    const errors = page.logLines.filter((l) => l.startsWith("[error]"));
    assert.ok(errors.some((l) => l.includes("the canvas's worker failed")), errors.join("\n"));
    // The title as drawn: the Play button's pink where it stands.
    const [w, h] = await page.evaluate(() => Module.quizCanvas.size());
    const pink = (await sampled(page)).filter((v, i, all) => i % 3 === 0 && v > 200 && all[i + 1] < 140 && all[i + 2] > 100);
    assert.ok(pink.length > 200, `the title is drawn on the ${w}x${h} canvas (${pink.length} pink samples)`);
  });
});
