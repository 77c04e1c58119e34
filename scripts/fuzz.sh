#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer with address and undefined-behaviour
# checks) in build-fuzz/ and runs each one for a bounded time; any crash, leak or
# undefined behaviour fails the run and leaves the input in build-fuzz/crash-*.
# Usage: scripts/fuzz.sh [seconds per target, default 60] [target ...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(profile_read profile_edit text_conversions mail_message mail_address form_text savepoint_read)

# ccache, when installed, makes rebuilding unchanged sources (a switched branch, a clean build folder) near instant.
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 "${launcher[@]}" \
  -DQUORVANE_FUZZ=ON -DQUORVANE_GUI=OFF -DQUORVANE_TESTS=OFF -DQUORVANE_BENCH=OFF ${QUORVANE_CMAKE_ARGS:-} >/dev/null
cmake --build build-fuzz --target "${targets[@]/#/fuzz_}"

for t in "${targets[@]}"; do
  # The seeds: the bundled form and the fixture files; what libFuzzer finds is kept
  # next to them in the build folder for the next run.
  corpus=build-fuzz/corpus/$t
  mkdir -p "$corpus"
  cp -f examples/QUORVANE.INI fuzz/seeds/* "$corpus/"
  echo "== fuzz_$t for ${seconds}s"
  log=build-fuzz/fuzz-$t.log
  if ! build-fuzz/fuzz_"$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
      -print_final_stats=1 -artifact_prefix="build-fuzz/crash-$t-" "$corpus" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzz_$t found a fault" >&2
    exit 1
  fi
  grep -E '^stat::(number_of_executed_units|peak_rss_mb)|^Done' "$log" || tail -n 5 "$log"
done
