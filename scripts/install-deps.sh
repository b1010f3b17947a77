#!/usr/bin/env bash
# Installs every package the build, the tests and the demo need. Quiet when all is there.
set -euo pipefail
packages=(
  g++ cmake ninja-build ccache pkg-config
  clang-14 libclang-rt-14-dev
  qt6-base-dev libgl-dev
  libcurl4-openssl-dev libssl-dev zlib1g-dev libproxy-dev
  libsqlcipher-dev
  libxxhash-dev
  libquazip1-qt6-dev
  googletest libgtest-dev libgmock-dev
  libbenchmark-dev
  fonts-liberation2 fonts-dejavu-core
  openssl
  xvfb xauth openbox
  qt6-translations-l10n
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
