// The page's pictures of long and many-script texts, beside the desktop's (tools/make_text_screenshots.sh):
// each quiz file of tools/text_screenshots.txt is staged as the site's, played through the page's
// driver at 390x844 (3 device px a CSS px) in headless Chromium, and each card pictured into
// docs/<name>-page.png, scaled to fit 540 x 960.
//   node tools/make_web_text_screenshots.mjs      (needs scripts/web.sh and scripts/web-test.sh's packages)
// Needs ImageMagick's `convert`.
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { CORRECT, QUIZ_PANEL } from "../tests/web/game.mjs";
import { REPO, SITE, drive, launch, phonePage, serve, sleep, waitState } from "../tests/web/harness.mjs";

const run = (cmd, args) => {
  const r = spawnSync(cmd, args, { encoding: "utf8" });
  if (r.status !== 0) throw new Error(`${cmd} failed: ${r.stderr || r.error}`);
};

// "file name name ..." a line: the quiz file and its five quizzes' pictures.
const sets = readFileSync(path.join(REPO, "tools/text_screenshots.txt"), "utf8")
  .split("\n")
  .filter((l) => l.trim() && !l.startsWith("#"))
  .map((l) => l.trim().split(/\s+/));

const work = mkdtempSync(path.join(tmpdir(), "quizgame-web-text-"));
const browser = await launch();
try {
  for (const [file, ...names] of sets) {
    const site = path.join(path.dirname(SITE), "site-" + path.basename(file, ".csv"));
    run("python3", [path.join(REPO, "tools/web/stage_site.py"), "--build", path.dirname(SITE), "--out", site,
                    "--quizzes", path.join(REPO, file)]);
    const server = await serve(site);
    const page = await phonePage(browser);
    try {
      await page.goto(server.url + "?driver");
      await waitState(page, "driver");
      const ask = (r) => drive(page, r);
      await ask({ cmd: "screen", width: 390, height: 844 }); // the layout takes the phone's shape
      const click = async (p) => {
        for (const n of (await ask({ cmd: "tree", under: p, shown: true })).nodes)
          if (n.path === p && n.alpha > 0 && (await ask({ cmd: "click", id: n.id })).clicked) return;
        throw new Error("could not press " + p);
      };
      const shot = async (name) => {
        await sleep(300); // the page draws what the driver left
        const raw = path.join(work, name + ".png");
        await page.screenshot({ path: raw });
        const out = path.join(REPO, "docs", name + "-page.png");
        run("convert", [raw, "-resize", "540x960", "-strip", "-define", "png:compression-level=9", out]);
        console.log(path.relative(REPO, out));
      };
      await ask({ cmd: "step", seconds: 3.5 });
      await click("/Main Canvas/playButtonObject");
      await ask({ cmd: "step", seconds: 5.2 });
      for (const name of names) {
        await shot(name);
        const ox = (await ask({ cmd: "tree", under: QUIZ_PANEL + "/oxButtonArea", shown: true })).nodes
          .some((n) => n.name === "oButton" && n.alpha > 0);
        await click(QUIZ_PANEL + (ox ? "/oxButtonArea/oButton" : "/exampleButtonArea/exampleButton1"));
        await ask({ cmd: "step", seconds: 3.4 });
        await shot(name + "-explained");
        await click(CORRECT + "/nextButton");
        await ask({ cmd: "step", seconds: 3.0 });
      }
    } finally {
      await page.close();
      await server.stop();
    }
  }
} finally {
  await browser.close();
  rmSync(work, { recursive: true, force: true });
}
