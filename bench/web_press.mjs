// What a phone player feels of a press (run by bench/web_bench.sh): touches through the DevTools
// protocol on the real frame loop, at 1x and 4x CPU throttling (Emulation.setCPUThrottlingRate),
// each reported with its target:
//   - press to frame: pointerdown.timeStamp to the first frame whose pixels under the button differ
//     (the pressed look), for Play and for an answer
//   - the judged colour: pointerup.timeStamp (the click that judges, the touch held 80 ms) to the
//     first frame whose pixels under the answer differ from those of the pressed look
//   - the longest frame and the p95 frame interval in the 1.2 s after an answer, after Next
//     (the card flip) and after a fling of the open level list
import { writeFileSync } from "node:fs";
import { CORRECT, Driver, MAIN, answerButton, stage } from "../tests/web/game.mjs";
import { PHONE, phonePage, sleep, waitFirstFrame, waitState } from "../tests/web/harness.mjs";

const pct = (xs, p) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(p * xs.length))];

// Where the buttons are, in CSS px of the phone's page, read from the driver's tree on the way
// the touches take.
export async function buttonCentres(browser, url) {
  const page = await phonePage(browser);
  await page.goto(url + "?driver");
  await waitState(page, "driver");
  const game = new Driver(page);
  const scale = Math.min(PHONE.width / 1080, PHONE.height / 1920);
  const [ox, oy] = [(PHONE.width - 1080 * scale) / 2, (PHONE.height - 1920 * scale) / 2];
  const at = {};
  const take = async (name, p) => {
    const n = await game.shown(p);
    if (!n) throw new Error("nothing shown at " + p);
    const [x, y, w, h] = n.rect;
    at[name] = { x: ox + (x + w / 2) * scale, y: oy + (y + h / 2) * scale };
  };
  const quiz = stage(0)[0];
  await game.step(3.0 + 2 / 60);
  await take("levels", MAIN + "/levelsButton");
  await game.click(MAIN + "/levelsButton");
  await game.step(1.5);
  await take("list", MAIN + "/levelsPopupController/card/body/scrollView");
  await page.reload();
  await waitState(page, "driver");
  await game.step(3.0 + 2 / 60);
  await take("play", MAIN + "/playButtonObject");
  await game.click(MAIN + "/playButtonObject");
  await game.step(5.3);
  await take("answer", answerButton(quiz, true));
  await game.click(answerButton(quiz, true));
  await game.step(3.4);
  await take("next", CORRECT + "/nextButton");
  await page.evaluate(() => localStorage.clear());
  await page.close();
  return at;
}

// Watches the frames as the canvas shows them (Module.quizCanvas.watch: drawn by its worker, or
// on the page): frame times, and the first frame after a pointerdown whose pixels under the touch
// differ from those before it (read in order with the frames), then the first after the
// pointerup that differs from the pressed look; the pixels are read only until then.
function probe() {
  const canvas = document.getElementById("game");
  const q = Module.quizCanvas;
  const p = (window.benchProbe = { down: NaN, up: NaN, shown: NaN, judged: NaN, frames: [], rect: null });
  const differ = (a, b) => a.some((v, i) => Math.abs(v - b[i]) > 6);
  addEventListener(
    "pointerdown",
    (e) => {
      const k = q.size()[0] / canvas.clientWidth;
      const rect = [Math.round(e.clientX * k) - 4, Math.round(e.clientY * k) - 4, 9, 9];
      Object.assign(p, { down: e.timeStamp, up: NaN, shown: NaN, judged: NaN, rect, before: null, pressed: null });
      q.pixels(...rect).then((px) => (p.before = px.data));
      q.watch(rect);
    },
    { capture: true },
  );
  addEventListener(
    "pointerup",
    (e) => {
      p.up = e.timeStamp;
      q.pixels(...p.rect).then((px) => (p.pressed = px.data));
    },
    { capture: true },
  );
  q.watch(null, (f) => {
    p.frames.push(f.at);
    if (!f.sample || f.rect !== p.rect) return;
    if (p.before && Number.isNaN(p.shown) && differ(f.sample, p.before)) p.shown = f.at;
    if (p.pressed && Number.isNaN(p.judged) && differ(f.sample, p.pressed)) p.judged = f.at;
    if (!Number.isNaN(p.shown) && !Number.isNaN(p.judged)) q.watch(null);
  });
}

async function touch(page, { x, y }) {
  const cdp = await page.createCDPSession();
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y, id: 1 }] });
  await sleep(80);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await cdp.detach();
}

// A flick up the list: 300 CSS px in 100 ms, let go moving; the frames of the 1.2 s after it.
async function fling(page, { x, y }) {
  await page.evaluate(() => {
    window.benchProbe.frames = [];
  });
  const cdp = await page.createCDPSession();
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y: y + 150, id: 1 }] });
  for (let k = 1; k <= 6; k++) {
    await sleep(16);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [{ x, y: y + 150 - 50 * k, id: 1 }] });
  }
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await cdp.detach();
  await sleep(1200);
  return intervals(await page.evaluate(() => window.benchProbe.frames));
}

// The longest and the p95 interval between frames drawn at these times.
function intervals(frames) {
  const gaps = frames.slice(1).map((t, i) => t - frames[i]);
  return { longest: Math.max(...gaps), p95: pct(gaps, 0.95) };
}

