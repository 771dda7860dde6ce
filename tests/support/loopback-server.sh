# Sourced by the scenario runners: `start_loopback_server DIR` starts a local HTTP server that
# answers 500 to every GET (any reply counts as online) and sets `loopback_port`; it is stopped when
# the sourcing script exits.
start_loopback_server() {
  local port_file=$1/server-port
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
  loopback_server=$!
  trap 'kill "$loopback_server" 2>/dev/null || true; wait "$loopback_server" 2>/dev/null || true' EXIT
  for _ in $(seq 200); do
    [[ -s $port_file ]] && break
    kill -0 "$loopback_server" 2>/dev/null || break
    sleep 0.05
  done
  if [[ ! -s $port_file ]]; then
    echo "the loopback server did not start" >&2
    exit 1
  fi
  loopback_port=$(<"$port_file")
}
