// The game's offline copy. Each deployment has one cache, filled whole before the worker takes
// over; a page keeps the deployment it started with until it is closed, so a page never mixes files
// of two deployments (an old .wasm with a new .js). The quiz file goes to the network first, so an
// author can replace it on the host, and falls back to the cached copy offline.
//
// Two workers of two deployments run side by side for a while (the old one still serves the page
// that found the new one), so what they share is kept apart: each page's deployment is its own
// entry, and each deployment is recorded with the time it began to install, before its cache
// exists. Only the newest deployment's worker deletes caches, and only those of older deployments
// that no open page uses: a worker never deletes a newer deployment's cache, even one half filled.
"use strict";
importScripts("dictionaries.js");

const VERSION = "__VERSION__";
const CORE = "__CORE__";
const SOUNDS = "__SOUNDS__";
const HASHES = "__HASHES__"; // path -> the first 16 hex digits of the SHA-256 of this deployment's file
const QUIZ_FILE = "assets/Data/quizzes.csv";
const DICTIONARIES = "assets/icu/";
const PREFIX = "quizgame-";
const CACHE = PREFIX + VERSION;
const META = PREFIX + "pages"; // "page/<client id>" -> deployment, "deployment/<version>" -> install time
const QUIZ_TIMEOUT_MS = 4000;
const TIDY_AGAIN_MS = 1500;

const sound = new URL(self.location.href).searchParams.get("sound");
const FILES = CORE.concat(SOUNDS[sound] || Object.values(SOUNDS).flat());
const scope = new URL(self.registration.scope);

function log(line) {
  console.log("[info] offline copy " + VERSION + ": " + line);
}

const key = (kind, name) => new URL("./" + kind + "/" + encodeURIComponent(name), scope).href;
const meta = () => caches.open(META);

async function readMeta(kind) {
  const out = new Map();
  const prefix = key(kind, "");
  const store = await meta();
  for (const request of await store.keys()) {
    if (!request.url.startsWith(prefix)) continue;
    const response = await store.match(request);
    if (response) out.set(decodeURIComponent(request.url.slice(prefix.length)), await response.text());
  }
  return out;
}

// The files of this deployment its cache lacks (the cache opened by name: one deleted by another
// worker is not the one held here).
async function missing() {
  const cache = await caches.open(CACHE);
  const out = [];
  for (const path of FILES) if (!(await cache.match(new URL(path, scope)))) out.push(path);
  return out;
}

async function sha256(response) {
  const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", await response.arrayBuffer()));
  return Array.from(digest.subarray(0, 8), (b) => b.toString(16).padStart(2, "0")).join("");
}

// The page fetched most files a moment ago: the HTTP cache's copy is taken when it is this
// deployment's (its hash says so), so that no file is sent twice; any other is fetched afresh,
// revalidated, never taken stale.
async function fetchOnce(path) {
  const url = new URL(path, scope);
  if (HASHES[path] && self.crypto && crypto.subtle) {
    try {
      const kept = await fetch(new Request(url, { cache: "force-cache" }));
      if (kept.ok && (await sha256(kept.clone())) === HASHES[path]) return kept;
    } catch (e) {
      // not kept, or not readable: fetched afresh below
    }
  }
  return fetch(new Request(url, { cache: "no-cache" }));
}

async function fetchInto(paths) {
  const cache = await caches.open(CACHE);
  await Promise.all(
    paths.map(async (path) => {
      const response = await fetchOnce(path);
      if (!response.ok) throw new Error(path + ": HTTP " + response.status);
      await cache.put(new URL(path, scope), response);
    }),
  );
}

self.addEventListener("install", (event) => {
  event.waitUntil(
    (async () => {
      // Recorded as the newest before its cache exists, so no tidying takes that cache for an old one.
      await (await meta()).put(key("deployment", VERSION), new Response(String(Date.now())));
      const existed = await caches.has(CACHE); // this deployment again, for the other clip format
      try {
        await fetchInto(FILES);
        // Whole, or it does not take over (and the files lost on the way are fetched once more).
        let left = await missing();
        if (left.length) await fetchInto(left);
        left = await missing();
        if (left.length) throw new Error(left.length + " files would not stay cached");
      } catch (e) {
        if (!existed) {
          await caches.delete(CACHE); // a half copy is never used
          await (await meta()).delete(key("deployment", VERSION));
        }
        throw e;
      }
      // The dictionaries of the quiz file's scripts, so that the next start has them offline too;
      // one that cannot be fetched now is kept when a page fetches it.
      const cache = await caches.open(CACHE);
      const quiz = await cache.match(new URL(QUIZ_FILE, scope));
      for (const rel of quiz ? self.quizDictionariesFor(await quiz.arrayBuffer()) : []) {
        try {
          const response = await fetchOnce(rel);
          if (response.ok) await cache.put(new URL(rel, scope), response);
        } catch (e) {
          log(rel + " not cached (" + e + ")");
        }
      }
      log(FILES.length + " files cached");
      await self.skipWaiting(); // safe: pages already open keep their own deployment's cache
    })(),
  );
});

// Page id -> deployment: kept in the cache storage because the worker is stopped when idle.
const pages = new Map();
let pageWrites = Promise.resolve();

// Earlier deployments kept one list of all pages.
const LEGACY_PAGES = new URL("pages.json", scope).href;
async function legacyPages() {
  const stored = await (await meta()).match(LEGACY_PAGES);
  return new Map(stored ? Object.entries(await stored.json().catch(() => ({}))) : []);
}

