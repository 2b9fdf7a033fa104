#!/usr/bin/env bash
# Installs what building, running and testing the game needs on Debian (only what is missing):
# scripts/setup.sh [PACKAGE...]   (with names: only those, e.g. the web build's)
set -euo pipefail
packages=("$@")
[ $# -gt 0 ] || packages=(
  build-essential cmake ninja-build pkg-config git ccache
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libfreetype-dev fonts-nanum
  libfontconfig-dev libfribidi-dev libicu-dev unicode-data
  fonts-noto-core fonts-noto-cjk fonts-noto-color-emoji
  nlohmann-json3-dev libgtest-dev libbenchmark-dev
  clang clang-format
  woff2 xvfb xauth python3
)

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo -n" # never waits for a password: fails at once, and says so

# libFuzzer comes with the runtime of whichever clang the release has (clang-14 on Debian 12).
clang_major() {
  if command -v clang > /dev/null; then
    clang --version | sed -n 's/.*clang version \([0-9][0-9]*\).*/\1/p' | head -n 1
  else
    apt-cache depends clang 2> /dev/null | sed -n 's/.*Depends: clang-\([0-9][0-9]*\)$/\1/p' | head -n 1
  fi
}
v=""
[ $# -gt 0 ] || v=$(clang_major)
if [ -n "$v" ]; then
  if apt-cache show "libclang-rt-$v-dev" > /dev/null 2>&1; then
    packages+=("libclang-rt-$v-dev")
  else
    packages+=("libclang-common-$v-dev") # before clang 15 the runtime came in the common package
  fi
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2> /dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: everything is installed"
  exit 0
fi
echo "setup: installing ${missing[*]}"
if [ -n "$SUDO" ] && ! sudo -n true 2> /dev/null; then
  echo "setup: installing needs root and sudo asks for a password: run 'sudo scripts/setup.sh' once" >&2
  exit 1
fi

# Another apt or dpkg (a second setup, an upgrade) holds the lock: wait for it.
wait_for_apt() {
  local waited=0
  while pgrep -x 'apt|apt-get|dpkg' > /dev/null; do
    [ "$waited" -eq 0 ] && echo "setup: waiting for another package manager to finish"
    if [ "$waited" -ge 900 ]; then
      echo "setup: the package manager has been busy for 15 minutes, giving up" >&2
      exit 1
    fi
    sleep 3
    waited=$((waited + 3))
  done
}
export DEBIAN_FRONTEND=noninteractive
lock_wait=(-o DPkg::Lock::Timeout=900)
wait_for_apt
$SUDO apt-get "${lock_wait[@]}" update -q
wait_for_apt
$SUDO apt-get "${lock_wait[@]}" install -y -q --no-install-recommends "${missing[@]}"
