// The game's title beside the same title built with Phaser 3, with PixiJS and on a bare canvas
// (bench/anchors/), in one browser, one page after the other, each served by tools/web/serve.py
// as the game is. Prints each figure side by side with the game's ratio to each page:
//   - navigation start to the first frame with the picture, cold (a new profile each, median of
//     BENCH_ANCHOR_LOADS) and warm (reloads of the same visitor)
//   - bytes (as sent) and requests of the first visit, and of them those before the whole first frame
//   - main-thread time a frame of the idle title at 1x and 4x CPU throttling (DevTools metrics)
//   - JS + wasm heap of the idle title
// BENCH_GPU=swiftshader runs Chromium with its GPU paths on an emulated GPU (--use-angle=swiftshader)
// instead of --disable-gpu. Run by bench/web_bench.sh, or alone:
//   WEB_SITE_DIR=build-web/site ANCHORS_DIR=build-web/anchors node bench/web_anchors.mjs
import { existsSync, mkdtempSync, readFileSync, rmSync, statSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import path from "node:path";
import { REPO, SITE, phonePage, serveLogged, sleep } from "../tests/web/harness.mjs";

const require = createRequire(path.join(REPO, "tests/web/package.json"));
const puppeteer = require("puppeteer-core");
const ANCHORS = path.resolve(process.env.ANCHORS_DIR || path.join(REPO, "build-web/anchors"));
const LOADS = Number(process.env.BENCH_ANCHOR_LOADS || 7);
const IDLE_SECONDS = Number(process.env.BENCH_IDLE_SECONDS || 5);
const GPU = process.env.BENCH_GPU || "";
const PAGES = [
  { name: "this game", dir: path.resolve(SITE), game: true },
  { name: "Phaser 3", dir: path.join(ANCHORS, "phaser") },
  { name: "PixiJS", dir: path.join(ANCHORS, "pixi") },
  { name: "bare canvas", dir: path.join(ANCHORS, "canvas") },
];
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor((xs.length - 1) / 2)];


async function launch() {
  const profile = mkdtempSync(path.join(tmpdir(), "quizgame-anchors-"));
  const gpu = GPU === "swiftshader"
    ? ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--enable-gpu-rasterization", "--ignore-gpu-blocklist"]
    : ["--disable-gpu", "--enable-unsafe-swiftshader"]; // WebGL on SwiftShader, the 2D canvas in software
  const args = ["--headless=new", ...gpu, "--no-first-run", "--no-default-browser-check",
    "--disable-background-networking", "--disable-component-update", "--disable-sync", "--disable-quic",
    "--disable-features=Translate,MediaRouter,OptimizationHints", `--user-data-dir=${profile}`];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium", headless: true, args,
    ignoreDefaultArgs: ["--headless"], defaultViewport: null, protocolTimeout: 120000,
  });
  const keepAlive = setInterval(() => {}, 1000);
  return { browser, close: async () => { clearInterval(keepAlive); await browser.close().catch(() => {}); rmSync(profile, { recursive: true, force: true }); } };
}


// The first frame with the picture, and what the page had received by the frame with all of it.
async function frame(page) {
  await page.waitForFunction(() => typeof window.quizWholeFrameAt === "number" || window.quizState === "failed",
    { timeout: 30000, polling: 10 });
  return page.evaluate(() => {
    const whole = window.quizWholeFrameAt;
    const entries = performance.getEntriesByType("navigation").concat(performance.getEntriesByType("resource"));
    const by = entries.filter((e) => e.responseEnd <= whole);
    return { content: window.quizContentFrameAt ?? whole, whole,
      bytes: by.reduce((s, e) => s + (e.encodedBodySize || 0), 0), requests: by.length };
  });
}