async function deploymentOf(clientId) {
  if (!clientId) return VERSION;
  await pageWrites;
  if (!pages.has(clientId)) {
    const stored = await (await meta()).match(key("page", clientId));
    pages.set(clientId, stored ? await stored.text() : (await legacyPages()).get(clientId) || VERSION);
  }
  return pages.get(clientId);
}

// Something installs or waits: a cache no record names may be its, half made.
const newerComing = () => !!(self.registration.installing || self.registration.waiting);

// The deployments' install times when this worker's is the newest with a cache, or null.
async function newest() {
  const deployments = await readMeta("deployment");
  const mine = Number(deployments.get(VERSION));
  if (!mine) return null;
  for (const [version, at] of deployments)
    if (version !== VERSION && Number(at) > mine && (await caches.has(PREFIX + version))) return null;
  return deployments;
}

// Forgets closed pages and deletes the caches of older deployments that no open page uses; done by
// the newest deployment's worker only.
async function tidy(keep) {
  const deployments = await newest();
  if (!deployments) return;
  const mine = Number(deployments.get(VERSION));

  const store = await meta();
  const open = new Set((await self.clients.matchAll({ includeUncontrolled: true })).map((c) => c.id));
  const used = new Set([VERSION]);
  for (const [id, version] of await readMeta("page")) {
    if (open.has(id) || id === keep) used.add(version);
    else await store.delete(key("page", id));
  }
  let legacyOpen = false;
  for (const [id, version] of await legacyPages())
    if (open.has(id)) {
      used.add(version);
      legacyOpen = true;
    }
  if (!legacyOpen) await store.delete(LEGACY_PAGES);
  for (const name of await caches.keys()) {
    if (!name.startsWith(PREFIX) || name === META) continue;
    const version = name.slice(PREFIX.length);
    if (used.has(version)) continue;
    const at = deployments.get(version);
    if (at ? Number(at) >= mine : newerComing()) continue;
    await caches.delete(name);
    await store.delete(key("deployment", version));
    log("removed " + name);
  }
  for (const [version, at] of deployments)
    if (Number(at) < mine && !(await caches.has(PREFIX + version))) await store.delete(key("deployment", version));
}

self.addEventListener("activate", (event) => {
  event.waitUntil(
    (async () => {
      // A worker of an earlier deployment may have thinned this cache since it was filled.
      const left = await missing();
      if (left.length) await fetchInto(left).catch((e) => log("not whole: " + e));
      await tidy(null);
    })(),
  );
});

function fromCache(name, request) {
  return caches.match(request, { cacheName: name }); // never creates the cache
}

async function page(event) {
  const cached = await fromCache(CACHE, new Request(scope.href));
  const id = event.resultingClientId;
  if (id) {
    pages.set(id, VERSION);
    const written = (async () => (await meta()).put(key("page", id), new Response(VERSION)))();
    pageWrites = pageWrites.then(() => written).catch(() => {});
    // Again a little later: the page this one replaces is still open while its successor loads.
    // The copy is made whole again if files went missing (a worker of a deployment from before
    // these rules deleted what it did not know) once the page has had its start.
    event.waitUntil(
      pageWrites
        .then(() => tidy(id))
        .then(() => new Promise((r) => setTimeout(r, TIDY_AGAIN_MS)))
        .then(() => tidy(id))
        .then(() => newest())
        .then((current) => current && missing())
        .then((left) => left && left.length && fetchInto(left))
        .catch(() => {}),
    );
  }
  return cached || fetch(event.request);
}

// The host's quiz file when it sends one; the cached copy when it cannot (no network, a timeout, an
// error or a missing file). A page in its place (a host that answers every path with its index
// page) goes to the game as it is, whose reader refuses it, and is never kept as the quiz file.
async function quizFile(event, name) {
  const controller = new AbortController();
  const timer = setTimeout(() => controller.abort(), QUIZ_TIMEOUT_MS);
  let response;
  try {
    response = await fetch(event.request, { cache: "no-store", signal: controller.signal });
  } catch (e) {
    response = null;
  } finally {
    clearTimeout(timer);
  }
  if (response && response.ok) {
    if (!/^text\/html\b/i.test(response.headers.get("Content-Type") || "")) {
      const copy = response.clone();
      event.waitUntil(caches.open(name).then((c) => c.put(new URL(QUIZ_FILE, scope), copy)));
    }
    return response;
  }
  const cached = await fromCache(name, new URL(QUIZ_FILE, scope));
  if (cached) return cached;
  return response || Response.error();
}

async function file(event, name) {
  return (await fromCache(name, event.request)) || fetch(event.request);
}

// A line-break dictionary, fetched only for a quiz file in its script: kept in the page's
// deployment once fetched, so that the next start has it offline.
async function dictionary(event, name) {
  const cached = await fromCache(name, event.request);
  if (cached) return cached;
  const response = await fetch(event.request);
  if (response.ok && (await caches.has(name))) {
    const copy = response.clone();
    event.waitUntil(caches.open(name).then((c) => c.put(event.request, copy)));
  }
  return response;
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== "GET" || url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname))
    return;
  const rel = url.pathname.slice(scope.pathname.length);
  if (request.mode === "navigate" && (rel === "" || rel === "index.html")) {
    event.respondWith(page(event));
    return;
  }
  event.respondWith(
    (async () => {
      const name = PREFIX + (await deploymentOf(event.clientId));
      if (rel === QUIZ_FILE) return quizFile(event, name);
      if (rel.startsWith(DICTIONARIES)) return dictionary(event, name);
      return file(event, name);
    })(),
  );
});
