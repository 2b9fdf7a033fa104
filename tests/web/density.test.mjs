// A phone too slow for what moves: with the page's CPU slowed six times, the game steps its
// drawing density down (said in the log), the canvas still fills the screen, and touches still land
// on the buttons where they are seen.
import assert from "node:assert/strict";
import { test } from "node:test";
import { stage } from "./game.mjs";
import { phonePage, sleep, waitFirstFrame, waitState, withSiteAndBrowser } from "./harness.mjs";

let server, browser;
withSiteAndBrowser((site, chromium) => ([server, browser] = [site, chromium]));

// The centre of the page's button named `name` (the accessibility layer lays each over the one
// drawn), in CSS px, once it is there.
async function centre(page, name, timeout = 30000) {
  const at = await page.waitForFunction(
    (n) => {
      const b = [...document.querySelectorAll("#a11y-layer button")].find((e) => e.textContent === n);
      if (!b || b.getAttribute("aria-disabled") === "true") return null;
      const r = b.getBoundingClientRect();
      return [r.x + r.width / 2, r.y + r.height / 2];
    },
    { timeout, polling: 100 },
    name,
  );
  return at.jsonValue();
}

async function touch(cdp, [x, y]) {
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y, id: 1 }] });
  await sleep(80);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

test("a slow phone draws at fewer pixels, and touches still land where buttons are seen", async () => {
  const page = await phonePage(browser);
  const cdp = await page.createCDPSession();
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 6 });
  await page.goto(server.url);
  await waitState(page, "running");
  await waitFirstFrame(page);
  await sleep(4000); // the title's opening
  await touch(cdp, await centre(page, "Play"));
  const quiz = stage(0)[0];
  assert.equal(quiz.type, 1);
  const right = quiz.answer === 1 ? "True" : "False";
  // The card's arrival is what the slow page cannot keep up with.
  await centre(page, right);
  const stepped = () => page.logLines.find((l) => l.includes("the canvas is drawn at"));
  for (let t = 0; t < 200 && !stepped(); t++) await sleep(100);
  assert.ok(stepped(), "the density stepped down, and the log says so");
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
  const canvas = await page.evaluate(() => {
    const c = document.getElementById("game");
    const [width, height] = Module.quizCanvas.size();
    return { ratio: width / c.clientWidth, css: [c.clientWidth, c.clientHeight], height };
  });
  assert.ok(canvas.ratio === 2 || canvas.ratio === 1.5, `drawn at ${canvas.ratio} device px per CSS px`);
  assert.deepEqual(canvas.css, [390, 844], "the canvas still fills the page");
  assert.equal(canvas.height, Math.round(844 * canvas.ratio));
  // A touch where the answer is seen answers it: the verdict's Next comes.
  await touch(cdp, await centre(page, right));
  await centre(page, "Next");
  assert.deepEqual(
    page.logLines.filter((l) => l.startsWith("[error]") || l.startsWith("[pageerror]")),
    [],
  );
  await page.close();
});
