#!/usr/bin/env bash
# Builds the fuzz preset (clang, libFuzzer, ASan + UBSan) and runs every fuzz target for the given time,
# up to JOBS targets at once, each from its committed seeds (fuzz/corpus/<corpus>, with its dictionary
# when there is one). Prints target, executions, coverage and findings; a finding's input is kept in
# build/fuzz/findings/<target>/ and belongs, once fixed, in fuzz/regressions/<corpus>/ (replayed by ctest).
# Usage: scripts/fuzz.sh [SECONDS_PER_TARGET (default 30)] [JOBS (default 4)]
#   CI smoke:        scripts/fuzz.sh 30 4
#   long campaign:   scripts/fuzz.sh 14400 "$(nproc)"
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
jobs=${2:-4}
[[ $seconds =~ ^[0-9]+$ && $seconds -ge 1 && $seconds -le 604800 ]] || { echo "fuzz: seconds must be 1..604800, not '$seconds'" >&2; exit 2; }
[[ $jobs =~ ^[0-9]+$ && $jobs -ge 1 && $jobs -le 256 ]] || { echo "fuzz: jobs must be 1..256, not '$jobs'" >&2; exit 2; }

./scripts/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j4

out=build/fuzz/campaign
rm -rf "$out"
mkdir -p "$out"

run_target() {  # name corpus
  local name=$1 corpus=$2 work=$out/corpus-$1 findings=build/fuzz/findings/$1
  mkdir -p "$work" "$findings"
  local dict=()
  [[ -f fuzz/dict/$corpus.dict ]] && dict=(-dict="fuzz/dict/$corpus.dict")
  # New inputs go to a working copy; the committed seeds stay as they are.
  "build/fuzz/fuzz/$name" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$findings/" "${dict[@]}" "$work" "fuzz/corpus/$corpus" \
    >"$out/$name.log" 2>&1 || true
}

mapfile -t targets < <(sed -n 's/^fishing_fuzz_target(\([A-Za-z]*\) [a-z_]* \([a-z]*\))$/\1 \2/p' fuzz/CMakeLists.txt)
running=0
for target in "${targets[@]}"; do
  # shellcheck disable=SC2086
  run_target $target &
  running=$((running + 1))
  if ((running >= jobs)); then
    wait -n
    running=$((running - 1))
  fi
done
wait

status=0
printf '%-24s %14s %10s %9s\n' target executions coverage findings
for target in "${targets[@]}"; do
  name=${target%% *}
  log=$out/$name.log
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  coverage=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  findings=$(find "build/fuzz/findings/$name" -type f | wc -l)
  printf '%-24s %14s %10s %9s\n' "$name" "${execs:-?}" "${coverage:-?}" "$findings"
  if [[ -z $execs || $findings -ne 0 ]]; then
    status=1
    echo "  see $log" >&2
  fi
done
exit $status
