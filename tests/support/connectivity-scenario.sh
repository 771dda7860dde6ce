#!/usr/bin/env bash
# Runs the headless game against a loopback server that answers 500 to every GET: a reply of any
# status counts as online, switching the network off is seen at the next probe, switching it on again
# likewise. The server lives only as long as this script.
# Usage: connectivity-scenario.sh GAME DATA_DIR
set -euo pipefail
game=$1 data=$2
rm -rf "$data"
mkdir -p "$data"
# shellcheck source=loopback-server.sh
source "$(dirname "$0")/loopback-server.sh"
start_loopback_server "$data"
port=$loopback_port

# Headless runs wait for every reply before the next frame, so the checks do not race the network.
"$game" --headless --data-dir "$data" --probe-url "http://127.0.0.1:$port/" --script - <<'SCRIPT'
# Offline until the first probe completes.
expect online == false
wait 6
expect online == true
net off
wait 6
expect online == false
net on
wait 6
expect online == true
SCRIPT
