#!/usr/bin/env bash
# Installs the Debian packages that are missing: with "game" those that building and running the
# game needs (`make run`), with "test" those and what the tests and benchmarks need (`make test`).
# Usage: scripts/install-deps.sh game|test
set -euo pipefail
game=(build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libx11-dev libfontconfig-dev fonts-ipafont-gothic
  libpng-dev libjpeg-dev libogg-dev libvorbis-dev libtheora-dev)
# GoogleTest, Google Benchmark, the X server of the window tests and of `hz-bench --live`, and
# clang with libFuzzer for the ranking-file fuzzer.
tests=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth clang libclang-rt-dev)
case "${1:-}" in
  game) packages=("${game[@]}") what="the game needs" ;;
  test) packages=("${game[@]}" "${tests[@]}") what="the game and its tests need" ;;
  *) echo "usage: $0 game|test" >&2; exit 2 ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing the Debian packages $what (apt-get, through sudo unless run as root): ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
