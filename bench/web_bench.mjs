// Web figures in headless Chromium on localhost, each printed with its target (run by
// bench/web_bench.sh). Exits 1 when a target is missed.
import { existsSync, readFileSync, statSync } from "node:fs";
import { brotliCompressSync, constants as zlibConstants, gzipSync } from "node:zlib";
import path from "node:path";
import { REPO, SITE, launch, phonePage, serveLogged, sleep } from "../tests/web/harness.mjs";
import { bankFigures } from "./web_bank.mjs";
import { pressFigures } from "./web_press.mjs";

const LOADS = Number(process.env.BENCH_LOADS || 10);
const IDLE_SECONDS = Number(process.env.BENCH_IDLE_SECONDS || 10);
// BENCH_ONLY=press: the press figures alone; BENCH_ONLY=start: all but them.
const ONLY = process.env.BENCH_ONLY || "";
// BENCH_QUERY is added to the page's address (raster=worker: the canvas drawn by its worker).
const QUERY = process.env.BENCH_QUERY ? "?" + process.env.BENCH_QUERY : "";
let misses = 0;
function report(name, value, unit, target, detail = "") {
  const ok = value <= target;
  if (!ok) misses++;
  console.log(`${name}: ${value.toFixed(unit === "KB" || unit === "" ? 0 : 2)} ${unit}${detail}  target <= ${target} ${unit}: ${ok ? "met" : "MISSED"}`);
}
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor((xs.length - 1) / 2)];



// The first frame, the first one with a picture (window.quizContentFrameAt) and the first one
// drawn with all its sprites (window.quizWholeFrameAt); for a cold load, what the page had received
// by that frame (its resource timings: the document and every file, as sent).
const wholeFrames = { cold: [], warm: [], idle: [] };
const contentFrames = { cold: [], warm: [], idle: [] };
const beforeWhole = { bytes: [], requests: [] };
async function firstFrame(page, kind) {
  await page.waitForFunction(() => typeof window.quizFirstFrameAt === "number" || window.quizState === "failed", {
    timeout: 30000,
    polling: 10,
  });
  const first = await page.evaluate(() => window.quizFirstFrameAt ?? NaN);
  await page
    .waitForFunction(() => typeof window.quizWholeFrameAt === "number", { timeout: 10000, polling: 10 })
    .then(async () => {
      const seen = await page.evaluate(() => {
        const whole = window.quizWholeFrameAt;
        const entries = performance.getEntriesByType("navigation").concat(performance.getEntriesByType("resource"));
        const by = entries.filter((e) => e.responseEnd <= whole);
        return {
          whole,
          content: window.quizContentFrameAt,
          bytes: by.reduce((s, e) => s + (e.transferSize || 0), 0),
          requests: by.length,
        };
      });
      wholeFrames[kind].push(seen.whole);
      if (typeof seen.content === "number") contentFrames[kind].push(seen.content);
      if (kind === "cold") {
        beforeWhole.bytes.push(seen.bytes);
        beforeWhole.requests.push(seen.requests);
      }
    })
    .catch(() => {});
  return first;
}

