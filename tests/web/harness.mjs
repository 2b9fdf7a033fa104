// Shared pieces of the browser tests: the site served by tools/web/serve.py, Debian's headless
// Chromium through puppeteer-core, a phone-sized page and waits on the page's state.
import { after, before } from "node:test";
import { spawn } from "node:child_process";
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

export const REPO = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
export const SITE = process.env.WEB_SITE_DIR || path.join(REPO, "build-web/site");
export const CHROMIUM = process.env.CHROMIUM || "/usr/bin/chromium";

export const PHONE = {
  width: 390,
  height: 844,
  deviceScaleFactor: 3,
  isMobile: true,
  hasTouch: true,
};
export const PHONE_UA =
  "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) " +
  "Chrome/124.0.0.0 Mobile Safari/537.36";

// serve.py on a free port (with `env` added to its environment); resolves once it listens.
export function serve(site = SITE, env = {}) {
  return new Promise((resolve, reject) => {
    const child = spawn("python3", [path.join(REPO, "tools/web/serve.py"), site, "0"], {
      env: { SERVE_QUIET: "1", ...process.env, ...env },
      stdio: ["ignore", "pipe", "inherit"],
    });
    let out = "";
    child.on("error", reject);
    child.on("exit", (code) => reject(new Error("serve.py exited with " + code + ": " + out)));
    child.stdout.on("data", (d) => {
      out += d;
      const m = out.match(/http:\/\/127\.0\.0\.1:(\d+)\//);
      if (m) {
        child.removeAllListeners("exit");
        resolve({
          url: `http://127.0.0.1:${m[1]}/`,
          port: Number(m[1]),
          stop: () =>
            new Promise((done) => {
              if (child.exitCode !== null || child.signalCode !== null) return done();
              child.once("exit", () => done());
              child.kill("SIGTERM");
            }),
        });
      }
    });
  });
}

// serve.py with its request log ([path, status] of each GET, as they come): what a visit took.
export function serveLogged(site = SITE) {
  return new Promise((resolve, reject) => {
    const child = spawn("python3", [path.join(REPO, "tools/web/serve.py"), site, "0"], {
      env: { ...process.env, SERVE_QUIET: "0" },
      stdio: ["ignore", "pipe", "pipe"],
    });
    const requests = [];
    child.stderr.on("data", (d) => {
      for (const m of String(d).matchAll(/"GET (\S+) HTTP\/1\.[01]" (\d+)/g)) requests.push([m[1], Number(m[2])]);
    });
    child.on("error", reject);
    let out = "";
    child.stdout.on("data", (d) => {
      out += d;
      const m = out.match(/http:\/\/127\.0\.0\.1:(\d+)\//);
      if (m) resolve({ url: m[0], requests, stop: () => child.kill("SIGTERM") });
    });
  });
}

// A fresh browser profile each time: no service worker, cache or storage left from another test.
// `preferences` are the profile's own settings (Default/Preferences), such as blocking site data;
// `args`, more command-line switches; `gpu`, Chromium's GPU paths on its emulated GPU (SwiftShader)
// instead of none (the 2D canvas then rasterised in the GPU process, as on a phone).
export async function launch({ preferences, args: more = [], gpu = false } = {}) {
  const profile = mkdtempSync(path.join(tmpdir(), "quizgame-chromium-"));
  if (preferences) {
    mkdirSync(path.join(profile, "Default"));
    writeFileSync(path.join(profile, "Default", "Preferences"), JSON.stringify(preferences));
  }
  const args = [
    "--headless=new",
    ...(gpu
      ? ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--enable-gpu-rasterization", "--ignore-gpu-blocklist"]
      : ["--disable-gpu"]),
    "--no-first-run",
    "--no-default-browser-check",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--disable-quic",
    "--disable-features=Translate,MediaRouter,OptimizationHints",
    "--autoplay-policy=document-user-activation-required", // the policy phones apply
    `--user-data-dir=${profile}`,
    ...more,
  ];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    args,
    ignoreDefaultArgs: ["--headless"],
    defaultViewport: null,
    protocolTimeout: 120000,
  });
  // The connection does not keep node's event loop alive by itself: hold it while the browser runs.
  const keepAlive = setInterval(() => {}, 1000);
  const close = browser.close.bind(browser);
  browser.close = async () => {
    clearInterval(keepAlive);
    await close().catch(() => {});
    rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// A page sized and behaving as a phone; collects the page's log lines.
export async function phonePage(browser) {
  const page = await browser.newPage();
  await page.setUserAgent(PHONE_UA);
  await page.setViewport(PHONE);
  page.logLines = [];
  page.on("console", (m) => page.logLines.push(m.text()));
  page.on("pageerror", (e) => page.logLines.push("[pageerror] " + e.message));
  return page;
}

// Waits until window.quizState is one of `states`; fails with the page's log otherwise.
export async function waitState(page, states, timeout = 30000) {
  const wanted = [].concat(states);
  try {
    await page.waitForFunction((w) => w.includes(window.quizState), { timeout, polling: 50 }, wanted);
  } catch (e) {
    const state = await page.evaluate(() => window.quizState).catch(() => "?");
    throw new Error(
      `quizState is ${state}, not ${wanted.join("/")}; page log:\n` + page.logLines.slice(-30).join("\n"),
    );
  }
}

export async function waitFirstFrame(page, timeout = 30000) {
  await page.waitForFunction(() => typeof window.quizFirstFrameAt === "number", { timeout, polling: 50 });
}

// One request line of the driver protocol in a ?driver page; the parsed reply.
export async function drive(page, request) {
  const reply = await page.evaluate((line) => window.quizDriver(line), JSON.stringify(request));
  const parsed = JSON.parse(reply);
  if (!parsed.ok) throw new Error(`${JSON.stringify(request)} -> ${reply}`);
  return parsed;
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Hides or shows the page as a phone does when the player leaves or returns to the app: the window
// is minimised (visibilitychange to "hidden"), then restored.
export async function setHidden(page, hidden) {
  const cdp = await page.createCDPSession();
  try {
    const { windowId } = await cdp.send("Browser.getWindowForTarget");
    await cdp.send("Browser.setWindowBounds", { windowId, bounds: { windowState: hidden ? "minimized" : "normal" } });
    const wanted = hidden ? "hidden" : "visible";
    await page.waitForFunction((w) => document.visibilityState === w, { timeout: 10000, polling: 50 }, wanted);
  } finally {
    await cdp.detach().catch(() => {});
  }
}

// The value of `expression` in the page without counting as the player's gesture (puppeteer's own
// evaluate does count as one, which would let sound start before any touch).
export async function peek(page, expression) {
  const cdp = await page.createCDPSession();
  try {
    const { result, exceptionDetails } = await cdp.send("Runtime.evaluate", {
      expression,
      returnByValue: true,
      awaitPromise: true,
      userGesture: false,
    });
    if (exceptionDetails) throw new Error(exceptionDetails.text + ": " + expression);
    return result.value;
  } finally {
    await cdp.detach().catch(() => {});
  }
}

export async function waitPeek(page, expression, timeout = 30000) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const value = await peek(page, expression).catch(() => undefined);
    if (value) return value;
    if (Date.now() > deadline) throw new Error("still false: " + expression + "\n" + page.logLines.slice(-20).join("\n"));
    await sleep(50);
  }
}

// The built site on serve.py and one browser for every test of a file: started before the first
// test, both closed after the last; `use` is handed them.
export function withSiteAndBrowser(use) {
  let server, browser;
  before(async () => {
    server = await serve();
    browser = await launch();
    use(server, browser);
  });
  after(async () => {
    await browser?.close();
    await server?.stop();
  });
}
