#!/usr/bin/env bash
# Pictures of the interface in each language, with reduced motion, and of a phone held sideways, at
# 390x844 (844x390) in headless Chromium, into docs/: tools/make_screen_screenshots.sh
# Needs the staged site (scripts/web.sh) and the browser tests' packages (scripts/web-test.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
export WEB_SITE_DIR="${WEB_SITE_DIR:-$PWD/build-web/site}"
export SCREEN_SHOTS_DIR="$PWD/docs"
mkdir -p docs
cd tests/web
node --test --test-name-pattern="pictures" language.test.mjs
SCREEN_SHOTS_MOTION=reduce node --test --test-name-pattern="pictures" language.test.mjs
node --test --test-name-pattern="844x390: the canvas" screen.test.mjs
