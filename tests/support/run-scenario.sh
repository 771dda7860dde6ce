#!/usr/bin/env bash
# Runs one scenario script against the headless game in an empty data folder of its own.
# Usage: run-scenario.sh GAME SCRIPT DATA_DIR [extra game arguments]
set -euo pipefail
game=$1 script=$2 data=$3
shift 3
rm -rf "$data"
mkdir -p "$data"
cd "$data"
exec "$game" --headless --script "$script" --data-dir "$data" "$@"
