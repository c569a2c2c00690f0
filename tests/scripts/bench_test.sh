#!/usr/bin/env bash
# The benchmark program started by hand from a folder of one's own: it leaves no Log.txt there,
# `--live` finds a replay script named relative to that folder and keeps its X server to itself,
# and a game that cannot start is reported as such, with no times. Exits with 77 (a skip) without
# Xvfb.
# Usage: bench_test.sh HZ_BENCH SOURCE_DIR
set -euo pipefail
bench=$1
script=$2/tests/replay/route_easy_whole_run.replay
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
real_xvfb=$(command -v Xvfb) || { echo "skipped: no Xvfb (make test installs it)"; exit 77; }
cd "$work"

"$bench" --benchmark_filter='TileCodeOverlay|LoadGameAssets|StartUp' --benchmark_min_time=0.01 >/dev/null \
  || fail "the benchmarks did not run"
[ ! -e Log.txt ] || fail "Log.txt left in the folder hz-bench was started from"

# Neither the X server nor the game inherits a descriptor it was not meant to have, not even one
# hz-bench itself was given (9, opened here): the server has its standard files and the pipe it
# names its display on (3), the game its standard files. A stand-in for Xvfb lists what the server
# gets, then becomes it.
mkdir wrap
printf '#!/bin/sh\nfind /proc/$$/fd -mindepth 1 -fprintf "%s/server-fds" "%%f %%l\\n"\nexec "%s" "$@"\n' \
  "$work" "$real_xvfb" >wrap/Xvfb
chmod +x wrap/Xvfb
cp "$script" run.replay
PATH="$work/wrap:$PATH" "$bench" --live run.replay 5 >out.txt 2>err.txt 9>planted ||
  { cat out.txt err.txt; fail "--live with a relative path"; }
grep -q "^play frames: 5 " out.txt || { cat out.txt; fail "no play stretch timed"; }
grep -qx "descriptors inherited: 0 1 2" out.txt || { cat out.txt; fail "the game inherited descriptors"; }
server=$(grep -v " $work/wrap/Xvfb\$" server-fds | cut -d' ' -f1 | sort -n | tr '\n' ' ')
[ "$server" = "0 1 2 3 " ] || { cat server-fds; fail "the X server inherited descriptors"; }
# The server takes a cookie, which the game has (it showed its frames) and a client without it lacks.
grep -qx "a client without the X server's cookie: refused" out.txt || { cat out.txt; fail "no cookie asked for"; }

if SDL_VIDEODRIVER=none-such "$bench" --live run.replay 5 >out.txt 2>err.txt; then
  fail "a game that did not start counted as a run"
fi
grep -q "the game did not start" out.txt || { cat out.txt; fail "not said that the game did not start"; }
! grep -q " ms" out.txt || { cat out.txt; fail "times printed for a game that did not start"; }
[ ! -e Log.txt ] || fail "Log.txt left in the folder hz-bench was started from"
echo "PASS"
