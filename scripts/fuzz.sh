#!/usr/bin/env bash
# Builds the NRBF reader fuzz target with clang in build-fuzz and runs it over the seed corpus.
#   scripts/fuzz.sh [seconds]     (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
build=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DVANTOR_FUZZ=ON -DVANTOR_TESTS=OFF -DVANTOR_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target nrbf_reader_fuzz nrbf_seed_writer
seeds="$build/nrbf-seeds"
corpus="$build/nrbf-corpus"
mkdir -p "$corpus"
"$build/fuzz/nrbf_seed_writer" "$seeds"
# New inputs go to the corpus folder; the seeds stay as written. Findings land in $build/.
"$build/fuzz/nrbf_reader_fuzz" "$corpus" "$seeds" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 \
  -artifact_prefix="$build/"
