// The quiz file on the host: replaced without a rebuild it reaches a returning player, and a host
// that cannot send it (an error, a missing file) leaves the player the offline copy's quizzes.
import assert from "node:assert/strict";
import { cpSync, existsSync, mkdtempSync, readFileSync, rmSync, utimesSync, writeFileSync } from "node:fs";
import { brotliCompressSync, gzipSync } from "node:zlib";
import { tmpdir } from "node:os";
import path from "node:path";
import { test } from "node:test";
import { Driver, MAIN, stage } from "./game.mjs";
import { plainHost } from "./host.mjs";
import { SITE, launch, phonePage, serve, waitState } from "./harness.mjs";

const QUIZ = "assets/Data/quizzes.csv";

function copySite() {
  const dir = mkdtempSync(path.join(tmpdir(), "quizgame-site-"));
  cpSync(SITE, dir, { recursive: true });
  return dir;
}

// The first quiz's question as the title's Play shows it, in a fresh ?driver page.
async function firstQuestion(page, url) {
  await page.goto(url + "?driver");
  await waitState(page, "driver");
  const game = new Driver(page);
  await game.step(3.0 + 2 / 60);
  if (!(await game.click(MAIN + "/playButtonObject"))) return null;
  await game.step(5.3);
  const quiz = (await game.nodes()).find((n) => n.shown && n.path.endsWith("/quizArea/quizText"));
  return quiz ? quiz.text : null;
}

// Waits until the page's worker is active and has the quiz file cached.
async function offlineCopy(page) {
  await page.waitForFunction(
    async (file) => {
      const reg = await navigator.serviceWorker.getRegistration();
      if (!reg || !reg.active || reg.active.state !== "activated" || reg.installing || reg.waiting) return false;
      return !!(await caches.match(new URL(file, location.href)));
    },
    { timeout: 60000, polling: 200 },
    QUIZ,
  );
}

test("the staged site has no compressed copy of the quiz file", () => {
  assert.ok(existsSync(path.join(SITE, QUIZ)));
  for (const suffix of [".br", ".gz"]) assert.equal(existsSync(path.join(SITE, QUIZ + suffix)), false, suffix);
});

test("a quiz file replaced on the host reaches a returning player, past compressed copies left from before", async () => {
  const site = copySite();
  const csv = path.join(site, QUIZ);
  // As an earlier staging left them: compressed copies of the file as it was.
  const original = readFileSync(csv);
  writeFileSync(csv + ".br", brotliCompressSync(original));
  writeFileSync(csv + ".gz", gzipSync(original));
  const server = await serve(site);
  const browser = await launch();
  try {
    const page = await phonePage(browser);
    assert.equal(await firstQuestion(page, server.url), stage(0)[0].question);
    await offlineCopy(page);

    const edited = "Edited on the host: the Moon is a star.";
    writeFileSync(csv, original.toString("utf8").replace(stage(0)[0].question, edited));
    const later = new Date(Date.now() + 2000);
    utimesSync(csv, later, later);
    assert.equal(await firstQuestion(page, server.url), edited);
  } finally {
    await browser.close();
    await server.stop();
    rmSync(site, { recursive: true, force: true });
  }
});

const failures = [
  ["a 404", { status: 404, body: "not found\n" }],
  ["a 500", { status: 500, body: "internal error\n" }],
];

for (const [name, failure] of failures) {
  test(`a host answering the quiz file with ${name} leaves a returning player the offline copy`, async () => {
    const site = copySite();
    let broken = false;
    const host = await plainHost(site, { answer: (rel) => (broken && rel === QUIZ ? failure : null) });
    const browser = await launch();
    try {
      const page = await phonePage(browser);
      await page.goto(host.url);
      await waitState(page, "running");
      await offlineCopy(page);
      broken = true;
      page.logLines.length = 0;
      assert.equal(await firstQuestion(page, host.url), stage(0)[0].question);
      const text = await page.evaluate(async (f) => (await fetch(f)).text(), QUIZ);
      assert.ok(text.startsWith("question,"), text.slice(0, 80));
    } finally {
      await browser.close();
      await host.stop();
      rmSync(site, { recursive: true, force: true });
    }
  });
}

test("a host answering the quiz file with its index page hands that page on, and keeps the offline copy", async () => {
  const site = copySite();
  let mode = "file";
  const index = readFileSync(path.join(site, "index.html"));
  const host = await plainHost(site, {
    answer: (rel) => {
      if (rel !== QUIZ || mode === "file") return null;
      return mode === "index" ? { status: 200, body: index, type: "text/html; charset=utf-8" } : { status: 404 };
    },
  });
  const browser = await launch();
  try {
    const page = await phonePage(browser);
    await page.goto(host.url);
    await waitState(page, "running");
    await offlineCopy(page);
    await page.reload();
    await waitState(page, "running");
    mode = "index";
    const got = await page.evaluate(async (f) => {
      const r = await fetch(f);
      return { status: r.status, type: r.headers.get("content-type"), text: await r.text() };
    }, QUIZ);
    assert.equal(got.status, 200);
    assert.match(got.type, /^text\/html/);
    assert.ok(got.text.startsWith("<!DOCTYPE html>"), "the reader gets the page as it came");
    // The page was not taken for the quiz file: with the file missing, the offline copy still plays.
    mode = "missing";
    assert.equal(await firstQuestion(page, host.url), stage(0)[0].question);
  } finally {
    await browser.close();
    await host.stop();
    rmSync(site, { recursive: true, force: true });
  }
});
