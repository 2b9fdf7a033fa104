// The staged site as a server sends it: content types, compression, revalidation, the manifest and
// the service worker's stamp.
import assert from "node:assert/strict";
import { createHash } from "node:crypto";
import { existsSync, readFileSync, readdirSync } from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";
import { SITE, serve } from "./harness.mjs";

let server;
before(async () => {
  server = await serve();
});
after(() => server?.stop());

const get = (rel, headers = {}) => fetch(server.url + rel, { headers });

test("every kind of file has its content type, compressed when the client accepts it", async () => {
  const cases = [
    ["index.html", "text/html; charset=utf-8", "br"],
    ["quizgame.js", "text/javascript; charset=utf-8", "br"],
    ["quizgame.wasm", "application/wasm", "br"],
    ["manifest.webmanifest", "application/manifest+json; charset=utf-8", "br"],
    ["assets/Data/quizzes.csv", "text/csv; charset=utf-8", "br"],
    ["assets/sprites/heart.svg", "image/svg+xml; charset=utf-8", "br"],
    ["assets/sounds/click.ogg", "audio/ogg", null],
    ["assets/sounds/click.m4a", "audio/mp4", null],
    ["assets/fonts/NanumGothic.woff2", "font/woff2", null],
    ["icons/icon-192.png", "image/png", null],
  ];
  for (const [rel, type, coding] of cases) {
    const plain = readFileSync(path.join(SITE, rel));
    const br = await get(rel, { "Accept-Encoding": "gzip, br" });
    assert.equal(br.status, 200, rel);
    assert.equal(br.headers.get("content-type"), type, rel);
    assert.equal(br.headers.get("content-encoding"), coding, rel);
    assert.equal(br.headers.get("cache-control"), "no-cache", rel);
    // fetch undoes the coding: the body is the file itself either way.
    assert.ok(Buffer.from(await br.arrayBuffer()).equals(plain), rel);
    const gz = await get(rel, { "Accept-Encoding": "gzip;q=1, br;q=0" });
    assert.equal(gz.headers.get("content-encoding"), coding && "gzip", rel);
    assert.ok(Buffer.from(await gz.arrayBuffer()).equals(plain), rel);
    const identity = await get(rel, { "Accept-Encoding": "identity" });
    assert.equal(identity.headers.get("content-encoding"), null, rel);
    assert.equal(Number(identity.headers.get("content-length")), plain.length, rel);
    await identity.arrayBuffer();
  }
});

test("a known ETag is answered with 304; unknown and outside paths with 404", async () => {
  const first = await get("quizgame.wasm", { "Accept-Encoding": "br" });
  await first.arrayBuffer();
  const again = await get("quizgame.wasm", { "Accept-Encoding": "br", "If-None-Match": first.headers.get("etag") });
  assert.equal(again.status, 304);
  for (const rel of ["nothing-here.js", "..%2f..%2fetc%2fpasswd", "%2e%2e/%2e%2e/README.md"]) {
    const r = await get(rel);
    assert.equal(r.status, 404, rel);
    await r.arrayBuffer();
  }
});

test("the manifest makes an installable portrait app with both icons", () => {
  const m = JSON.parse(readFileSync(path.join(SITE, "manifest.webmanifest"), "utf8"));
  assert.equal(m.display, "standalone");
  assert.equal(m.orientation, "portrait");
  assert.ok(m.name && m.start_url);
  for (const size of [192, 512]) {
    const icon = m.icons.find((i) => i.sizes === `${size}x${size}`);
    const png = readFileSync(path.join(SITE, icon.src));
    assert.equal(png.readUInt32BE(16), size); // IHDR width
    assert.equal(png.readUInt32BE(20), size);
  }
});

test("the service worker lists every file it caches, and its stamp follows their contents", () => {
  const sw = readFileSync(path.join(SITE, "sw.js"), "utf8");
  const version = sw.match(/const VERSION = "([0-9a-f]{16})"/)?.[1];
  assert.ok(version, "version stamp");
  const core = JSON.parse(sw.match(/const CORE = (\[[^\]]*\])/)[1]);
  const sounds = JSON.parse(sw.match(/const SOUNDS = (\{[\s\S]*?\});/)[1]);
  for (const rel of ["index.html", "quizgame.js", "quizgame.wasm", "assets/Data/quizzes.csv"])
    assert.ok(core.includes(rel), rel);
  assert.equal(sounds.ogg.length, sounds.m4a.length);
  for (const rel of [...core.filter((r) => r !== "./"), ...sounds.ogg, ...sounds.m4a])
    assert.ok(existsSync(path.join(SITE, rel)), rel);
  const hash = (rel) => createHash("sha256").update(readFileSync(path.join(SITE, rel))).digest("hex");
  const icons = ["icons/icon-32.png", "icons/icon-192.png", "icons/icon-512.png"]; // stamped, not cached
  // Stamped and cached once a page fetched them (a quiz file in their script), not at install.
  const dictionaries = readdirSync(path.join(SITE, "assets/icu"))
    .filter((f) => f.endsWith(".dat"))
    .map((f) => `assets/icu/${f}`);
  assert.ok(dictionaries.includes("assets/icu/thaidict.dat"));
  for (const rel of dictionaries) assert.ok(!core.includes(rel), rel);
  const listed = [...core.filter((r) => r !== "./"), ...sounds.ogg, ...sounds.m4a, ...icons, ...dictionaries].sort();
  const stamp = createHash("sha256");
  for (const rel of listed) stamp.update(`${rel}:${hash(rel)}`).update("\0");
  assert.equal(stamp.digest("hex").slice(0, 16), version);
});
