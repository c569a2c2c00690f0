#!/usr/bin/env bash
# A machine without the tests' packages: a build tree configured without GoogleTest and Google
# Benchmark (as `make run` leaves one there) has the game and lists the tests that need them as
# skipped; configured again once they are there (as `make test` does) it has those tests, and every
# program builds with the project's warning flags. Without Xvfb, xauth and clang++ the tests that
# need them are skipped too, saying why. Where the packages are not installed (PACKAGES_FOUND is
# not 1) only the first part can run: the rest is skipped.
# Usage: setup_test.sh SOURCE_DIR CONTENT_DIR PACKAGES_FOUND
set -euo pipefail
source=$1
content=$2
packages_found=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
tree=$work/tree

configure() {  # without GoogleTest and Google Benchmark when $1 is ON
  cmake -S "$source" -B "$tree" -DHZ_CONTENT_FROM="$content" -DCMAKE_DISABLE_FIND_PACKAGE_GTest="$1" \
    -DCMAKE_DISABLE_FIND_PACKAGE_benchmark="$1" >"$work/configure.txt" 2>&1 ||
    { cat "$work/configure.txt"; fail "configuring with the test packages hidden: $1"; }
  cmake --build "$tree" --target help >"$work/targets.txt"
}
has_target() { grep -qx "\.\.\. $1" "$work/targets.txt"; }
# Runs the named tests in the scratch tree; each must be reported skipped, with its reason.
expect_skipped() {  # PATH, then test name and reason pairs
  local path=$1 names=""
  shift
  for ((i = 1; i <= $#; i += 2)); do names+="${names:+|}${!i}"; done
  PATH=$path ctest --test-dir "$tree" -V -R "^($names)\$" >"$work/ctest.txt" 2>&1 || true
  for ((i = 1; i <= $#; i += 2)); do
    local name=${!i} reason_at=$((i + 1))
    grep -qE "Test +#[0-9]+: $name \.+\*\*\*Skipped" "$work/ctest.txt" || { cat "$work/ctest.txt"; fail "$name not skipped"; }
    grep -qF "skipped: ${!reason_at}" "$work/ctest.txt" || { cat "$work/ctest.txt"; fail "$name: no reason"; }
  done
}

configure ON
for target in game hask-zomvale hz-replay; do has_target "$target" || fail "no $target without the test packages"; done
for target in hz-tests hz-window-tests hz-bench; do
  if has_target "$target"; then fail "$target defined without the package it needs"; fi
done
expect_skipped "$PATH" unit_tests "no GoogleTest" window.front_end "no GoogleTest" scripts.bench "no Google Benchmark"

[ "$packages_found" = 1 ] ||
  { echo "skipped: GoogleTest or Google Benchmark is not installed, so not found again"; exit 77; }
configure OFF
for target in hz-tests hz-window-tests hz-bench; do has_target "$target" || fail "no $target once the packages are there"; done

# Every program, the tests and the benchmark too, builds with the project's warning flags, and so
# does the fuzz target (its script calls clang++ itself).
warnings=$(sed -n 's/^set(HZ_WARNINGS \(.*\))$/\1/p' "$source/CMakeLists.txt")
[ -n "$warnings" ] || fail "no HZ_WARNINGS in CMakeLists.txt"
for target in hask-zomvale hz-replay hz-tests hz-window-tests hz-bench hz-live-game; do
  grep -qF -- "$warnings" "$tree/CMakeFiles/$target.dir/flags.make" || fail "$target builds without $warnings"
done
grep -qF -- "$warnings" "$source/scripts/fuzz-rank.sh" || fail "the fuzz target builds without $warnings"

# PATH as it is, but for Xvfb, xauth and clang++.
mkdir "$work/bin"
IFS=: read -ra dirs <<<"$PATH"
for dir in "${dirs[@]}"; do ln -s "$dir"/* "$work/bin/" 2>/dev/null || true; done
rm -f "$work/bin/Xvfb" "$work/bin/xauth" "$work/bin/clang++"
expect_skipped "$work/bin" window.front_end "no Xvfb" scripts.bench "no Xvfb" fuzz.rank_file "no clang++"
# The window tests need xauth as well.
ln -s "$(command -v Xvfb)" "$work/bin/Xvfb"
expect_skipped "$work/bin" window.front_end "no xauth"
echo "PASS"
