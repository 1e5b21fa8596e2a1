#!/usr/bin/env bash
# Installs the Debian packages the project builds and tests with, when they are missing.
# Idempotent: packages already present are left alone and apt is not touched at all.
set -u

packages=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libglm-dev libsqlite3-dev libcurl4-openssl-dev
  libbullet-dev libstb-dev fonts-dejavu-core
  libsdl2-dev libepoxy-dev libimgui-dev
  nlohmann-json3-dev libplist-dev
  # libFuzzer for the fuzz pass of ./test (clang 16 has std::source_location with GCC 12's
  # standard library; its fuzzer and sanitizer runtimes; llvm-16 symbolizes their reports)
  clang-16 libclang-rt-16-dev llvm-16
)
# Extra packages named by the caller (for example the desktop test's Xvfb).
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then SUDO="sudo"; else
    echo "error: packages ${missing[*]} are missing and this user cannot install them (run as root)." >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
if ! $SUDO apt-get install -y --no-install-recommends "${missing[@]}" >/tmp/deps-install.log 2>&1; then
  $SUDO apt-get update >/tmp/deps-update.log 2>&1 || true
  if ! $SUDO apt-get install -y --no-install-recommends "${missing[@]}" >>/tmp/deps-install.log 2>&1; then
    failed=()
    for p in "${missing[@]}"; do
      dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || failed+=("$p")
    done
    echo "error: could not install: ${failed[*]} (see /tmp/deps-install.log)" >&2
    tail -n 5 /tmp/deps-install.log >&2
    exit 1
  fi
fi
echo "Packages installed."