// Press to frame of the touch, and the frames of the `seconds` after it.
async function press(page, at, seconds = 1.2) {
  await page.evaluate(() => {
    window.benchProbe.frames = [];
    window.benchProbe.start = performance.now();
  });
  await touch(page, at);
  await sleep(seconds * 1000);
  const p = await page.evaluate(() => ({ ...window.benchProbe, before: null, pressed: null }));
  // A touch that no pointerdown of its own came for (lost in a long frame) has no latency.
  const fresh = p.down >= p.start && p.shown >= p.down;
  return {
    latency: fresh ? p.shown - p.down : NaN,
    judged: fresh && p.judged >= p.up ? p.judged - p.up : NaN,
    ...intervals(p.frames),
  };
}

// The game at `url` on its real loop, watched by the probe, past the title's opening (3.0 s).
// At `rate` x CPU the canvas's worker is slowed as much (DevTools throttles only the page's thread).
async function titleOpened(page, url, rate) {
  // BENCH_PRESS_QUERY adds to the page's query (raster=worker: the canvas drawn by its worker, slowed
  // as much as the page at 4x).
  const query = [rate > 1 ? `rasterThrottle=${rate}` : "", process.env.BENCH_PRESS_QUERY || ""].filter(Boolean);
  await page.goto(query.length ? `${url}?${query.join("&")}` : url);
  await waitState(page, "running");
  await waitFirstFrame(page);
  const started = Date.now();
  await page.evaluate(probe);
  await sleep(Math.max(0, started + 3800 - Date.now()));
}

// BENCH_PRESS_RATES (default "1,4") and BENCH_PRESS_RUNS (default 3) choose the throttling and
// the runs at each.
export async function pressFigures(browser, url, report) {
  const at = await buttonCentres(browser, url);
  const rates = (process.env.BENCH_PRESS_RATES || "1,4").split(",").map(Number);
  const runCount = Number(process.env.BENCH_PRESS_RUNS || 3);
  for (const rate of rates) {
    const runs = [];
    for (let run = 0; run < runCount; run++) {
      const page = await phonePage(browser);
      const cdp = await page.createCDPSession();
      await cdp.send("Emulation.setCPUThrottlingRate", { rate });
      await titleOpened(page, url, rate);
      const profile = process.env.BENCH_PRESS_PROFILE && run === 0;
      if (profile) {
        await cdp.send("Profiler.enable");
        await cdp.send("Profiler.setSamplingInterval", { interval: 200 });
        await cdp.send("Profiler.start");
      }
      const play = await press(page, at.play, 1.0);
      await sleep(5500); // the first card is in front at 5.2 s (later on a slow page)
      const answer = await press(page, at.answer);
      await sleep(2200);
      const flip = await press(page, at.next);
      // The game may draw at fewer pixels when its frames cannot keep up (DrawingDensity).
      const density = () => page.evaluate(() => Module.quizCanvas.size()[0] / document.getElementById("game").clientWidth);
      const gameDensity = await density();
      if (profile) {
        const { profile: p } = await cdp.send("Profiler.stop");
        writeFileSync(`${process.env.BENCH_PRESS_PROFILE}-${rate}x.cpuprofile`, JSON.stringify(p));
      }
      await page.evaluate(() => localStorage.clear());
      // The level list, on a title of its own.
      await titleOpened(page, url, rate);
      await touch(page, at.levels);
      await sleep(1500);
      const list = await fling(page, at.list);
      runs.push({ play, answer, flip, list, density: [gameDensity, await density()] });
      await page.evaluate(() => localStorage.clear());
      await page.close();
    }
    const med = (f) => {
      const xs = runs.map(f).filter((x) => !Number.isNaN(x));
      return xs.length ? pct(xs, 0.5) : NaN;
    };
    const target = rate === 1 ? { press: 50, judged: 100, frame: 50, p95: 20 } : { press: 50, judged: 100, frame: 50, p95: 34 };
    const all = (f) => ` (runs: ${runs.map((r) => f(r).toFixed(0)).join(" ")})`;
    report(`press to frame, Play, ${rate}x CPU`, med((r) => r.play.latency), "ms", target.press, all((r) => r.play.latency));
    report(`press to frame, an answer, ${rate}x CPU`, med((r) => r.answer.latency), "ms", target.press, all((r) => r.answer.latency));
    report(`release to judged colour, an answer, ${rate}x CPU`, med((r) => r.answer.judged), "ms", target.judged, all((r) => r.answer.judged));
    report(`longest frame after an answer, ${rate}x CPU`, med((r) => r.answer.longest), "ms", target.frame, all((r) => r.answer.longest));
    report(`p95 frame interval after an answer, ${rate}x CPU`, med((r) => r.answer.p95), "ms", target.p95, all((r) => r.answer.p95));
    report(`longest frame of the card flip, ${rate}x CPU`, med((r) => r.flip.longest), "ms", target.frame, all((r) => r.flip.longest));
    report(`p95 frame interval of the card flip, ${rate}x CPU`, med((r) => r.flip.p95), "ms", target.p95, all((r) => r.flip.p95));
    report(`longest frame of a level-list fling, ${rate}x CPU`, med((r) => r.list.longest), "ms", target.frame, all((r) => r.list.longest));
    report(`p95 frame interval of a level-list fling, ${rate}x CPU`, med((r) => r.list.p95), "ms", target.p95, all((r) => r.list.p95));
    const densities = (k) => runs.map((r) => +r.density[k].toFixed(2)).join(" ");
    console.log(`drawing density at the end of each run, ${rate}x CPU (device px per CSS px; the phone's is ${PHONE.deviceScaleFactor}): game ${densities(0)}, level list ${densities(1)}`);
  }
}
