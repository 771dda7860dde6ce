#!/usr/bin/env bash
# Drives the headless game line by line through standard input, as another program would: each command
# runs to its end, `dump -` answers with one line of JSON, and the end of input ends the run with 0.
# Usage: stdin-driver.sh GAME DATA_DIR
set -euo pipefail
game=$1 data=$2
rm -rf "$data" && mkdir -p "$data"

coproc GAME { "$game" --headless --script - --data-dir "$data"; }

ask() {  # sends commands, then reads the single line that `dump -` prints
    printf '%s\n' "$@" "dump -" >&"${GAME[1]}"
    IFS= read -r -t 20 reply <&"${GAME[0]}"
    printf '%s' "$reply"
}

state=$(ask "frames 5")
[[ $state == *'"frame":5'* ]] || { echo "after 5 frames: $state"; exit 1; }

# Time does not pass while the game waits for the next line.
sleep 0.3
state=$(ask "wait 0.5")
[[ $state == *'"frame":35'* ]] || { echo "after waiting 0.5 s: $state"; exit 1; }

exec {to_game}>&"${GAME[1]}"-
exec {to_game}>&-
wait "$GAME_PID"
echo "stdin driver: ok"
