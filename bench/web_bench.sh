#!/usr/bin/env bash
# Web figures of the staged site (scripts/web.sh builds it) in Debian's headless Chromium on
# localhost, each with its target:
#   - navigation start to the first frame drawn (window.quizFirstFrameAt): median of 10 cold loads
#     (a new profile each: no HTTP cache, no service worker) and of 10 warm loads (the offline copy);
#     the first frame with a picture (window.quizContentFrameAt) and the one with every sprite
#     (window.quizWholeFrameAt), and the bytes and requests a cold load received before that one
#   - requests of the first visit answered twice (the page's and the service worker's)
#   - bytes of a first visit as tools/web/serve.py sends them (gzip and brotli per file and in
#     total, with and without the fonts), the service worker's downloads included
#   - main-thread time a frame over 10 s of the idle title (DevTools Performance metrics)
#   - memory: the wasm heap and the JS heap together
#   - with a generated bank-sized quiz file (49,700 quizzes, 10 MB; bench/web_bank.mjs): the cold
#     first frame and the memory of the idle title, against the shipped file's
#   - a press as a phone player feels it, at 1x and 4x CPU throttling (bench/web_press.mjs)
#   - the same title built with Phaser 3, PixiJS and on a bare canvas, side by side (bench/web_anchors.mjs)
# usage: bench/web_bench.sh [SITE_DIR]   (default build-web/site; BENCH_LOADS, BENCH_IDLE_SECONDS,
#        BENCH_ONLY=press for the press figures alone, BENCH_ONLY=start for all but them, BENCH_ANCHORS=0
#        without the comparison pages, BENCH_GPU=swiftshader for every page on an emulated GPU)
# Exits 1 when a target is missed. Headless Chromium runs without a GPU here (--disable-gpu), so the
# canvas is drawn in software on the page's main thread; with BENCH_GPU=swiftshader it is drawn in
# the GPU process, by SwiftShader on the CPU, which is no phone's GPU either.
set -euo pipefail
cd "$(dirname "$0")/.."
site="${1:-build-web/site}"
[ -f "$site/index.html" ] || { echo "web_bench: $site is not staged (scripts/web.sh)" >&2; exit 1; }
if [ ! -d tests/web/node_modules/puppeteer-core ]; then
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
fi
status=0
WEB_SITE_DIR="$(cd "$site" && pwd)" node bench/web_bench.mjs || status=$?
# The same title with Phaser 3, PixiJS and a bare canvas beside the game's (bench/web_anchors.mjs);
# BENCH_ANCHORS=0 leaves them out.
if [ "${BENCH_ANCHORS:-1}" != 0 ] && [ "${BENCH_ONLY:-}" != press ]; then
  if [ ! -d bench/anchors/node_modules/esbuild ] || [ bench/anchors/package-lock.json -nt bench/anchors/node_modules/.package-lock.json ]; then
    (cd bench/anchors && npm ci --no-audit --no-fund --loglevel=error)
  fi
  node bench/anchors/build.mjs "$site" build-web/anchors
  WEB_SITE_DIR="$(cd "$site" && pwd)" ANCHORS_DIR=build-web/anchors node bench/web_anchors.mjs || status=$?
fi
exit $status
