// A new deployment on the host, re-staged as a release makes it, with serve.py and with a plain
// static server: the offline copy after the update holds every file of the new deployment, and a
// start with no network plays it.
import assert from "node:assert/strict";
import { cpSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { test } from "node:test";
import { Driver, MAIN } from "./game.mjs";
import { plainHost, restage } from "./host.mjs";
import { SITE, launch, phonePage, serve, sleep, waitFirstFrame, waitState } from "./harness.mjs";

// What the site's service worker caches for a browser that plays Ogg Vorbis, as site paths.
function listed(site) {
  const sw = readFileSync(path.join(site, "sw.js"), "utf8");
  const core = JSON.parse(sw.match(/const CORE = (\[[^\]]*\])/)[1]);
  const sounds = JSON.parse(sw.match(/const SOUNDS = (\{[\s\S]*?\});/)[1]);
  return {
    name: "quizgame-" + sw.match(/const VERSION = "([0-9a-f]+)"/)[1],
    files: [...core.map((f) => (f === "./" ? "" : f)), ...sounds.ogg].sort(),
  };
}

// The page's offline caches: name -> site paths it holds.
const cached = (page) =>
  page.evaluate(async () => {
    const out = {};
    const base = new URL(".", location.href).href;
    for (const name of await caches.keys()) {
      if (name === "quizgame-pages") continue;
      const keys = await (await caches.open(name)).keys();
      out[name] = keys.map((r) => r.url.slice(base.length)).sort();
    }
    return out;
  });

// Waits until the registration has settled on one active worker with nothing installing or waiting.
async function settled(page) {
  await page.waitForFunction(
    async () => {
      const reg = await navigator.serviceWorker.getRegistration();
      return !!reg && !!reg.active && reg.active.state === "activated" && !reg.installing && !reg.waiting;
    },
    { timeout: 60000, polling: 200 },
  );
}

const hosts = [
  ["tools/web/serve.py", (site) => serve(site)],
  ["a plain static server", (site) => plainHost(site)],
];

for (const [hostName, start] of hosts) {
  test(`a re-staged site on ${hostName}: the updated offline copy is whole and starts offline`, async () => {
    const site = mkdtempSync(path.join(tmpdir(), "quizgame-site-"));
    cpSync(SITE, site, { recursive: true });
    const host = await start(site);
    const browser = await launch();
    try {
      const page = await phonePage(browser);
      const first = listed(site);
      await page.goto(host.url + "?driver");
      await waitState(page, "driver");
      await settled(page);
      await page.reload(); // the worker serves this page: deployment 1
      await waitState(page, "driver");
      assert.deepEqual((await cached(page))[first.name], first.files);
      // Its own look for a new deployment done, so the host is not re-staged under it.
      await page.waitForFunction(() => window.quizWorkerAsked === true, { timeout: 60000, polling: 200 });

      restage(site, "\n;window.quizDeployment = 2;\n");
      const second = listed(site);
      assert.notEqual(second.name, first.name);
      // The reload that finds the new deployment: the old worker still serves it while the new one
      // installs and takes over; each tidies what it may in the seconds after.
      await page.reload();
      await waitState(page, "driver");
      await page.waitForFunction(
        async (wanted) => (await caches.keys()).includes(wanted),
        { timeout: 60000, polling: 200 },
        second.name,
      );
      await settled(page);
      await sleep(4000);
      assert.deepEqual((await cached(page))[second.name], second.files, "the new copy holds every file");

      // The start after it runs deployment 2; deployment 1's copy goes once no page uses it.
      await page.reload();
      await waitState(page, "driver");
      assert.equal(await page.evaluate(() => window.quizDeployment), 2);
      await page.waitForFunction(
        async (wanted) => {
          const keys = (await caches.keys()).filter((k) => k !== "quizgame-pages");
          return keys.length === 1 && keys[0] === wanted;
        },
        { timeout: 20000, polling: 200 },
        second.name,
      );
      assert.deepEqual(await cached(page), { [second.name]: second.files });

      // With the network gone, the game starts from the new copy and plays.
      await page.setOfflineMode(true);
      await host.stop();
      page.logLines.length = 0;
      await page.goto(host.url);
      await waitState(page, "running");
      await waitFirstFrame(page);
      assert.equal(await page.evaluate(() => window.quizDeployment), 2);
      await page.goto(host.url + "?driver");
      await waitState(page, "driver");
      const game = new Driver(page);
      await game.step(3.0 + 2 / 60);
      assert.equal(await game.click(MAIN + "/playButtonObject"), true);
      await game.step(5.3);
      const quiz = (await game.nodes()).find((n) => n.shown && n.path.endsWith("/quizArea/quizText"));
      assert.ok(quiz && quiz.text.length > 0, "a quiz is shown");
      const errors = page.logLines.filter((l) => l.startsWith("[error]") || l.startsWith("[pageerror]"));
      assert.deepEqual(errors, []);
    } finally {
      await browser.close();
      await host.stop().catch(() => {});
      rmSync(site, { recursive: true, force: true });
    }
  });
}
