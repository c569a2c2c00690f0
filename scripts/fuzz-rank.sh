#!/bin/sh
# Builds the ranking-file fuzz target with libFuzzer and the address and undefined-behaviour
# sanitizers, then runs it for a bounded time. Exits with 77 (a skip, to ctest) without clang++.
# Usage: scripts/fuzz-rank.sh [--runs N | --seconds S] [--out DIR]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
limit="-max_total_time=60"
out="$root/build/fuzz"
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) limit="-runs=$2"; shift 2 ;;
    --seconds) limit="-max_total_time=$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    *) echo "usage: $0 [--runs N | --seconds S] [--out DIR]" >&2; exit 2 ;;
  esac
done
command -v clang++ >/dev/null || { echo "skipped: no clang++ (make test installs it)"; exit 77; }
mkdir -p "$out/corpus"
out=$(cd "$out" && pwd)
# The warning flags are the build's own (HZ_WARNINGS in CMakeLists.txt).
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion \
  -I "$root" "$root/tests/fuzz/rank_fuzz.cpp" "$root/game/ranking.cpp" \
  "$root/platform/core/small_file.cpp" -o "$out/rank_fuzz"
# Seeds: a written file, two groups, text in the middle, a number too large.
printf '999,999,999,999,999,999,999,999,999,999,999,999' >"$out/corpus/seed-empty"
printf '1,2,3,4,5,6,7,8,9,10,11,12\n13,14,15,16,17,18,19,20,21,22,23,24' >"$out/corpus/seed-two"
printf '7,8,x,9' >"$out/corpus/seed-text"
printf '5,2147483648,-2147483649,6' >"$out/corpus/seed-large"
# Every run rewrites the file and flushes it to the disk: in a folder in memory 20000 runs take
# about a second, on a disk about 15. A TMPDIR already set is used as it is.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
cd "$out"
UBSAN_OPTIONS=halt_on_error=1 ASAN_OPTIONS=detect_leaks=1 \
  ./rank_fuzz -max_len=256 -artifact_prefix="$out/" "$limit" "$out/corpus"
