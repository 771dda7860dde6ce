#!/usr/bin/env bash
# Runs one scenario against the headless game in an empty data folder of its own. A scenario is a
# script, or a folder of scripts (1.txt, 2.txt, ...) run one after another over the same data folder,
# as the game restarting; a save.txt in the folder lists the saved fields the first run starts from,
# an args file the game's extra command-line arguments, and an empty file named online puts the
# game online, its connectivity probe answered by a loopback server.
# Usage: run-scenario.sh GAME SCENARIO DATA_DIR [extra game arguments]
set -euo pipefail
game=$1 scenario=$2 data=$3
shift 3
# Scenarios stay on this machine: the connectivity probe goes to a closed local port unless a
# scenario's own arguments say otherwise.
rm -rf "$data"
mkdir -p "$data"
if [[ -f $scenario/online ]]; then
  # shellcheck source=loopback-server.sh
  source "$(dirname "$0")/loopback-server.sh"
  start_loopback_server "$data"
  set -- --probe-url "http://127.0.0.1:$loopback_port/" "$@"
else
  set -- --probe-url http://127.0.0.1:9/ "$@"
fi
cd "$data"
if [[ -d $scenario ]]; then
  if [[ -f $scenario/save.txt ]]; then
    # shellcheck disable=SC2046
    "${SCENARIO_SAVE:?the scenario_save tool}" "$data" $(grep -v '^#' "$scenario/save.txt")
  fi
  extra=()
  [[ -f $scenario/args ]] && read -r -a extra < "$scenario/args"
  for script in $(ls "$scenario"/*.txt | grep -v '/save.txt$' | sort -V); do
    echo "== $(basename "$script")"
    "$game" --headless --script "$script" --data-dir "$data" "${extra[@]}" "$@"
  done
else
  "$game" --headless --script "$scenario" --data-dir "$data" "$@"
fi
