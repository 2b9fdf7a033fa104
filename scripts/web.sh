#!/usr/bin/env bash
# The web build: scripts/web.sh [build]   installs what is missing, builds build-web/site/
#                scripts/web.sh serve [PORT]   serves build-web/site on 127.0.0.1 (default port 8080)
set -euo pipefail
cd "$(dirname "$0")/.."
what="${1:-build}"

case "$what" in
build)
  packages=(emscripten chromium fonts-nanum python3-fonttools python3-brotli woff2 ffmpeg nlohmann-json3-dev
            cmake ninja-build icu-devtools unicode-data)
  scripts/setup.sh "${packages[@]}"
  # ICU for the page, from Debian's source of the desktop's libicu (cmake/WebIcu.cmake); fetched
  # once into the build folder, which keeps it.
  icu_source=$(ls -d build-web/icu-src/icu-*/source 2> /dev/null | head -n 1 || true)
  if [ -z "$icu_source" ] || [ ! -f "$icu_source/common/ubrk.cpp" ]; then
    rm -rf build-web/icu-src
    scripts/setup.sh --source icu build-web/icu-src
    icu_source=$(ls -d build-web/icu-src/icu-*/source | head -n 1)
  fi
  # Debian's emscripten finds its JavaScript optimiser's parser (node-acorn) only through NODE_PATH.
  export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
  emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DQUIZ_ICU_SOURCE="$PWD/$icu_source" > build-web.configure.log 2>&1 ||
    { cat build-web.configure.log; exit 1; }
  cmake --build build-web --parallel
  python3 tools/web/stage_site.py --build build-web --out build-web/site
  ;;
serve)
  port="${2:-8080}"
  [ -d build-web/site ] || { echo "web: build-web/site is missing: run scripts/web.sh build first" >&2; exit 1; }
  exec python3 tools/web/serve.py build-web/site "$port"
  ;;
*)
  echo "usage: scripts/web.sh [build] | scripts/web.sh serve [PORT]" >&2
  exit 2
  ;;
esac
