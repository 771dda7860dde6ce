#!/usr/bin/env bash
# A run replays exactly with its seed: plays a long scenario three times, each in an empty data folder,
# with the state dumped after every second of waiting, and compares a hash of each dump. Two runs with
# one seed must match second by second; a run with another seed must not. The scenario's own checks
# are left out (they hold for its seed only), its clock is fixed, and the ad network fills half of its
# loads, so that advertisements draw from the run's generator too.
# Usage: replay.sh GAME SCENARIO_FOLDER WORK_DIR
set -euo pipefail
game=$1 scenario=$2 work=$3
runner="$(dirname "$0")/run-scenario.sh"
rm -rf "$work"
mkdir -p "$work/scenario"

# Each `wait S` becomes whole seconds, each followed by a dump, and the remainder.
for file in "$scenario"/*; do
  name=$(basename "$file")
  if [[ $name == *.txt && $name != save.txt ]]; then
    {
      echo "clock 2026-03-01T09:00:00"
      awk '
        /^[ \t]*expect / { next }
        $1 == "wait" && NF == 2 {
          whole = int($2); rest = $2 - whole
          for (i = 0; i < whole; ++i) { print "wait 1"; print "dump -" }
          if (rest > 0) printf "wait %.3f\n", rest
          next
        }
        { print }' "$file"
    } > "$work/scenario/$name"
  else
    cp "$file" "$work/scenario/$name"
  fi
done

# The hash of every dump of one run, one a line. The device clock the game reads while it starts is
# the one input a script cannot set (the script's clock line comes after it): that reading is left out.
hashes() {
  local seed=$1
  "$runner" "$game" "$work/scenario" "$work/data-$2" --seed "$seed" --ads-fill 0.5 > "$work/run-$2.out"
  python3 - "$work/run-$2.out" <<'PY'
import hashlib
import json
import sys

with open(sys.argv[1], encoding="utf-8") as run:
    for line in run:
        if not line.startswith("{"):
            continue
        state = json.loads(line)
        state.get("serverTime", {}).pop("NowBeforeStart", None)
        text = json.dumps(state, sort_keys=True, separators=(",", ":"))
        print(hashlib.sha256(text.encode()).hexdigest()[:16])
PY
}

hashes 5 first > "$work/first"
hashes 5 second > "$work/second"
hashes 6 other > "$work/other"

seconds=$(wc -l < "$work/first")
if (( seconds < 60 )); then
  echo "only $seconds dumps: the scenario is too short to show a replay" >&2
  exit 1
fi
if ! cmp -s "$work/first" "$work/second"; then
  line=$(cmp "$work/first" "$work/second" | sed -n 's/.* line \([0-9]*\).*/\1/p' || true)
  echo "seed 5 twice: the states differ from dump $line on (see $work/run-first.out, run-second.out)" >&2
  exit 1
fi
if cmp -s "$work/first" "$work/other"; then
  echo "seeds 5 and 6 gave the same $seconds states: the seed changes nothing" >&2
  exit 1
fi
echo "$seconds dumps: the same with seed 5 twice, different with seed 6"
