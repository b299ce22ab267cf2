#!/usr/bin/env bash
# The main job: install what is missing, build, and play the default scenario headlessly.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
exec build/app/vantor "$@"
