#!/usr/bin/env bash
# The benchmark program started by hand from a folder of one's own: it leaves no Log.txt there.
# Usage: bench_test.sh HZ_BENCH
set -euo pipefail
bench=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
cd "$work"

"$bench" --benchmark_filter='TileCodeOverlay|LoadGameAssets|StartUp' --benchmark_min_time=0.01 >/dev/null \
  || fail "the benchmarks did not run"
[ ! -e Log.txt ] || fail "Log.txt left in the folder hz-bench was started from"

echo "PASS"
