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
rm -r "$work/data/hask-zomvale/musics"

# Whatever the player's "rank.txt" is, the game starts, and the old rankings never go through it:
# a link to a file not there yet, a link to itself.
home="$work/data/hask-zomvale"
mkdir "$work/elsewhere"
for target in "$work/elsewhere/rank.txt" rank.txt; do
  rm -f "$home/rank.txt" "$RUN_LOG"
  ln -s "$target" "$home/rank.txt"
  "$launcher" "$work/build" || fail "rank.txt linked to $target: the launcher failed"
  [ -f "$RUN_LOG" ] || fail "rank.txt linked to $target: the game did not start"
  [ "$(readlink "$home/rank.txt")" = "$target" ] || fail "rank.txt linked to $target was changed"
  [ ! -e "$work/elsewhere/rank.txt" ] || fail "old rankings written through the link"
done

# A player's folder made read-only starts the game: with its links right nothing is rewritten, a
# link that leads elsewhere is only warned about, and so are the old rankings that cannot move in.
# Run as a user without privileges, for whom the folder's permissions hold.
as_player() {
  if [ "$(id -u)" -eq 0 ]; then setpriv --reuid=65534 --regid=65534 --clear-groups -- "$@"; else "$@"; fi
}
rm -f "$home/rank.txt"
cp "$launcher" "$work/run-game.sh"
mkdir -m 0777 "$work/player"
chmod 0755 "$work"
for links in right "one elsewhere"; do
  chmod 0755 "$home"
  [ "$links" = right ] || ln -sfn "$work/elsewhere" "$home/musics"
  chmod 0555 "$home"
  rm -f "$work/player/ran-in"
  RUN_LOG="$work/player/ran-in" as_player "$work/run-game.sh" "$work/build" 2> "$work/err" ||
    fail "read-only folder, links $links: the launcher failed: $(cat "$work/err")"
  [ "$(cat "$work/player/ran-in")" = "$home" ] || fail "read-only folder, links $links: the game did not start"
  [ ! -e "$home/rank.txt" ] || fail "read-only folder: rank.txt was made"
done
grep -q "cannot link $home/musics" "$work/err" || fail "no warning for the link left as it was"
chmod 0755 "$home"
echo "PASS"
