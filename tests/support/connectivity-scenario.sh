#!/usr/bin/env bash
# Runs the headless game against a loopback server that answers 500 to every GET: a reply of any
# status counts as online, switching the network off is seen at the next probe, switching it on again
# likewise. The server lives only as long as this script.
# Usage: connectivity-scenario.sh GAME DATA_DIR
set -euo pipefail
game=$1 data=$2
rm -rf "$data"
mkdir -p "$data"
port_file=$data/server-port

python3 - "$port_file" <<'PY' &
import http.server
import os
import sys


class ErrorForEveryGet(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        self.send_response(500)
        self.send_header("Content-Length", "0")
        self.end_headers()

    def log_message(self, *args):
        pass


server = http.server.HTTPServer(("127.0.0.1", 0), ErrorForEveryGet)
with open(sys.argv[1] + ".tmp", "w") as out:
    out.write(str(server.server_port))
os.replace(sys.argv[1] + ".tmp", sys.argv[1])
server.serve_forever()
PY
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true' EXIT

for _ in $(seq 200); do
  [[ -s $port_file ]] && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.05
done
if [[ ! -s $port_file ]]; then
  echo "connectivity-scenario: the loopback server did not start" >&2
  exit 1
fi
port=$(<"$port_file")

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
