#!/usr/bin/env bash
# Builds the reader fuzz targets with clang in build-fuzz, writes their seed corpora (the files
# the game writes and the content files) and runs every target for a share of the given time,
# several at once, so the whole run takes about SECONDS after the build.
#   scripts/fuzz.sh [seconds] [target ...]     (default 60 seconds; every target)
#   FUZZ_JOBS=n  targets run at once (default: half the cores, 1 to 4)
# New inputs go to build-fuzz/corpus/<target>, kept between runs; the seeds stay as written.
# A finding (crash, sanitizer report, hang, leak) lands in build-fuzz/findings/<target>/ and
# makes the script fail; each target's output is in build-fuzz/logs/<target>.log.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
build=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DVANTOR_FUZZ=ON -DVANTOR_TESTS=OFF -DVANTOR_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target fuzz_all -j "${VANTOR_JOBS:-$(nproc)}"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(nrbf_reader save_user_data level_save player_profile catalog preferences stats backend_store
           remote_config track_file string_table png multiplayer_wire)
fi
for name in "${targets[@]}"; do
  [ -x "$build/fuzz/${name}_fuzz" ] || { echo "fuzz: no target $name" >&2; exit 2; }
done
cores=$(nproc)
jobs=${FUZZ_JOBS:-$((cores / 2))}
[ "$jobs" -lt 1 ] && jobs=1
[ "$jobs" -gt 4 ] && [ -z "${FUZZ_JOBS:-}" ] && jobs=4
[ "$jobs" -gt ${#targets[@]} ] && jobs=${#targets[@]}
# Each target gets an equal share of jobs x seconds, at least one second.
share=$(((seconds * jobs + ${#targets[@]} - 1) / ${#targets[@]}))
[ "$share" -lt 1 ] && share=1

seeds="$build/seeds"
rm -rf "$seeds"
"$build/fuzz/nrbf_seed_writer" "$seeds/nrbf_reader"
"$build/fuzz/fuzz_seed_writer" content "$seeds"
mkdir -p "$build/logs"

run() {
  local name=$1
  local corpus="$build/corpus/$name" findings="$build/findings/$name"
  local dict=()
  case $name in
    catalog|preferences|stats|backend_store|remote_config|track_file|string_table|multiplayer_wire) dict=(-dict=fuzz/json.dict) ;;
  esac
  mkdir -p "$corpus" "$findings" "$seeds/$name"
  "$build/fuzz/${name}_fuzz" "$corpus" "$seeds/$name" "${dict[@]}" -max_total_time="$share" -timeout=5 \
    -rss_limit_mb=2048 -artifact_prefix="$findings/" -print_final_stats=1 >"$build/logs/$name.log" 2>&1 &&
    echo 0 >"$build/logs/$name.rc" || echo 1 >"$build/logs/$name.rc"
}

echo "fuzz: ${#targets[@]} targets, $share s each, $jobs at once"
failed=()
for name in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  rm -f "$build/logs/$name.rc"
  run "$name" &
done
wait
for name in "${targets[@]}"; do
  if [ "$(cat "$build/logs/$name.rc" 2>/dev/null)" = 0 ]; then
    echo "fuzz: $name: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$build/logs/$name.log" |
      grep -o '[0-9]*$' || echo '?') inputs, no finding"
  else
    failed+=("$name")
    echo "fuzz: $name: FINDING (see $build/logs/$name.log)"
    grep -E "ERROR|SUMMARY|Test unit written" "$build/logs/$name.log" | head -5 || true
  fi
done
[ ${#failed[@]} -eq 0 ] || { echo "fuzz: findings in: ${failed[*]}" >&2; exit 1; }
