#!/usr/bin/env bash
# Sets up the machine, builds the game and runs every test: unit tests and scenario scripts.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
preset=${FISHING_PRESET:-default}
# FISHING_WERROR=ON (as CI sets it) makes every warning an error.
cmake --preset "$preset" -DFISHING_WERROR="${FISHING_WERROR:-OFF}" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset"
