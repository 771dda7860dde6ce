#!/usr/bin/env bash
# Runs the game in a window on SDL's dummy video driver (no display needed), closes it the way the
# system does on SIGTERM (SDL turns the signal into a quit event) and checks that both save files and
# the settings were written on the way out.
# Usage: window-close.sh GAME DATA_DIR
set -euo pipefail
game=$1 data=$2
rm -rf "$data"
mkdir -p "$data"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" --data-dir "$data" --probe-url http://127.0.0.1:9/ &
pid=$!

# SDL catches SIGTERM once its event system is up; before that the signal would simply kill the game.
catches_sigterm() {
  local mask
  mask=$(awk '/^SigCgt:/ { print $2 }' "/proc/$pid/status" 2>/dev/null) || return 1
  [[ -n $mask ]] && (((16#$mask >> 14) & 1))
}
for _ in $(seq 200); do
  catches_sigterm && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.05
done
catches_sigterm || { echo "the window did not come up"; kill -KILL "$pid" 2>/dev/null; exit 1; }
# A few frames in the window first.
sleep 0.3
kill -TERM "$pid"

status=0
wait "$pid" || status=$?
[[ $status == 0 ]] || { echo "closing the window ended the game with status $status"; exit 1; }
for file in Saves/SaveGame.ass Saves/SaveAchiev.ass settings.json; do
  [[ -s $data/$file ]] || { echo "closing the window did not write $file"; exit 1; }
done
echo "window close saves: ok"
