#!/usr/bin/env bash
# Plays a sale and an upgrade in the headless game, ends the game one way, and starts it again over
# the same data folder to check that the progress was saved. WAY is one of:
#   quit     the script's quit command
#   alert    the back key, then the quit alert's Quit button
#   sigterm  SIGTERM while the game waits for its next line
#   sigint   SIGINT while the game runs frames
# Usage: quit-after-sale.sh GAME DATA_DIR WAY   (SCENARIO_SAVE names the scenario_save tool)
set -euo pipefail
game=$1 data=$2 way=$3
scripts=$(dirname "$0")/quit
rm -rf "$data"
mkdir -p "$data"
"${SCENARIO_SAVE:?the scenario_save tool}" "$data" Tutorial=false money=40
# The connectivity probe goes to a closed local port: the game stays offline.
args=(--headless --data-dir "$data" --probe-url http://127.0.0.1:9/)

# exec: the coprocess is the game itself, so the signals reach it.
coproc GAME { exec "$game" "${args[@]}" --script -; }
pid=$GAME_PID
send() { printf '%s\n' "$@" >&"${GAME[1]}"; }

# The sale ends with `dump -`: its one line says that every command before it has run.
send "$(<"$scripts/sale.txt")"
IFS= read -r -t 60 _ <&"${GAME[0]}" || { echo "the sale did not finish"; exit 1; }

case $way in
  quit) send quit ;;
  alert) send "key back" "wait 1" "expect windows.top == \"AlertToQuitTheGame\"" "tap QuitButton" ;;
  sigterm) kill -TERM "$pid" ;;
  sigint)
    send "wait 600"
    sleep 0.5
    kill -INT "$pid"
    ;;
  *) echo "unknown way to quit: $way"; exit 2 ;;
esac

for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  echo "$way: the game is still running after 10 s"
  kill -KILL "$pid"
  exit 1
fi
status=0
wait "$pid" || status=$?
[[ $status == 0 ]] || { echo "$way: the game ended with status $status"; exit 1; }

"$game" "${args[@]}" --script "$scripts/restart.txt"
echo "progress kept after $way: ok"
