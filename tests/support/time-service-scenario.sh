#!/usr/bin/env bash
# The game asks the time of our time service over real HTTPS on loopback, trusting only a test
# authority handed to it as its CA file, and of a server of odd replies signed by the same authority.
# Each case checks the log line and the serverTime state; only an accepted reply changes the time.
# Usage: time-service-scenario.sh GAME TIME_SERVICE DATA_DIR
set -euo pipefail
game=$1 service=$2 work=$3
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work"
mkdir -p "$work"
cd "$work"

# An authority, a certificate for 127.0.0.1 signed by it, and one signed by another authority.
make_authority() {
  openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=$1" -keyout "$1.key" -out "$1.pem" 2>/dev/null
}
make_server_certificate() {
  openssl req -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 -keyout "$1.key" -out "$1.csr" 2>/dev/null
  printf 'subjectAltName=IP:127.0.0.1\n' > "$1.ext"
  openssl x509 -req -in "$1.csr" -CA "$2.pem" -CAkey "$2.key" -CAcreateserial -days 2 -extfile "$1.ext" \
    -out "$1.pem" 2>/dev/null
}
make_authority test-ca
make_authority other-ca
make_server_certificate server test-ca
make_server_certificate stranger other-ca

pids=()
trap 'for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done' EXIT
wait_for_port_file() {
  for _ in $(seq 200); do
    [[ -s $1 ]] && { cat "$1"; return; }
    sleep 0.05
  done
  echo "no server wrote $1" >&2
  exit 1
}
"$service" --cert server.pem --key server.key --port 0 --port-file service.port 2>service.log &
pids+=($!)
"$service" --cert stranger.pem --key stranger.key --port 0 --port-file stranger.port 2>stranger.log &
pids+=($!)
python3 "$here/odd-time-server.py" server.pem server.key odd.port &
pids+=($!)
service_port=$(wait_for_port_file service.port)
stranger_port=$(wait_for_port_file stranger.port)
odd_port=$(wait_for_port_file odd.port)

failures=0
# case NAME TIME_URL LOG_TEXT EXPECT_LINES...: one run of the game that asks the time once.
case_run() {
  local name=$1 url=$2 logged=$3
  shift 3
  mkdir -p "data-$name"
  {
    echo "wait 0.5"
    printf '%s\n' "$@"
  } > "$name.txt"
  echo "== $name"
  if ! "$game" --headless --log --script "$name.txt" --data-dir "data-$name" \
      --probe-url "https://127.0.0.1:$odd_port/" --ca-file test-ca.pem --time-url "$url" 2> "$name.log"; then
    echo "$name: the script failed" >&2
    grep -v '^\[' "$name.log" | tail -5 >&2
    failures=$((failures + 1))
  elif ! grep -qF -- "$logged" "$name.log"; then
    echo "$name: no log line with \"$logged\"" >&2
    failures=$((failures + 1))
  fi
}
unchanged=('expect online == true' 'expect serverTime.acceptedReplies == 0'
           'expect serverTime.NowBeforeStart != "1970-01-01T00:00:00"'
           'expect serverTime.NowBeforeStart != "2023-11-14T22:13:20"')

today=$(date -u +%Y-%m-%d)
# Two fetches at a start online: the time's own, and the daily gift's.
case_run accepted "https://127.0.0.1:$service_port/session/timestamp" "NowBeforeStart $today" \
  'expect serverTime.acceptedReplies == 2' 'expect serverTime.lastOutcome == "accepted"' \
  "expect serverTime.NowBeforeStart contains \"${today}T\"" 'expect serverTime.convertTime > 1700000000'
case_run status500 "https://127.0.0.1:$odd_port/status500" "answered status 500" "${unchanged[@]}" \
  'expect serverTime.lastOutcome contains "status 500"'
case_run not_a_number "https://127.0.0.1:$odd_port/notanumber" "holds no number" "${unchanged[@]}" \
  'expect serverTime.lastOutcome contains "holds no number"'
case_run refused "https://127.0.0.1:9/session/timestamp" "request failed" "${unchanged[@]}" \
  'expect serverTime.lastOutcome contains "request failed"'
case_run slow "https://127.0.0.1:$odd_port/slow" "request failed" 'wait 11' "${unchanged[@]}" \
  'expect serverTime.lastOutcome contains "timed out"'
case_run other_authority "https://127.0.0.1:$stranger_port/session/timestamp" "request failed" \
  "${unchanged[@]}" 'expect serverTime.lastOutcome contains "certificate"'
# The service itself: other paths are 404, never a listing.
status=$(curl -s -o /dev/null -w '%{http_code}' --cacert test-ca.pem "https://127.0.0.1:$service_port/")
if [[ $status != 404 ]]; then
  echo "the service answered $status for /" >&2
  failures=$((failures + 1))
fi
((failures == 0))
