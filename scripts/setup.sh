#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (with sudo when not root).
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libbullet-dev librecast-dev libpng-dev libssl-dev libcurl4-openssl-dev
  clang libclang-rt-14-dev universal-ctags
  redis-server libhiredis-dev libjpeg-dev
  mono-mcs mono-runtime
  nodejs
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Some nodejs builds carry npm inside and conflict with Debian's npm: ask for it only when missing.
command -v npm >/dev/null 2>&1 || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# The S3-compatible server of the storage tests, at the version its lock file pins, inside the
# project (tools/s3rver/node_modules), never globally.
s3rver="$(dirname "$0")/../tools/s3rver"
if [ ! -f "$s3rver/node_modules/s3rver/bin/s3rver.js" ]; then
  npm ci --prefix "$s3rver" --no-audit --no-fund --loglevel=error
fi
