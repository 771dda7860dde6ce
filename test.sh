#!/usr/bin/env bash
# Sets up the machine, builds the game and runs every test: unit tests and scenario scripts.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
preset=${FISHING_PRESET:-default}
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset"
