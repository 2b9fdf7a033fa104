// The offline copy: a start with no network after a first visit, a new deployment taken whole, and
// the quiz file replaced on the host without a rebuild.
import assert from "node:assert/strict";
import { createHash } from "node:crypto";
import { appendFileSync, cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { test } from "node:test";
import { SITE, drive, launch, phonePage, serve, waitFirstFrame, waitState } from "./harness.mjs";

// A private copy of the site that a test may redeploy.
function copySite() {
  const dir = mkdtempSync(path.join(tmpdir(), "quizgame-site-"));
  cpSync(SITE, dir, { recursive: true });
  return dir;
}

const cacheName = (site) =>
  "quizgame-" + readFileSync(path.join(site, "sw.js"), "utf8").match(/const VERSION = "([0-9a-f]+)"/)[1];

// Waits until the page's service worker is active and its deployment's cache is the only one.
async function waitOfflineCopy(page, name) {
  const state = () =>
    page.evaluate(async () => {
      const reg = await navigator.serviceWorker.getRegistration();
      const workers = reg && [reg.installing, reg.waiting, reg.active].map((w) => w && w.state);
      return JSON.stringify({ workers, caches: await caches.keys() });
    });
  await page
    .waitForFunction(
    async (wanted) => {
      const reg = await navigator.serviceWorker.getRegistration();
      if (!reg || !reg.active || reg.installing || reg.waiting || reg.active.state !== "activated") return false;
      const keys = (await caches.keys()).filter((k) => k !== "quizgame-pages");
      return keys.length === 1 && keys[0] === wanted;
    },
      { timeout: 60000, polling: 200 },
      name,
    )
    .catch(async (e) => {
      throw new Error(`no offline copy ${name}: ${await state()}`, { cause: e });
    });
}

const errors = (page) => page.logLines.filter((l) => l.startsWith("[error]") || l.startsWith("[pageerror]"));

test("after a first visit, a reload with the network gone starts the game", async () => {
  const server = await serve();
  const browser = await launch();
  try {
    const page = await phonePage(browser);
    await page.goto(server.url);
    await waitState(page, "running");
    await waitOfflineCopy(page, cacheName(SITE));

    await page.setOfflineMode(true);
    await server.stop();
    page.logLines.length = 0;
    await page.reload();
    await waitState(page, "running");
    await waitFirstFrame(page);
    assert.deepEqual(errors(page), []);

    // The quiz file comes from the copy too: the title's Play leads to the first quiz.
    await page.goto(server.url + "?driver");
    await waitState(page, "driver");
    await drive(page, { cmd: "step", seconds: 3.0 + 1 / 60 + 1 / 60 });
    const play = (await drive(page, { cmd: "tree" })).nodes.find((n) => n.path === "/Main Canvas/playButtonObject");
    assert.equal((await drive(page, { cmd: "click", id: play.id })).clicked, true);
    await drive(page, { cmd: "step", seconds: 5.3 });
    const quiz = (await drive(page, { cmd: "tree" })).nodes.find(
      (n) => n.shown && n.path.endsWith("/quizPanelController/quizArea/quizText"),
    );
    assert.ok(quiz && quiz.text.length > 0, "a quiz is shown");
    assert.deepEqual(errors(page), []);

    // Only the page's own address is answered with the page; another file is that file.
    const manifest = await page.goto(server.url + "manifest.webmanifest");
    assert.equal(JSON.parse(await manifest.text()).display, "standalone");
  } finally {
    await browser.close();
    await server.stop();
  }
});

test("a new deployment replaces the old files as a whole; the quiz file is the host's newest", async () => {
  const site = copySite();
  const server = await serve(site);
  const browser = await launch();
  try {
    const page = await phonePage(browser);
    // The driver's page: it draws only when asked, which leaves the main thread free for the update
    // check (headless Chromium's software canvas leaves it little while the game draws every frame).
    await page.goto(server.url + "?driver");
    await waitState(page, "driver");
    await waitOfflineCopy(page, cacheName(site));
    const wasmSize = () => page.evaluate(async () => (await (await fetch("quizgame.wasm")).arrayBuffer()).byteLength);
    const oldWasm = await wasmSize();

    await page.reload(); // now the worker serves this page: deployment 1
    await waitState(page, "driver");

    // Deployment 2: another .js, .wasm and stamp. The .wasm gains a custom section (still valid).
    for (const f of readdirSync(site, { recursive: true }))
      if (/^(quizgame\.(js|wasm)|sw\.js)\.(br|gz)$/.test(f)) rmSync(path.join(site, f));
    // The stamp and the files' hashes follow, as staging writes them.
    const hash = (f) => createHash("sha256").update(readFileSync(path.join(site, f))).digest("hex").slice(0, 16);
    let sw = readFileSync(path.join(site, "sw.js"), "utf8");
    const before = [hash("quizgame.js"), hash("quizgame.wasm")];
    appendFileSync(path.join(site, "quizgame.js"), "\n;window.quizDeployment = 2;\n");
    appendFileSync(path.join(site, "quizgame.wasm"), Buffer.from([0, 4, 2, 0x64, 0x32, 0x78]));
    sw = sw.replace(before[0], hash("quizgame.js")).replace(before[1], hash("quizgame.wasm"));
    writeFileSync(path.join(site, "sw.js"), sw.replace(/const VERSION = "([0-9a-f]+)"/, 'const VERSION = "d2$1"'));

    // It arrives beside deployment 1 ...
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
    await page.waitForFunction(
      async (wanted) => {
        const reg = await navigator.serviceWorker.getRegistration();
        return !reg.installing && !reg.waiting && (await caches.keys()).includes(wanted);
      },
      { timeout: 60000, polling: 200 },
      cacheName(site),
    );
    // ... while the running page keeps deployment 1 whole.
    assert.equal(await page.evaluate(() => window.quizDeployment), undefined);
    assert.equal(await wasmSize(), oldWasm, "the running page keeps its own .wasm");

    // ... and the start after it runs deployment 2 whole; deployment 1's cache is gone.
    await page.reload();
    await waitState(page, "driver");
    assert.equal(await page.evaluate(() => window.quizDeployment), 2);
    assert.equal(await wasmSize(), oldWasm + 6);
    await waitOfflineCopy(page, cacheName(site));

    // The quiz file is taken from the host first, and its newest copy serves offline.
    const csv = path.join(site, "assets/Data/quizzes.csv");
    rmSync(csv + ".br", { force: true });
    rmSync(csv + ".gz", { force: true });
    writeFileSync(csv, readFileSync(csv, "utf8").replace(/^([^\n]*\n[^,]*)/, "$1 (edited)"));
    const quizText = () => page.evaluate(async () => (await (await fetch("assets/Data/quizzes.csv")).text()));
    assert.match(await quizText(), /\(edited\)/);
    await page.setOfflineMode(true);
    await server.stop();
    assert.match(await quizText(), /\(edited\)/);
  } finally {
    await browser.close();
    await server.stop();
    rmSync(site, { recursive: true, force: true });
  }
});
