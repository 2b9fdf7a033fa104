// The clips in the page: the game finds each one it plays on the site (none is logged as missing
// while it plays), and one the host lacks is said once by the page's sound loader.
import assert from "node:assert/strict";
import { cpSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { test } from "node:test";
import { SITE, launch, phonePage, serve, sleep, waitFirstFrame, waitState } from "./harness.mjs";

async function title(site) {
  const server = await serve(site);
  const browser = await launch();
  try {
    const page = await phonePage(browser);
    await page.goto(server.url);
    await waitState(page, "running");
    await waitFirstFrame(page);
    await page.waitForFunction(() => typeof window.quizWholeFrameAt === "number", { timeout: 30000 });
    await sleep(4000); // the title's opening and its clips (the music, a popup's sound)
    return page.logLines;
  } finally {
    await browser.close();
    await server.stop();
  }
}

test("no clip the game plays is logged as missing", async () => {
  const lines = await title(SITE);
  assert.deepEqual(lines.filter((l) => /sound clip/.test(l)), []);
});

test("a clip the host lacks is said once, by the page", async () => {
  const site = mkdtempSync(path.join(tmpdir(), "quizgame-site-"));
  cpSync(SITE, site, { recursive: true });
  rmSync(path.join(site, "assets/sounds/bgm_loop.ogg"));
  try {
    const said = (await title(site)).filter((l) => /sound clip/.test(l));
    assert.equal(said.length, 1, said.join("\n"));
    assert.match(said[0], /^\[error\] sound clip assets\/sounds\/bgm_loop\.ogg cannot be played/);
  } finally {
    rmSync(site, { recursive: true, force: true });
  }
});