// Bytes of the files a visit took, each as serve.py sends it (its brotli copy where there is one).
function sentBytes(dir, log) {
  let total = 0;
  for (const url of new Set(log.filter(([, s]) => s === 200).map(([p]) => p))) {
    const rel = decodeURIComponent(url.split("?")[0]).replace(/^\//, "") || "index.html";
    const file = path.join(dir, rel);
    const br = file + ".br";
    if (existsSync(br)) total += statSync(br).size;
    else if (existsSync(file)) total += statSync(file).size;
  }
  return total;
}

async function measure(browser, anchor) {
  const server = await serveLogged(anchor.dir);
  const r = { cold: [], warm: [], beforeBytes: [], beforeRequests: [] };
  try {
    for (let i = 0; i < LOADS; i++) {
      const context = await browser.createBrowserContext();
      const page = await phonePage(context);
      if (i === 0) server.requests.length = 0;
      await page.goto(server.url);
      const f = await frame(page);
      r.cold.push(f.content);
      r.beforeBytes.push(f.bytes);
      r.beforeRequests.push(f.requests);
      if (i === 0) {
        // The whole first visit: the offline copy's install too, where the page has one.
        if (anchor.game) {
          await page.waitForFunction(async () => {
            const reg = await navigator.serviceWorker.getRegistration();
            return reg && reg.active && reg.active.state === "activated";
          }, { timeout: 60000, polling: 100 }).catch(() => {});
        }
        await sleep(2000);
        r.visitRequests = server.requests.length;
        r.visitBytes = sentBytes(anchor.dir, server.requests);
        const answers = new Map();
        for (const [p] of server.requests) answers.set(p, (answers.get(p) || 0) + 1);
        r.twice = [...answers.values()].filter((n) => n > 1).length;
        for (let j = 0; j < LOADS; j++) {
          await page.reload();
          r.warm.push((await frame(page)).content);
        }
      }
      await context.close();
    }
    // The idle title after its opening: main-thread time a frame at 1x and 4x, then the heap.
    const context = await browser.createBrowserContext();
    const page = await phonePage(context);
    await page.goto(server.url);
    await frame(page);
    await sleep(4000);
    const cdp = await page.createCDPSession();
    await cdp.send("Performance.enable");
    const metrics = async () => Object.fromEntries((await cdp.send("Performance.getMetrics")).metrics.map((m) => [m.name, m.value]));
    await page.evaluate(() => {
      window.benchFrames = 0;
      const count = () => { window.benchFrames++; requestAnimationFrame(count); };
      requestAnimationFrame(count);
    });
    for (const rate of [1, 4]) {
      await cdp.send("Emulation.setCPUThrottlingRate", { rate });
      await sleep(500);
      const f0 = await page.evaluate(() => window.benchFrames);
      const a = await metrics();
      await sleep(IDLE_SECONDS * 1000);
      const b = await metrics();
      const frames = (await page.evaluate(() => window.benchFrames)) - f0;
      r[`task${rate}`] = ((b.TaskDuration - a.TaskDuration) * 1000) / Math.max(1, frames);
      r[`fps${rate}`] = frames / IDLE_SECONDS;
    }
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
    const m = await metrics();
    const wasm = await page.evaluate(() => (window.Module && Module.HEAP8 ? Module.HEAP8.length : 0));
    r.heap = (m.JSHeapUsedSize + wasm) / 1048576;
    r.renderer = await page.evaluate(() => window.anchorRenderer || "");
    await context.close();
  } finally {
    server.stop();
  }
  return r;
}

const { browser, close } = await launch();
const results = [];
try {
  for (const anchor of PAGES) {
    if (!existsSync(path.join(anchor.dir, "index.html"))) {
      console.log(`web_anchors: ${anchor.dir} is not built (bench/web_bench.sh builds the pages)`);
      process.exit(1);
    }
    results.push(await measure(browser, anchor));
  }
} finally {
  await close();
}

const ms = (x) => `${x.toFixed(0)} ms`;
const rows = [
  ["first frame with the picture, cold (median)", (r) => median(r.cold), ms],
  ["the same, warm (median)", (r) => median(r.warm), ms],
  ["bytes before the whole first frame (as sent)", (r) => median(r.beforeBytes) / 1000, (x, r) => `${x.toFixed(0)} KB (${median(r.beforeRequests)})`],
  ["bytes of the first visit (as sent), requests", (r) => r.visitBytes / 1000, (x, r) => `${x.toFixed(0)} KB (${r.visitRequests})`],
  ["requests of the first visit answered twice", (r) => r.twice, (x) => `${x}`],
  ["main thread a frame, idle, 1x", (r) => r.task1, (x, r) => `${x.toFixed(2)} ms (${r.fps1.toFixed(0)} fps)`],
  ["main thread a frame, idle, 4x", (r) => r.task4, (x, r) => `${x.toFixed(2)} ms (${r.fps4.toFixed(0)} fps)`],
  ["JS + wasm heap, idle", (r) => r.heap, (x) => `${x.toFixed(1)} MB`],
];
console.log(`\nthe same title, one run (${GPU === "swiftshader" ? "GPU paths on SwiftShader" : "no GPU: the 2D canvas in software, WebGL on SwiftShader"}; ${LOADS} loads; renderers: ${PAGES.slice(1).map((p, i) => `${p.name} ${results[i + 1].renderer}`).join(", ")})`);
console.log(`| measure | ${PAGES.map((p) => p.name).join(" | ")} | game / ${PAGES.slice(1).map((p) => p.name).join(", ")} |`);
console.log(`|---|${PAGES.map(() => "---").join("|")}|---|`);
for (const [label, value, show] of rows) {
  const v = results.map(value);
  const ratios = v.slice(1).map((x) => (x > 0 ? `${(v[0] / x).toFixed(2)}` : "-")).join(" / ");
  console.log(`| ${label} | ${v.map((x, i) => show(x, results[i])).join(" | ")} | ${ratios} |`);
}
console.log(`cold loads: ${PAGES.map((p, i) => `${p.name} ${results[i].cold.map((x) => x.toFixed(0)).join(" ")}`).join("; ")}`);