const server = await serveLogged(SITE);
const browser = await launch({ gpu: process.env.BENCH_GPU === "swiftshader" });
try {
  if (ONLY === "press") {
    await pressFigures(browser, server.url, report);
  } else {
  // Navigation start to the first frame: cold = a new profile's first visit (no HTTP cache, no
  // service worker); warm = a later start of the same visitor, from the offline copy.
  const cold = [];
  const warm = [];
  for (let i = 0; i < LOADS; i++) {
    const context = await browser.createBrowserContext();
    const page = await phonePage(context);
    if (i === 0) server.requests.length = 0;
    await page.goto(server.url + QUERY);
    cold.push(await firstFrame(page, "cold"));
    if (i === 0) {
      // The first visit as the server sends it, the offline copy's downloads included.
      await page.waitForFunction(
        async () => {
          const reg = await navigator.serviceWorker.getRegistration();
          return reg && reg.active && reg.active.state === "activated";
        },
        { timeout: 60000, polling: 100 },
      ).catch(() => {
        console.log("the offline copy did not take over within 60 s  MISSED");
        misses++;
      });
      await sleep(500);
      var firstVisitLog = [...server.requests];
      var firstVisit = [...new Set(server.requests.filter(([, s]) => s === 200).map(([p]) => p))];
      for (let j = 0; j < LOADS; j++) {
        await page.reload();
        warm.push(await firstFrame(page, "warm"));
      }
    }
    await context.close();
  }
  report("first frame, cold load", median(cold), "ms", 250, ` (median of ${LOADS}: ${cold.map((x) => x.toFixed(0)).join(" ")})`);
  report("first frame, warm load", median(warm), "ms", 250, ` (median of ${LOADS}: ${warm.map((x) => x.toFixed(0)).join(" ")})`);
  // The whole title comes with its first picture: the frame with every sprite within 1.2 x of the
  // first frame with content (the first frames before it may show the letterbox alone).
  for (const kind of ["cold", "warm"]) {
    if (!contentFrames[kind].length || !wholeFrames[kind].length) {
      const whole = wholeFrames[kind].length ? `${median(wholeFrames[kind]).toFixed(0)} ms` : "not reported";
      console.log(`first frame with content, ${kind} load: not reported (with every sprite: ${whole})  MISSED`);
      misses++;
      continue;
    }
    const content = median(contentFrames[kind]);
    const whole = median(wholeFrames[kind]);
    console.log(`first frame with content, ${kind} load: ${content.toFixed(2)} ms (median; no target)`);
    report(`first frame with every sprite / first frame with content, ${kind} load`, whole / content, "x", 1.2,
           ` (${whole.toFixed(0)} ms / ${content.toFixed(0)} ms, medians)`);
  }
  // What a first visit waits for, against the PixiJS page of the same title (205 KB, 33 requests).
  if (beforeWhole.bytes.length) {
    report("bytes before the whole first frame, cold load", median(beforeWhole.bytes) / 1000, "KB", 205,
           ` (median; ${median(beforeWhole.requests)} requests; as sent)`);
  }
  // No file of the first visit is sent twice (the offline copy takes the page's).
  const answers = new Map();
  for (const [p, status] of firstVisitLog) answers.set(p, (answers.get(p) || 0) + 1);
  const twice = [...answers].filter(([, n]) => n > 1).map(([p]) => p);
  report("requests of the first visit answered twice", twice.length, "", 0,
         ` (${firstVisitLog.length} requests, the offline copy's included${twice.length ? ": " + twice.join(" ") : ""})`);

  // Bytes of the first visit: each file once, as brotli, gzip or as it is where neither is smaller.
  const size = (f) => (existsSync(f) ? statSync(f).size : null);
  const files = [...new Set(firstVisit.map((url) => decodeURIComponent(url.split("?")[0]).replace(/^\//, "") || "index.html"))];
  // Text without a precompressed copy (the quiz file) serve.py compresses as it sends it, with
  // brotli at quality 5 or gzip at level 6.
  const onTheFly = new Set([".csv", ".txt", ".json", ".html", ".js", ".svg", ".webmanifest", ".css"]);
  const coded = (file, raw, suffix) => {
    const stored = size(file + suffix);
    if (stored !== null || !onTheFly.has(path.extname(file)) || !existsSync(file)) return stored ?? raw;
    const data = readFileSync(file);
    const out = suffix === ".br"
      ? brotliCompressSync(data, { params: { [zlibConstants.BROTLI_PARAM_QUALITY]: 5 } })
      : gzipSync(data, { level: 6 });
    return Math.min(out.length, raw);
  };
  const rows = files.map((rel) => {
    const file = path.join(SITE, rel);
    const raw = size(file) ?? 0;
    return { rel, raw, gz: coded(file, raw, ".gz"), br: coded(file, raw, ".br") };
  });
  rows.sort((a, b) => b.br - a.br);
  console.log("first visit, per file (bytes: as it is / gzip / brotli):");
  for (const r of rows) console.log(`  ${r.rel.padEnd(40)} ${String(r.raw).padStart(8)} ${String(r.gz).padStart(8)} ${String(r.br).padStart(8)}`);
  const bytes = (k, filter = () => true) => rows.filter(filter).reduce((s, r) => s + r[k], 0);
  const sum = (k, filter) => bytes(k, filter) / 1000;
  const noFonts = (r) => !r.rel.startsWith("assets/fonts/");
  console.log(`  ${"total".padEnd(40)} ${String(bytes("raw")).padStart(8)} ${String(bytes("gz")).padStart(8)} ${String(bytes("br")).padStart(8)}  (${rows.length} files)`);
  // Every target browser asks for brotli (Chromium does on localhost too): that is what serve.py
  // sends. gzip is what a host without brotli would send.
  report("first visit with the font subset, brotli", sum("br"), "KB", 1000, ` (gzip ${sum("gz").toFixed(0)} KB)`);
  report("first visit without the fonts, brotli", sum("br", noFonts), "KB", 400, ` (gzip ${sum("gz", noFonts).toFixed(0)} KB)`);

  // Main-thread time a frame on the idle title (after its opening), and memory.
  const context = await browser.createBrowserContext();
  const page = await phonePage(context);
  await page.goto(server.url + QUERY);
  await firstFrame(page, "idle");
  await sleep(4000);
  const cdp = await page.createCDPSession();
  await cdp.send("Performance.enable");
  const metrics = async () =>
    Object.fromEntries((await cdp.send("Performance.getMetrics")).metrics.map((m) => [m.name, m.value]));
  await page.evaluate(() => {
    window.benchFrames = 0;
    const count = () => {
      window.benchFrames++;
      requestAnimationFrame(count);
    };
    requestAnimationFrame(count);
  });
  const a = await metrics();
  await sleep(IDLE_SECONDS * 1000);
  const b = await metrics();
  const frames = await page.evaluate(() => window.benchFrames);
  const task = ((b.TaskDuration - a.TaskDuration) * 1000) / frames;
  const script = ((b.ScriptDuration - a.ScriptDuration) * 1000) / frames;
  report(
    "main thread a frame, idle title",
    task,
    "ms",
    2,
    ` (${frames} frames in ${IDLE_SECONDS} s; of it script, the game's frame and its canvas calls: ${script.toFixed(2)} ms)`,
  );
  const heap = await page.evaluate(() => (window.Module && Module.HEAP8 ? Module.HEAP8.length : NaN));
  const js = b.JSHeapUsedSize;
  report("JS + wasm heap, idle title", (heap + js) / 1048576, "MB", 8,
         ` (wasm ${(heap / 1048576).toFixed(1)} MB, JS ${(js / 1048576).toFixed(1)} MB)`);
  await context.close();
  await bankFigures(browser, server.url, LOADS, report);
  if (ONLY !== "start") await pressFigures(browser, server.url, report);
  }
} finally {
  await browser.close();
  server.stop();
}
if (misses) {
  console.log(`targets missed: ${misses}`);
  process.exit(1);
}
