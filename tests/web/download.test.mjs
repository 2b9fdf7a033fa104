// The quiz file on a slow host: the title comes before the file has, its count grows as the file
// comes, Play waits for its stage with a spinner, and a download that breaks off is said plainly.
import assert from "node:assert/strict";
import { readFileSync, writeFileSync } from "node:fs";
import path from "node:path";
import { test } from "node:test";
import { plainHost } from "./host.mjs";
import { SITE, launch, phonePage, peek, sleep, waitPeek } from "./harness.mjs";

const QUIZ = "assets/Data/quizzes.csv";
const lines = readFileSync(path.join(SITE, QUIZ), "utf8").split("\n");
const upTo = (n) => lines.slice(0, n).join("\n") + "\n"; // the header and n - 1 quizzes

// The site with the quiz file's first answer sent by the test: `send(res)` writes it.
async function slowHost(send, run) {
  let held = false;
  const host = await plainHost(SITE, {
    answer: (rel) => {
      if (rel !== QUIZ || held) return null;
      held = true; // later asks (the offline copy's) get the file at once
      return { status: 200, type: "text/csv; charset=utf-8", write: send };
    },
  });
  return browse(host, run);
}

// A phone page's browser on `host`, both stopped after `run`.
async function browse(host, run) {
  const browser = await launch();
  try {
    await run(host, await phonePage(browser));
  } finally {
    await browser.close();
    await host.stop();
  }
}

const layerText = (page) => peek(page, "(document.getElementById('a11y-layer') || {}).textContent || ''");

test("the title comes before the quiz file; Play waits for its stage with a spinner until its bytes come", async () => {
  let res;
  await slowHost(
    (r) => {
      res = r;
      res.write(upTo(4)); // three quizzes of stage 1
    },
    async (host, page) => {
      await page.goto(host.url);
      await waitPeek(page, "typeof window.quizFirstFrameAt === 'number'");
      assert.equal(await peek(page, "window.quizFileState"), "streaming");
      assert.equal(await peek(page, "window.quizFileStages"), 0);
      await sleep(3800); // the opening
      assert.match(await layerText(page), /Play/, "Play stands while the file comes");
      await page.evaluate(() => [...document.querySelectorAll("#a11y-layer button")].find((b) => /^Play$/.test(b.textContent)).click());
      await sleep(3200); // the heart (1.9 s), the cover (0.4 s) and the spinner's delay
      assert.ok(page.logLines.some((l) => /Stage 1 waits for its quizzes/.test(l)), page.logLines.join("\n"));
      const shot = await page.screenshot({ type: "png" });
      writeFileSync(path.join(process.env.QUIZ_SHOTS || "/tmp", "download-spinner.png"), shot);
      // The spinner is the game's own: pink in the middle of the backdrop.
      const pink = await page.evaluate(async () => {
        const [w, h] = Module.quizCanvas.size();
        const d = (await Module.quizCanvas.pixels(w / 2 - w * 0.08, h / 2 - w * 0.08, w * 0.16, w * 0.16)).data;
        let n = 0;
        for (let i = 0; i < d.length; i += 4) if (d[i] > 200 && d[i + 1] < 120 && d[i + 2] > 110 && d[i + 2] < 190) n++;
        return n;
      });
      assert.ok(pink > 50, `the spinner shows (${pink} pink pixels)`);

      // Stage 1 whole and stage 2 begun: the count grows and the stage starts.
      res.write(lines.slice(4, 7).join("\n") + "\n");
      await waitPeek(page, "window.quizFileStages >= 1", 10000);
      await sleep(4000); // the level box (2.7 s) and the first card
      const shown = await layerText(page);
      assert.match(shown, /Quiz 1/, "the stage's first card is dealt");
      res.end(lines.slice(7).join("\n"));
      await waitPeek(page, "window.quizFileState === 'whole'", 10000);
      assert.equal(await peek(page, "window.quizFileStages"), Math.ceil((lines.filter(Boolean).length - 1) / 5));
      assert.ok(!page.logLines.some((l) => l.startsWith("[error]")), page.logLines.join("\n"));
    },
  );
});

// Each fault the page meets with the quiz file: the title says the quizzes could not be loaded, as
// for a missing file, and the log says what happened.
const faults = [
  ["breaks off half-way", (res) => (res.write(upTo(30)), setTimeout(() => res.destroy(), 300)),
   /\[error\] quiz file assets\/Data\/quizzes\.csv broke off after \d+ bytes/],
  ["is the host's index page", (res) => res.end(readFileSync(path.join(SITE, "index.html"))),
   /\[error\] the quiz file cannot be used: .* is not a quiz file: its first line is markup/],
  ["is missing", null, /\[error\] quiz file assets\/Data\/quizzes\.csv cannot be fetched \(HTTP 404\)/],
];
for (const [name, send, logged] of faults) {
  test(`a quiz file that ${name} leaves the title saying so, and the log why`, async () => {
    const run = async (host, page) => {
      await page.goto(host.url);
      await waitPeek(page, "window.quizFileState === 'failed'", 15000);
      await sleep(3800); // the opening
      assert.ok(page.logLines.some((l) => logged.test(l)), page.logLines.join("\n"));
      assert.ok(page.logLines.some((l) => /the quizzes could not be loaded/.test(l)), page.logLines.join("\n"));
      const text = await layerText(page);
      assert.match(text, /could not be loaded/);
      assert.doesNotMatch(text, /Play/);
    };
    if (send) return slowHost(send, run);
    const host = await plainHost(SITE, { answer: (rel) => (rel === QUIZ ? { status: 404, body: "not found\n" } : null) });
    await browse(host, run);
  });
}
