#!/usr/bin/env bash
# Sets everything up and starts Quorvane on its bundled default form.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh quorvane
exec ./build/quorvane "$@"
