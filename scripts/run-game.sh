#!/usr/bin/env bash
# Starts the game in the player's own folder, which keeps "rank.txt" and "Log.txt" across rebuilds,
# new content and `make clean`; the built pictures, sounds and movie are reached through links.
# Usage: scripts/run-game.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: run-game.sh BUILD_DIR}" && pwd)

# XDG base directories: a relative XDG_DATA_HOME is to be ignored.
data_home=${XDG_DATA_HOME:-}
[[ $data_home == /* ]] || data_home="${HOME:?neither XDG_DATA_HOME nor HOME is set}/.local/share"
home="$data_home/hask-zomvale"
mkdir -p "$home"

# A link is made or mended only where it does not already lead to the content, so a folder the
# player has made read-only still starts the game.
for item in Graphics musics ruzoruzar.ogv; do
  content="$build/content/$item"
  if [[ -L $home/$item ]]; then
    [[ $(readlink "$home/$item") == "$content" ]] && continue
  elif [[ -e $home/$item ]]; then
    echo "run-game.sh: $home/$item is not a link to the built content; move it away first" >&2
    exit 1
  fi
  ln -sfn "$content" "$home/$item" || echo "run-game.sh: cannot link $home/$item; starting anyway" >&2
done

# Rankings kept in the build tree by earlier versions move to the player's folder once, and only to
# a name that holds nothing yet (not even a link). Whatever "rank.txt" is, the game copes with it.
if [[ ! -e $home/rank.txt && ! -L $home/rank.txt && -f $build/content/rank.txt ]]; then
  cp -p "$build/content/rank.txt" "$home/rank.txt" ||
    echo "run-game.sh: cannot move the old rankings to $home; starting anyway" >&2
fi

cd "$home"
exec "$build/hask-zomvale"
