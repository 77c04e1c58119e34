#!/usr/bin/env bash
# Builds the core without Qt, with its tests, in build-asan/: address and
# undefined-behaviour sanitizers on, warnings as errors. Then runs those tests, so
# that the core is seen to build without Qt and any memory fault, leak or undefined
# behaviour a test reaches fails the run. CI runs it after scripts/test.sh, which
# has installed the packages and started the test services.
set -euo pipefail
cd "$(dirname "$0")/.."
# ccache, when installed, makes rebuilding unchanged sources (a switched branch, a clean build folder) near instant.
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" \
  -DQUORVANE_GUI=OFF -DQUORVANE_ASAN=ON -DQUORVANE_WERROR=ON -DQUORVANE_BENCH=OFF \
  ${QUORVANE_CMAKE_ARGS:-} >/dev/null
cmake --build build-asan
cd build-asan
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --output-on-failure -j2 --timeout 900
