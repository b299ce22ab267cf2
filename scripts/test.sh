#!/usr/bin/env bash
# Install what is missing, build, and run the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
ctest --test-dir "${VANTOR_BUILD_DIR:-build}" -j "$(nproc)" --output-on-failure --timeout 300
