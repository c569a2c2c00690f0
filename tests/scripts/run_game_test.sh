#!/usr/bin/env bash
# `make run`'s launcher: the game runs in the player's data folder, whose rankings outlive the
# build tree. A stand-in game records where it ran and plays a run that rewrites rank.txt.
set -euo pipefail
launcher=$(cd "$(dirname "$0")/../../scripts" && pwd)/run-game.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

make_build() {  # a build tree with content and a stand-in game
  mkdir -p "$work/build/content/Graphics" "$work/build/content/musics"
  touch "$work/build/content/ruzoruzar.ogv" "$work/build/content/Graphics/player.png"
  cat > "$work/build/hask-zomvale" <<'GAME'
#!/usr/bin/env bash
pwd > "$RUN_LOG"
[ -f Graphics/player.png ] && [ -d musics ] && [ -f ruzoruzar.ogv ] || exit 3
[ -z "${NEW_RANKS:-}" ] || echo "$NEW_RANKS" > rank.txt
GAME
  chmod +x "$work/build/hask-zomvale"
}

export RUN_LOG="$work/ran-in" XDG_DATA_HOME="$work/data" HOME="$work/home"
make_build
echo "1,2,3,4,5,6,7,8,9,10,11,12" > "$work/build/content/rank.txt"

# First run: the folder is made, the old rankings move over, the game sees its content.
"$launcher" "$work/build" || fail "first run"
[ "$(cat "$RUN_LOG")" = "$work/data/hask-zomvale" ] || fail "ran in $(cat "$RUN_LOG")"
[ "$(cat "$work/data/hask-zomvale/rank.txt")" = "1,2,3,4,5,6,7,8,9,10,11,12" ] || fail "not moved over"
NEW_RANKS="5,5,5,5,5,5,5,5,5,5,5,5" "$launcher" "$work/build" || fail "second run"

# make clean and a rebuild: the rankings stay.
rm -rf "$work/build"
make_build
[ "$(cat "$work/data/hask-zomvale/rank.txt")" = "5,5,5,5,5,5,5,5,5,5,5,5" ] || fail "rankings lost"
echo "9,9,9,9,9,9,9,9,9,9,9,9" > "$work/build/content/rank.txt"  # moves over only once
"$launcher" "$work/build" || fail "run after rebuild"
[ "$(cat "$work/data/hask-zomvale/rank.txt")" = "5,5,5,5,5,5,5,5,5,5,5,5" ] || fail "overwritten"
[ -L "$work/data/hask-zomvale/Graphics" ] || fail "content is not linked"

# Without XDG_DATA_HOME (or with a relative one) the folder is under ~/.local/share.
XDG_DATA_HOME="relative" "$launcher" "$work/build" || fail "relative XDG_DATA_HOME"
[ "$(cat "$RUN_LOG")" = "$work/home/.local/share/hask-zomvale" ] || fail "ran in $(cat "$RUN_LOG")"

# A folder of the player's own where a link belongs is not replaced.
rm "$work/data/hask-zomvale/musics"
mkdir "$work/data/hask-zomvale/musics"
touch "$work/data/hask-zomvale/musics/mine.ogg"
if "$launcher" "$work/build" 2> "$work/err"; then fail "ran over a real folder"; fi
grep -q "not a link" "$work/err" || fail "no reason given"
[ -f "$work/data/hask-zomvale/musics/mine.ogg" ] || fail "the player's file was touched"
echo "PASS"
