// The game's offline copy. Each deployment has one cache, filled whole before the worker takes
// over; a page keeps the deployment it started with until it is closed, so a page never mixes files
// of two deployments (an old .wasm with a new .js). The quiz file goes to the network first, so an
// author can replace it on the host, and falls back to the cached copy offline.
"use strict";
importScripts("dictionaries.js");

const VERSION = "__VERSION__";
const CORE = "__CORE__";
const SOUNDS = "__SOUNDS__";
const QUIZ_FILE = "assets/Data/quizzes.csv";
const DICTIONARIES = "assets/icu/";
const PREFIX = "quizgame-";
const CACHE = PREFIX + VERSION;
const PAGES = PREFIX + "pages"; // which deployment each open page started with
const PAGES_KEY = "pages.json";
const QUIZ_TIMEOUT_MS = 4000;

const sound = new URL(self.location.href).searchParams.get("sound");
const FILES = CORE.concat(SOUNDS[sound] || Object.values(SOUNDS).flat());
const scope = new URL(self.registration.scope);

function log(line) {
  console.log("[info] offline copy " + VERSION + ": " + line);
}

self.addEventListener("install", (event) => {
  event.waitUntil(
    (async () => {
      const existed = await caches.has(CACHE); // this deployment again, for the other clip format
      const cache = await caches.open(CACHE);
      try {
        // Revalidated, never taken stale from the HTTP cache: the copy must be this deployment's.
        await Promise.all(
          FILES.map(async (path) => {
            const response = await fetch(new Request(new URL(path, scope), { cache: "no-cache" }));
            if (!response.ok) throw new Error(path + ": HTTP " + response.status);
            await cache.put(new URL(path, scope), response);
          }),
        );
      } catch (e) {
        if (!existed) await caches.delete(CACHE); // a half copy is never used
        throw e;
      }
      // The dictionaries of the quiz file's scripts, so that the next start has them offline too;
      // one that cannot be fetched now is kept when a page fetches it.
      const quiz = await cache.match(new URL(QUIZ_FILE, scope));
      for (const rel of quiz ? self.quizDictionariesFor(await quiz.arrayBuffer()) : []) {
        try {
          const response = await fetch(new Request(new URL(rel, scope), { cache: "no-cache" }));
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

// Page id -> deployment, kept in the cache storage because the worker is stopped when idle.
let pages = null;
function loadPages() {
  if (!pages) {
    pages = (async () => {
      const stored = await (await caches.open(PAGES)).match(PAGES_KEY);
      return new Map(stored ? Object.entries(await stored.json()) : []);
    })().catch(() => new Map());
  }
  return pages;
}

// Forgets closed pages and deletes the caches no open page uses.
async function tidy(keep) {
  const map = await loadPages();
  const open = new Set((await self.clients.matchAll({ includeUncontrolled: true })).map((c) => c.id));
  for (const id of [...map.keys()]) if (!open.has(id) && id !== keep) map.delete(id);
  await (await caches.open(PAGES)).put(PAGES_KEY, new Response(JSON.stringify(Object.fromEntries(map))));
  const used = new Set([CACHE, PAGES, ...[...map.values()].map((v) => PREFIX + v)]);
  for (const name of await caches.keys()) {
    if (name.startsWith(PREFIX) && !used.has(name)) {
      await caches.delete(name);
      log("removed " + name);
    }
  }
}

self.addEventListener("activate", (event) => {
  event.waitUntil(tidy(null));
});

const TIDY_AGAIN_MS = 1500;

function fromCache(name, request) {
  return caches.match(request, { cacheName: name }); // never creates the cache
}

async function page(event) {
  const cached = await fromCache(CACHE, new Request(scope.href));
  if (event.resultingClientId) {
    (await loadPages()).set(event.resultingClientId, VERSION);
    // Again a little later: the page this one replaces is still open while its successor loads.
    const keep = event.resultingClientId;
    event.waitUntil(
      tidy(keep)
        .then(() => new Promise((r) => setTimeout(r, TIDY_AGAIN_MS)))
        .then(() => tidy(keep))
        .catch(() => {}),
    );
  }
  return cached || fetch(event.request);
}

async function quizFile(event, name) {
  const controller = new AbortController();
  const timer = setTimeout(() => controller.abort(), QUIZ_TIMEOUT_MS);
  try {
    const response = await fetch(event.request, { cache: "no-store", signal: controller.signal });
    if (response.ok) {
      const copy = response.clone();
      event.waitUntil(caches.open(name).then((c) => c.put(new URL(QUIZ_FILE, scope), copy)));
    }
    return response;
  } catch (e) {
    const cached = await fromCache(name, new URL(QUIZ_FILE, scope));
    if (cached) return cached;
    throw e;
  } finally {
    clearTimeout(timer);
  }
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
      const version = (await loadPages()).get(event.clientId) || VERSION;
      const name = PREFIX + version;
      if (rel === QUIZ_FILE) return quizFile(event, name);
      if (rel.startsWith(DICTIONARIES)) return dictionary(event, name);
      return file(event, name);
    })(),
  );
});
