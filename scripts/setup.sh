#!/usr/bin/env bash
# Installs what building, running and testing the game needs on Debian (only what is missing):
# scripts/setup.sh [PACKAGE...]   (with names: only those, e.g. the web build's)
# scripts/setup.sh --source NAME DIR   Debian's source package NAME unpacked into DIR (apt-get source)
set -euo pipefail
source_name=""
if [ "${1:-}" = "--source" ]; then
  [ $# -eq 3 ] || { echo "usage: scripts/setup.sh --source NAME DIR" >&2; exit 2; }
  source_name="$2"
  source_dir="$3"
  set -- dpkg-dev # dpkg-source unpacks what apt-get source fetched
fi
packages=("$@")
[ $# -gt 0 ] || packages=(
  build-essential cmake ninja-build pkg-config git ccache
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libfreetype-dev fonts-nanum
  libfontconfig-dev libfribidi-dev libicu-dev unicode-data
  fonts-noto-core fonts-noto-cjk fonts-noto-color-emoji
  nlohmann-json3-dev libgtest-dev libbenchmark-dev
  clang clang-format
  woff2 xvfb xauth python3 imagemagick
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
# Source packages come from the Debian mirror the binary ones do: its deb-src entry is added once.
has_deb_src() {
  grep -Eqs '^[[:space:]]*(Types:.*deb-src|deb-src[[:space:]])' /etc/apt/sources.list /etc/apt/sources.list.d/*
}
add_src=""
if [ -n "$source_name" ] && ! has_deb_src; then add_src=1; fi
if [ ${#missing[@]} -eq 0 ] && [ -z "$add_src" ] && [ -z "$source_name" ]; then
  echo "setup: everything is installed"
  exit 0
fi
if { [ ${#missing[@]} -gt 0 ] || [ -n "$add_src" ]; } && [ -n "$SUDO" ] && ! sudo -n true 2> /dev/null; then
  echo "setup: installing needs root and sudo asks for a password: run 'sudo scripts/setup.sh' once" >&2
  exit 1
fi

# Another apt or dpkg (a second setup, an upgrade) holds the lock: wait for it.
wait_for_apt() {
  local waited=0
  while pgrep -x apt > /dev/null || pgrep -x apt-get > /dev/null || pgrep -x dpkg > /dev/null; do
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
if [ -n "$add_src" ]; then
  echo "setup: adding the deb-src entry of the Debian mirror"
  suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
  $SUDO tee /etc/apt/sources.list.d/debian-src.sources > /dev/null << EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $suite $suite-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: $suite-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
fi
if [ ${#missing[@]} -gt 0 ] || [ -n "$add_src" ]; then
  [ ${#missing[@]} -eq 0 ] || echo "setup: installing ${missing[*]}"
  wait_for_apt
  $SUDO apt-get "${lock_wait[@]}" update -q
fi
if [ ${#missing[@]} -gt 0 ]; then
  wait_for_apt
  $SUDO apt-get "${lock_wait[@]}" install -y -q --no-install-recommends "${missing[@]}"
fi
if [ -n "$source_name" ]; then
  echo "setup: fetching the source of $source_name into $source_dir"
  mkdir -p "$source_dir"
  # As the caller, not root: the unpacked tree belongs to whoever builds in it.
  if ! (cd "$source_dir" && apt-get source -q "$source_name"); then
    # A deb-src entry whose index was never fetched: once more after an update.
    wait_for_apt
    $SUDO apt-get "${lock_wait[@]}" update -q
    (cd "$source_dir" && apt-get source -q "$source_name")
  fi
fi
