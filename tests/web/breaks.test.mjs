// Unicode's segmentation conformance files through the page's ICU (the web build's
// break_conformance program: the game's iterator setup, the site's dictionaries) in headless Chromium.
import assert from "node:assert/strict";
import { appendFileSync, copyFileSync, cpSync, existsSync, mkdtempSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";
import { SITE, launch, phonePage, serve, waitState } from "./harness.mjs";

const BUILD = process.env.WEB_BUILD_DIR || path.resolve(SITE, "..");
const PROGRAM = path.join(BUILD, "conformance");
const UNICODE = "/usr/share/unicode/auxiliary"; // Debian's unicode-data
const DICTIONARIES = path.join(SITE, "assets/icu");

let dir, server, browser, page;
before(async () => {
  for (const f of [path.join(PROGRAM, "break_conformance.js"), path.join(UNICODE, "LineBreakTest.txt")])
    assert.ok(existsSync(f), `${f} is missing (scripts/web.sh builds it; unicode-data holds the files)`);
  dir = mkdtempSync(path.join(tmpdir(), "quizgame-breaks-"));
  for (const f of ["break_conformance.js", "break_conformance.wasm"]) copyFileSync(path.join(PROGRAM, f), path.join(dir, f));
  for (const f of ["GraphemeBreakTest.txt", "LineBreakTest.txt"]) copyFileSync(path.join(UNICODE, f), path.join(dir, f));
  const dictionaries = readdirSync(DICTIONARIES).filter((f) => f.endsWith(".dat"));
  for (const f of dictionaries) copyFileSync(path.join(DICTIONARIES, f), path.join(dir, f));
  // No inline script: the page runs under serve.py's Content-Security-Policy, as the game's does.
  writeFileSync(
    path.join(dir, "setup.js"),
    `var Module = { onRuntimeInitialized: function () { window.ready = true; } };
window.dictionaries = ${JSON.stringify(dictionaries)};`,
  );
  writeFileSync(
    path.join(dir, "index.html"),
    `<!DOCTYPE html><meta charset="utf-8"><script src="setup.js"></script><script src="break_conformance.js"></script>`,
  );
  server = await serve(dir);
  browser = await launch();
  page = await browser.newPage();
  await page.goto(server.url);
  await page.waitForFunction(() => window.ready === true, { timeout: 30000 });
  // The dictionaries as the game takes them: fetched, copied into the heap for good, handed to ICU.
  const added = await page.evaluate(async () => {
    const taken = [];
    for (const name of window.dictionaries) {
      const bytes = new Uint8Array(await (await fetch(name)).arrayBuffer());
      const at = Module._malloc(bytes.length);
      HEAPU8.set(bytes, at);
      if (Module._conformance_add_data(at, bytes.length)) taken.push(name);
    }
    return taken;
  });
  assert.deepEqual(added.sort(), ["burmesedict.dat", "khmerdict.dat", "laodict.dat", "thaidict.dat"]);
});
after(async () => {
  await browser?.close();
  await server?.stop();
  if (dir) rmSync(dir, { recursive: true, force: true });
});

function utf8(page, fn, kind, text) {
  return page.evaluate(
    (fn, kind, text) => {
      const put = (s) => {
        const n = lengthBytesUTF8(s) + 1;
        const at = Module._malloc(n);
        stringToUTF8(s, at, n);
        return at;
      };
      const k = put(kind);
      const t = put(text);
      Module["_" + fn](k, t);
      Module._free(k);
      Module._free(t);
      return window.breakConformanceResult;
    },
    fn,
    kind,
    text,
  );
}

async function runFile(kind, file) {
  const text = await page.evaluate(async (f) => (await fetch(f)).text(), file);
  return utf8(page, "conformance_run", kind, text);
}

// ICU's own known exceptions to LineBreakTest.txt (its test suite skips exactly these, ICU-21097):
// hyphen-minus before a letter or symbol (the line rules keep "-#" together, the file breaks it)
// and the numbers of LB25 (ICU's tailoring of numeric expressions such as ",0", ".35" and "a.2 ").
// Debian's desktop libicu 72 gives the same 22 results.
const LINE_KNOWN = [
  "002D 0023", "002D 0308 0023", "002D 00A7", "002D 0308 00A7", "002D 50005", "002D 0308 50005",
  "002D 0E01", "002D 0308 0E01",
  "002C 0030", "002C 0308 0030",
  "0065 0071 0075 0061 006C 0073 0020 002E 0033 0035 0020 0063 0065 006E 0074 0073",
  "0061 002E 0032 0020", "0061 002E 0032 0020 0915", "0061 002E 0032 0020 672C",
  "0061 002E 0032 3000 672C", "0061 002E 0032 3000 307E", "0061 002E 0032 3000 0033",
  "0041 002E 0031 0020 BABB", "BD24 C5B4 002E 0020 0041 002E 0032 0020 BCFC",
  "BD10 C694 002E 0020 0041 002E 0033 0020 BABB", "C694 002E 0020 0041 002E 0034 0020 BABB",
  "0061 002E 0032 3000 300C",
];

test("GraphemeBreakTest.txt: every case", async () => {
  const r = await runFile("grapheme", "GraphemeBreakTest.txt");
  assert.ok(r.cases > 600, `${r.cases} cases`);
  assert.deepEqual(r.failures, []);
});

test("LineBreakTest.txt: every case", async () => {
  const r = await runFile("line", "LineBreakTest.txt");
  assert.ok(r.cases > 7000, `${r.cases} cases`);
  assert.deepEqual(r.failures.map((f) => f.case), LINE_KNOWN);
});

// Lines of the dictionary scripts break between words, and no case splits a cluster; the boundaries
// (UTF-8 byte offsets) are those of Debian's desktop libicu 72 with its full data.
test("Thai, Lao, Khmer and Myanmar break between words; flags and marks stay whole", async () => {
  const cases = [
    ["line", "กรุงเทพคือเมืองหลวงของประเทศไทย", [0, 21, 30, 45, 57, 66, 93]],
    ["line", "ພາສາລາວເປັນພາສາທີ່ສວຍງາມ", [0, 12, 21, 33, 45, 54, 72]],
    ["line", "ភាសាខ្មែរជាភាសាផ្លូវការ", [0, 27, 33, 69]],
    ["line", "မြန်မာဘာသာစကားသည်လှပသည်", [0, 30, 42, 51, 60, 69]],
    ["line", "🇯🇵🇰🇷 e\u0301te", [0, 8, 17, 22]],
    ["grapheme", "🇯🇵🇰🇷 e\u0301te", [0, 8, 16, 17, 20, 21, 22]],
  ];
  for (const [kind, text, want] of cases) assert.deepEqual(await utf8(page, "conformance_boundaries", kind, text), want, text);
});

// The game's page fetches a dictionary only for a quiz file in its script, and ICU takes it.
test("the page and its offline copy fetch exactly the dictionaries its quiz file's scripts need", async () => {
  const thaiAndLao =
    'กรุงเทพคือเมืองหลวงของประเทศไทย,"ພາສາລາວເປັນພາສາທີ່ສວຍງາມ",1,1,,,\n';
  for (const [extra, want] of [["", []], [thaiAndLao, ["laodict.dat", "thaidict.dat"]]]) {
    const site = mkdtempSync(path.join(tmpdir(), "quizgame-site-"));
    cpSync(SITE, site, { recursive: true });
    if (extra) {
      const quiz = path.join(site, "assets/Data/quizzes.csv");
      appendFileSync(quiz, extra);
      for (const f of [".br", ".gz"]) rmSync(quiz + f, { force: true });
    }
    const host = await serve(site);
    const b = await launch();
    try {
      const p = await phonePage(b);
      const fetched = [];
      p.on("request", (r) => {
        const m = r.url().match(/assets\/icu\/([^/?]+)$/);
        if (m) fetched.push(m[1]);
      });
      await p.goto(host.url + "?driver");
      await waitState(p, "driver");
      assert.deepEqual([...new Set(fetched)].sort(), want);
      assert.deepEqual(p.logLines.filter((l) => l.includes("dictionary")), []);
      // The offline copy keeps the same ones from its install, so a start without the network has them.
      const kept = await p.waitForFunction(
        async () => {
          const reg = await navigator.serviceWorker.getRegistration();
          if (!reg || !reg.active || reg.active.state !== "activated") return false;
          const names = [];
          for (const key of await caches.keys())
            for (const r of await (await caches.open(key)).keys()) {
              const m = r.url.match(/assets\/icu\/([^/?]+)$/);
              if (m) names.push(m[1]);
            }
          return names.sort();
        },
        { timeout: 60000, polling: 200 },
      );
      assert.deepEqual(await kept.jsonValue(), want);
      await p.setOfflineMode(true);
      p.logLines.length = 0;
      await p.reload();
      await waitState(p, "driver");
      assert.deepEqual(p.logLines.filter((l) => l.includes("dictionary")), []);
    } finally {
      await b.close();
      await host.stop();
      rmSync(site, { recursive: true, force: true });
    }
  }
});
