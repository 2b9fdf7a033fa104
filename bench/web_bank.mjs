// The page's start with a bank-sized quiz file against the shipped one (run by bench/web_bench.sh):
// a generated file of about 49,700 quizzes (10 MB, words drawn from the shipped file so that it
// compresses as written text does), staged beside a copy of the site. Cold first frame (median of
// LOADS new profiles) and memory on the idle title once the file has come, each as a ratio.
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { SITE, phonePage, serve, sleep } from "../tests/web/harness.mjs";

const QUIZ = "assets/Data/quizzes.csv";
export const BANK_QUIZZES = 49700;

// A quiz file of `count` quizzes in the shipped file's columns, from its words, the same on every run.
export function bankFile(shipped, count = BANK_QUIZZES) {
  const lines = shipped.split(/\r\n|\n/);
  const words = [...new Set(lines.slice(1).join(" ").split(/[\s,".]+/).filter((w) => w && !/^\d+$/.test(w)))];
  let seed = 20261226;
  const next = (n) => {
    seed = (seed * 1103515245 + 12345) & 0x7fffffff;
    return seed % n;
  };
  const text = (min, spread) => {
    const out = [];
    for (let i = min + next(spread); i > 0; i--) out.push(words[next(words.length)]);
    return out.join(" ");
  };
  const out = [lines[0]];
  for (let i = 0; i < count; i++) {
    const choices = next(2) === 0;
    out.push(
      choices
        ? `${text(6, 8)}?,"${text(14, 14)}.",2,${1 + next(3)},${text(1, 2)},${text(1, 2)},${text(1, 2)}`
        : `${text(6, 8)}.,"${text(14, 14)}.",1,${1 + next(2)},,,`,
    );
  }
  return out.join("\n") + "\n";
}


// Memory the page holds: the wasm heap, the JS heap and the ArrayBuffers' bytes outside it.
async function memory(page) {
  const cdp = await page.createCDPSession();
  try {
    await cdp.send("HeapProfiler.collectGarbage");
    const usage = await cdp.send("Runtime.getHeapUsage");
    const wasm = await page.evaluate(() => (window.Module && Module.HEAP8 ? Module.HEAP8.length : 0));
    return { wasm, js: usage.usedSize, buffers: usage.backingStorageSize || 0 };
  } finally {
    await cdp.detach().catch(() => {});
  }
}

async function figures(browser, url, loads) {
  const cold = [];
  for (let i = 0; i < loads; i++) {
    const context = await browser.createBrowserContext();
    const page = await phonePage(context);
    await page.goto(url);
    await page.waitForFunction(() => typeof window.quizFirstFrameAt === "number" || window.quizState === "failed", {
      timeout: 60000,
      polling: 10,
    });
    cold.push(await page.evaluate(() => window.quizFirstFrameAt ?? NaN));
    await context.close();
  }
  const context = await browser.createBrowserContext();
  const page = await phonePage(context);
  await page.goto(url);
  // The whole file counted (a page that reads it before its first frame has it then), the opening over.
  await page.waitForFunction(() => window.quizFileState === undefined || window.quizFileState !== "streaming", {
    timeout: 60000,
    polling: 50,
  });
  await page.waitForFunction(() => typeof window.quizFirstFrameAt === "number", { timeout: 60000, polling: 50 });
  await sleep(4000);
  const mem = await memory(page);
  await context.close();
  return { cold, mem };
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor((xs.length - 1) / 2)];
const mb = (m) => (m.wasm + m.js + m.buffers) / 1048576;
const memText = (m) =>
  `wasm ${(m.wasm / 1048576).toFixed(1)} + JS ${(m.js / 1048576).toFixed(1)} + buffers ${(m.buffers / 1048576).toFixed(1)} MB`;

export async function bankFigures(browser, shippedUrl, loads, report) {
  const dir = mkdtempSync(path.join(tmpdir(), "quizgame-bank-"));
  let server;
  try {
    cpSync(SITE, dir, { recursive: true });
    const bank = bankFile(readFileSync(path.join(SITE, QUIZ), "utf8"));
    writeFileSync(path.join(dir, QUIZ), bank);
    server = await serve(dir);
    const small = await figures(browser, shippedUrl, loads);
    const large = await figures(browser, server.url, loads);
    const stages = Math.ceil(BANK_QUIZZES / 5);
    console.log(`bank-sized quiz file: ${BANK_QUIZZES} quizzes, ${stages} stages, ${(bank.length / 1e6).toFixed(1)} MB`);
    const [a, b] = [median(small.cold), median(large.cold)];
    report("first frame, cold load, bank file / shipped file", b / a, "x", 1.2,
           ` (${b.toFixed(0)} ms / ${a.toFixed(0)} ms, medians of ${loads}: ${large.cold.map((x) => x.toFixed(0)).join(" ")})`);
    report("JS + wasm heap and buffers, idle title, bank file / shipped file", mb(large.mem) / mb(small.mem), "x", 1.2,
           ` (${mb(large.mem).toFixed(1)} MB: ${memText(large.mem)}; shipped ${mb(small.mem).toFixed(1)} MB: ${memText(small.mem)})`);
  } finally {
    await server?.stop();
    rmSync(dir, { recursive: true, force: true });
  }
}
