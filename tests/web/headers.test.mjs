// What a host sends besides the files: serve.py's Content-Security-Policy, under which the page
// plays and breaks no rule; a page whose .wasm the browser will not compile says so; and serve.py
// under many clients at once and idle ones.
import assert from "node:assert/strict";
import { cpSync, mkdtempSync, readFileSync, rmSync, statSync } from "node:fs";
import { request } from "node:http";
import { connect } from "node:net";
import { tmpdir } from "node:os";
import path from "node:path";
import { test } from "node:test";
import { Driver, MAIN } from "./game.mjs";
import { plainHost } from "./host.mjs";
import { REPO, SITE, launch, phonePage, serve, sleep, waitFirstFrame, waitState } from "./harness.mjs";

// Every Content-Security-Policy violation the page reports, and the console's words for one.
async function watchPolicy(page) {
  await page.evaluateOnNewDocument(() => {
    window.quizViolations = [];
    document.addEventListener("securitypolicyviolation", (e) =>
      window.quizViolations.push(e.violatedDirective + " " + e.blockedURI),
    );
  });
  return async () => [
    ...(await page.evaluate(() => window.quizViolations || [])),
    ...page.logLines.filter((l) => /Content Security Policy|Refused to/i.test(l)),
  ];
}

test("the page plays under serve.py's Content-Security-Policy and breaks none of it", async () => {
  const server = await serve();
  const browser = await launch();
  try {
    const head = await fetch(server.url);
    const policy = head.headers.get("content-security-policy");
    await head.arrayBuffer();
    assert.match(policy, /script-src 'self' 'wasm-unsafe-eval'/);
    assert.doesNotMatch(policy, /'unsafe-eval'/);
    // The README gives hosts the same policy.
    const readme = readFileSync(path.join(REPO, "README.md"), "utf8");
    const given = readme.match(/```\n(default-src[^`]*)```/);
    assert.ok(given, "the README gives the policy");
    assert.equal(given[1].split(/\s+/).join(" ").trim(), policy);

    const page = await phonePage(browser);
    const violations = await watchPolicy(page);
    await page.goto(server.url);
    await waitState(page, "running");
    await waitFirstFrame(page);
    await page.waitForFunction(() => typeof window.quizWholeFrameAt === "number", { timeout: 30000 });
    await sleep(1500); // the clips load after the whole frame
    assert.deepEqual(await violations(), []);

    // Under the worker too (its own script and answers), through the driver's road to a quiz.
    await page.reload();
    await waitState(page, "running");
    await page.goto(server.url + "?driver");
    await waitState(page, "driver");
    const game = new Driver(page);
    await game.step(3.0 + 2 / 60);
    assert.equal(await game.click(MAIN + "/playButtonObject"), true);
    await game.step(5.3);
    const quiz = (await game.nodes()).find((n) => n.shown && n.path.endsWith("/quizArea/quizText"));
    assert.ok(quiz && quiz.text.length > 0, "a quiz is shown");
    assert.ok((await game.ask({ cmd: "screenshot", file: "x.png" })).png.length > 1000);
    assert.deepEqual(await violations(), []);
    assert.deepEqual(page.logLines.filter((l) => l.startsWith("[error]") || l.startsWith("[pageerror]")), []);
  } finally {
    await browser.close();
    await server.stop();
  }
});

const refusals = [
  [
    "a policy without 'wasm-unsafe-eval'",
    { headers: { "Content-Security-Policy": "default-src 'self'; style-src 'self' 'unsafe-inline'" } },
  ],
  [
    "a damaged .wasm",
    {
      answer: (rel) =>
        rel === "quizgame.wasm"
          ? { status: 200, type: "application/wasm", body: Buffer.from("\0asm\x01\0\0\0 not a module") }
          : null,
    },
  ],
];

for (const [name, host] of refusals) {
  test(`${name} leaves a message that the code did not run, not one about the connection`, async () => {
    const site = mkdtempSync(path.join(tmpdir(), "quizgame-site-"));
    cpSync(SITE, site, { recursive: true });
    const server = await plainHost(site, host);
    const browser = await launch();
    try {
      const page = await phonePage(browser);
      await page.goto(server.url);
      await waitState(page, "failed");
      const message = await page.evaluate(() => document.getElementById("message").innerText);
      assert.match(message, /could not start/);
      assert.match(message, /WebAssembly/);
      assert.doesNotMatch(message, /connection/i);
    } finally {
      await browser.close();
      await server.stop();
      rmSync(site, { recursive: true, force: true });
    }
  });
}

// One GET on a connection of its own; resolves with the status and the body's length.
function getAlone(url) {
  return new Promise((resolve, reject) => {
    const req = request(url, { agent: false, headers: { "Accept-Encoding": "identity" } }, (res) => {
      let n = 0;
      res.on("data", (d) => (n += d.length));
      res.on("end", () => resolve({ status: res.statusCode, length: n }));
      res.on("error", reject);
    });
    req.on("error", reject);
    req.end();
  });
}

test("serve.py answers 200 clients at once, each on its own connection", async () => {
  const server = await serve();
  try {
    const size = statSync(path.join(SITE, "quizgame.wasm")).size;
    const replies = await Promise.allSettled(Array.from({ length: 200 }, () => getAlone(server.url + "quizgame.wasm")));
    const failed = replies.filter((r) => r.status !== "fulfilled").map((r) => String(r.reason));
    assert.deepEqual(failed, []);
    for (const r of replies) assert.deepEqual(r.value, { status: 200, length: size });
  } finally {
    await server.stop();
  }
});

test("serve.py drops a connection that sends nothing", async () => {
  const server = await serve(SITE, { SERVE_TIMEOUT: "1" });
  try {
    const closed = await new Promise((resolve) => {
      const socket = connect(server.port, "127.0.0.1");
      const timer = setTimeout(() => {
        socket.destroy();
        resolve(false);
      }, 6000);
      socket.on("close", () => {
        clearTimeout(timer);
        resolve(true);
      });
      socket.on("error", () => {});
    });
    assert.equal(closed, true, "the idle connection is closed by the server");
    const r = await fetch(server.url + "index.html");
    assert.equal(r.status, 200);
    await r.arrayBuffer();
  } finally {
    await server.stop();
  }
});
