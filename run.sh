#!/usr/bin/env bash
# Sets up the machine, builds the game and starts it in a window; arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target fishing
exec ./build/default/fishing "$@"
