// Other hosts than tools/web/serve.py, for the browser tests: a plain static server (content types
// and Last-Modified, nothing precompressed, no cache headers), whose answers a test may change per
// file (a 404, a 500, the index page in place of a missing file), and a re-staging of the site.
import { spawnSync } from "node:child_process";
import { appendFileSync, copyFileSync, existsSync, mkdtempSync, readFileSync, rmSync, statSync, symlinkSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import path from "node:path";
import { REPO, SITE } from "./harness.mjs";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".webmanifest": "application/manifest+json",
  ".svg": "image/svg+xml",
  ".png": "image/png",
  ".ogg": "audio/ogg",
  ".m4a": "audio/mp4",
  ".woff2": "font/woff2",
  ".csv": "text/csv; charset=utf-8",
};

// Serves `site` on a free port. `answer(rel)` may return { status, body, type } to replace the file's
// answer (rel is the path inside the site, "" for the folder); `headers` go with every answer. With
// `write(res)` in place of `body`, the test sends the body itself, as slowly as it likes.
export function plainHost(site, { answer = () => null, headers = {} } = {}) {
  const server = createServer((req, res) => {
    const rel = decodeURIComponent(new URL(req.url, "http://x").pathname).replace(/^\/+/, "");
    const special = answer(rel);
    if (special) {
      res.writeHead(special.status, { ...headers, "Content-Type": special.type || "text/plain; charset=utf-8" });
      if (special.write) special.write(res);
      else res.end(special.body ?? "");
      return;
    }
    const file = path.join(site, rel === "" ? "index.html" : rel);
    if (!file.startsWith(site) || !existsSync(file) || !statSync(file).isFile()) {
      res.writeHead(404, { ...headers, "Content-Type": "text/plain" });
      res.end("not found\n");
      return;
    }
    res.writeHead(200, {
      ...headers,
      "Content-Type": TYPES[path.extname(file)] || "application/octet-stream",
      "Last-Modified": statSync(file).mtime.toUTCString(),
    });
    res.end(req.method === "HEAD" ? undefined : readFileSync(file));
  });
  return new Promise((resolve) => {
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      resolve({
        url: `http://127.0.0.1:${port}/`,
        port,
        stop: () =>
          new Promise((done) => {
            server.closeAllConnections();
            server.close(() => done());
          }),
      });
    });
  });
}

// Stages the site again into `out` as scripts/web.sh does, from the staged site's own build
// outputs with `extraJs` appended to quizgame.js: a new deployment, its stamp made by stage_site.py.
export function restage(out, extraJs) {
  const build = mkdtempSync(path.join(tmpdir(), "quizgame-build-"));
  try {
    copyFileSync(path.join(SITE, "quizgame.js"), path.join(build, "quizgame.js"));
    copyFileSync(path.join(SITE, "quizgame.wasm"), path.join(build, "quizgame.wasm"));
    appendFileSync(path.join(build, "quizgame.js"), extraJs);
    // The encoded clips and cut fonts of the real build, so that nothing slow is made again.
    const cache = path.join(path.dirname(SITE), "site-cache");
    if (existsSync(cache)) symlinkSync(cache, path.join(build, "site-cache"));
    // ICU's dictionaries, as the web build leaves them for staging.
    const icu = path.join(path.dirname(SITE), "icu-data");
    if (existsSync(icu)) symlinkSync(icu, path.join(build, "icu-data"));
    const r = spawnSync("python3", [path.join(REPO, "tools/web/stage_site.py"), "--build", build, "--out", out], {
      encoding: "utf8",
    });
    if (r.status !== 0) throw new Error("stage_site.py failed: " + r.stderr);
  } finally {
    rmSync(build, { recursive: true, force: true });
  }
}
