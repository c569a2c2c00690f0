#!/usr/bin/env bash
# The game started away from its content says so on the terminal, with where it looked and how to
# start it; started beside its content folders it says nothing of the kind. It is given no display
# (the X11 driver with no DISPLAY), so it stops at once without opening a window.
set -euo pipefail
game=${1:?usage: game_without_content_test.sh GAME}
work=$(cd "$(mktemp -d)" && pwd -P)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
start_in() { (cd "$1" && env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 "$game" 2>&1 >/dev/null || true); }

mkdir "$work/away"
said=$(start_in "$work/away")
grep -qF "no game content in $work/away (Graphics/ and musics/ are missing)" <<<"$said" || fail "no content line: $said"
grep -qF '`make run`' <<<"$said" || fail "the line does not say how to start the game: $said"
[ "$(grep -c 'game content' <<<"$said")" = 1 ] || fail "not one line: $said"

mkdir -p "$work/beside/Graphics" "$work/beside/musics"
said=$(start_in "$work/beside")
if grep -q 'game content' <<<"$said"; then fail "content line with the content there: $said"; fi
grep -q 'cannot start' <<<"$said" || fail "the game did not stop for want of a display: $said"
echo "passed"
