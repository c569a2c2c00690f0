#!/usr/bin/env bash
# The benchmark program started by hand from a folder of one's own: it leaves no Log.txt there,
# `--live` finds a replay script named relative to that folder, and a game that cannot start is
# reported as such, with no times.
# Usage: bench_test.sh HZ_BENCH SOURCE_DIR
set -euo pipefail
bench=$1
script=$2/tests/replay/route_easy_whole_run.replay
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
cd "$work"

"$bench" --benchmark_filter='TileCodeOverlay|LoadGameAssets|StartUp' --benchmark_min_time=0.01 >/dev/null \
  || fail "the benchmarks did not run"
[ ! -e Log.txt ] || fail "Log.txt left in the folder hz-bench was started from"

cp "$script" run.replay
"$bench" --live run.replay 5 >out.txt 2>err.txt || { cat out.txt err.txt; fail "--live with a relative path"; }
grep -q "^play frames: 5 " out.txt || { cat out.txt; fail "no play stretch timed"; }

if SDL_VIDEODRIVER=none-such "$bench" --live run.replay 5 >out.txt 2>err.txt; then
  fail "a game that did not start counted as a run"
fi
grep -q "the game did not start" out.txt || { cat out.txt; fail "not said that the game did not start"; }
! grep -q " ms" out.txt || { cat out.txt; fail "times printed for a game that did not start"; }
[ ! -e Log.txt ] || fail "Log.txt left in the folder hz-bench was started from"
echo "PASS"
