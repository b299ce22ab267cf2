#!/usr/bin/env bash
# The main job: install what is missing, build, and play headlessly. Without arguments it plays the
# newest whole road, the arcade framework's championship from its menu through a race to the result
# and back (`vantor arcade --mode championship`); arguments go to `vantor` as they are.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
VANTOR_TARGET=vantor scripts/build.sh
if [ "$#" -eq 0 ]; then
    exec "${VANTOR_BUILD_DIR:-build}"/app/vantor arcade --mode championship
fi
exec "${VANTOR_BUILD_DIR:-build}"/app/vantor "$@"
