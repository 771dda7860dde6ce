#!/usr/bin/env bash
# Runs a daily-gift scenario: a folder of scripts (1.txt, 2.txt, ...) played one after another over
# one data folder, the game restarting between them. Each script names the time service's moment on
# its first line, "# server YYYY-MM-DDTHH:MM:SS" (UTC), and the game asks a loopback HTTPS server that
# answers that moment, trusting only a test authority; a script without the line runs offline.
# Usage: daily-scenario.sh GAME SCENARIO_DIR WORK_DIR
set -euo pipefail
game=$1 scenario=$2 work=$3
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work"
mkdir -p "$work/data"
cd "$work"
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=test-ca -keyout ca.key -out ca.pem 2>/dev/null
openssl req -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 -keyout server.key -out server.csr 2>/dev/null
printf 'subjectAltName=IP:127.0.0.1\n' > server.ext
openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 2 -extfile server.ext \
  -out server.pem 2>/dev/null
python3 "$here/odd-time-server.py" server.pem server.key port &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true' EXIT
for _ in $(seq 200); do [[ -s port ]] && break; sleep 0.05; done
port=$(cat port)
for script in $(ls "$scenario"/*.txt | sort -V); do
  echo "== $(basename "$script")"
  moment=$(sed -n '1s/^# server \([0-9T:-]*\)$/\1/p' "$script")
  if [[ -n $moment ]]; then
    stamp=$(date -u -d "${moment/T/ }" +%s)
    online=(--probe-url "https://127.0.0.1:$port/" --time-url "https://127.0.0.1:$port/at/$stamp")
  else
    online=(--probe-url http://127.0.0.1:9/)
  fi
  "$game" --headless --script "$script" --data-dir data --ca-file ca.pem "${online[@]}"
done
