#!/usr/bin/env bash
# `make run` installs only what builds and runs the game, `make test` the tests' packages too:
# install-deps.sh runs against stand-ins for dpkg-query, apt-get, sudo and id that record what
# they are asked, and make shows which mode each target asks for.
# Usage: install_deps_test.sh SOURCE_DIR
set -euo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Stand-ins: a package is installed when its name is a line of $work/installed; apt-get and sudo
# append their arguments to $work/asked; id -u gives $FAKE_UID.
mkdir "$work/bin"
cat >"$work/bin/dpkg-query" <<'EOF'
#!/bin/sh
for p; do :; done
grep -qx "$p" "$WORK/installed" && printf 'install ok installed'
exit 0
EOF
printf '#!/bin/sh\necho "apt-get $*" >>"$WORK/asked"\n' >"$work/bin/apt-get"
printf '#!/bin/sh\necho sudo >>"$WORK/asked"\nexec "$@"\n' >"$work/bin/sudo"
printf '#!/bin/sh\necho "$FAKE_UID"\n' >"$work/bin/id"
chmod +x "$work/bin/"*
export WORK=$work PATH="$work/bin:$PATH"

sorted() { tr -s ' \n' '\n' | grep . | sort | tr '\n' ' ' || true; }

GAME="build-essential cmake pkg-config libsdl2-dev libsdl2-ttf-dev libx11-dev libfontconfig-dev
  fonts-ipafont-gothic libpng-dev libjpeg-dev libogg-dev libvorbis-dev libtheora-dev"
TESTS="libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth clang libclang-rt-dev"

# mode, user id, packages installed already, what apt-get installs ("" for no call), sudo used
cases=(
  "game|1000||$GAME|yes"
  "test|1000||$GAME $TESTS|yes"
  "game|0||$GAME|no"
  "game|1000|$GAME||no"
  "test|1000|$GAME|$TESTS|yes"
  "test|1000|$GAME $TESTS||no"
)
for c in "${cases[@]}"; do
  IFS='|' read -r mode uid installed wanted sudo <<<"${c//$'\n'/ }"
  name="$mode as $uid with $(wc -w <<<"$installed") installed"
  tr -s ' \n' '\n' <<<"$installed" >"$work/installed"
  : >"$work/asked"
  FAKE_UID=$uid "$source/scripts/install-deps.sh" "$mode" >/dev/null || fail "$name: failed"
  install=$(sed -n 's/^apt-get .* --no-install-recommends //p' "$work/asked" | sorted)
  [ "$install" = "$(sorted <<<"$wanted")" ] || fail "$name: installs [$install], not [$(sorted <<<"$wanted")]"
  if [ -n "$wanted" ]; then
    grep -q '^apt-get update' "$work/asked" || fail "$name: no apt-get update"
  fi
  [ "$(grep -c '^sudo$' "$work/asked")" -gt 0 ] && used=yes || used=no
  [ "$used" = "$sudo" ] || fail "$name: sudo used: $used"
done
if "$source/scripts/install-deps.sh" >/dev/null 2>&1; then fail "ran without a mode"; fi

# Which mode each make target asks for (make -n runs nothing).
for target_and_mode in run:game game:game test:test build:test; do
  target=${target_and_mode%:*}
  asked=$(make -n -C "$source" "$target" BUILD="$work/build" | grep 'install-deps.sh' || true)
  [ "$asked" = "scripts/install-deps.sh ${target_and_mode#*:}" ] || fail "make $target asks: $asked"
done
echo "PASS"
