#!/usr/bin/env bash
# Runs the desktop notification tests against a real notification server (notification-daemon) on a
# private session bus of a virtual display, so nothing reaches the desktop of whoever runs them.
# Usage: notification-daemon.sh SDK_TESTS
set -euo pipefail
tests=$1
daemon=/usr/lib/notification-daemon/notification-daemon
if [[ ! -x $daemon ]]; then
  echo "notification-daemon is missing: run scripts/setup.sh" >&2
  exit 1
fi
if [[ -z ${FISHING_ON_PRIVATE_BUS:-} ]]; then
  export FISHING_ON_PRIVATE_BUS=1
  exec xvfb-run -a -s "-screen 0 720x1280x24" dbus-run-session -- "$0" "$@"
fi
"$daemon" &
daemon_pid=$!
trap 'kill "$daemon_pid" 2>/dev/null || true' EXIT
# The server owns its name on the bus once it is ready.
for _ in $(seq 50); do
  if gdbus call --session --dest org.freedesktop.Notifications --object-path /org/freedesktop/Notifications \
       --method org.freedesktop.Notifications.GetServerInformation >/dev/null 2>&1; then
    break
  fi
  sleep 0.1
done
FISHING_NOTIFICATION_DAEMON=1 "$tests" --gtest_filter='DesktopNotificationsTest.*'
