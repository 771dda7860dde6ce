#!/usr/bin/env bash
# A game started again over the files its last pause wrote, and paused with nothing changed, writes
# none of them: each file is still the same file (a write would have renamed a new one over it).
# Usage: restart-writes-nothing.sh GAME DATA_DIR
set -euo pipefail
game=$1 data=$2
rm -rf "$data"
mkdir -p "$data"
script=$data/pause.txt
# The same local time in both runs: the settings keep the time of the last pause.
printf 'clock 2026-06-01T12:00:00\nwait 1\npause\nresume\n' >"$script"
files=("$data/Saves/SaveGame.ass" "$data/Saves/SaveAchiev.ass" "$data/settings.json")
# The connectivity probe goes to a closed local port: the game stays offline.
run() { "$game" --headless --data-dir "$data" --probe-url http://127.0.0.1:9/ --script "$script" >/dev/null; }

run
before=$(stat -c '%i %s %n' "${files[@]}")
sleep 1.1  # a second later on the wall, in case anything read the real time
run
after=$(stat -c '%i %s %n' "${files[@]}")
if [[ "$before" != "$after" ]]; then
  printf 'a pause with nothing changed rewrote files:\nbefore:\n%s\nafter:\n%s\n' "$before" "$after"
  exit 1
fi
echo "restart: 3 files kept as they were"
