#!/usr/bin/env bash
# Configures and builds into build/ (or the folder given as $VANTOR_BUILD_DIR); $VANTOR_TARGET builds
# only that target (and what it needs).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${VANTOR_BUILD_DIR:-build}
cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
cmake --build "$dir" -j "$(nproc)" ${VANTOR_TARGET:+--target "$VANTOR_TARGET"}
