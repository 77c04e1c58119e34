#!/usr/bin/env bash
# Sets everything up (packages, build, the test printer queue) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
QUORVANE_TEST_PACKAGES=1 ./scripts/setup.sh
if [ -x scripts/start-test-services.sh ]; then ./scripts/start-test-services.sh; fi
cd build
ctest --output-on-failure -j2 --timeout 600
