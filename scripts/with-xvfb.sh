#!/usr/bin/env bash
# Runs a command against an X server of its own (Xvfb) and stops the server afterwards.
# The server picks a free display itself (-displayfd), so runs started together never race for one,
# and it does not reset when its last client leaves (-noreset), so a program that connects right
# after another one has quit finds it ready. Local connections only, with a cookie of its own.
# Usage: with-xvfb.sh COMMAND [ARGUMENTS...]; exits with the command's status, or with 77 (a skip,
# to ctest) where Xvfb or xauth is missing.
set -euo pipefail

if [ $# -eq 0 ]; then
  echo "usage: $0 COMMAND [ARGUMENTS...]" >&2
  exit 2
fi
for program in Xvfb xauth; do
  command -v "$program" >/dev/null || { echo "skipped: no $program (make test installs it)"; exit 77; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/hz-xvfb-XXXXXX")
server=""
stop_server() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap stop_server EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# The server takes the cookie from this file whatever display it lands on; the client entry
# for that display is added once it is known.
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
: >"$work/auth"
xauth -q -f "$work/auth" add :0 . "$cookie"

# The server writes its display number to the pipe once it accepts connections.
mkfifo "$work/display"
Xvfb -displayfd 3 -noreset -nolisten tcp -auth "$work/auth" -screen 0 1024x768x24 \
  3>"$work/display" </dev/null >/dev/null 2>"$work/server.log" &
server=$!
display=""
read -r display <"$work/display" || true
if [ -z "$display" ]; then
  echo "$0: Xvfb did not start:" >&2
  cat "$work/server.log" >&2
  exit 1
fi
xauth -q -f "$work/auth" add ":$display" . "$cookie"

status=0
env -u WAYLAND_DISPLAY DISPLAY=":$display" XAUTHORITY="$work/auth" "$@" || status=$?
exit "$status"
