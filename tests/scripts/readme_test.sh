#!/usr/bin/env bash
# The README's examples as it gives them: its replay script, run as ctest runs one, shows what its
# lines say (each check reads its frames and values from the script's own lines), and its
# screenshot command writes a 640 x 480 PNG.
# Usage: readme_test.sh SOURCE_DIR BUILD_DIR CONTENT_DIR
set -euo pipefail
source=$1
build=$2
content=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The script: the indented block after the line that starts with "Replay scripts".
example=$work/example.replay
awk '/^Replay scripts/ { on = 1; next }
     on && /^    / { print substr($0, 5); seen = 1; next }
     on && seen && !/^$/ { exit }' "$source/README.md" >"$example"
[ -s "$example" ] || fail "no replay script under \"Replay scripts\" in README.md"
cmake -DSCRIPT="$example" -DCONTENT="$content" -DWORK="$work/game" -P "$source/tests/replay_folder.cmake"
"$build/hz-replay" --data "$work/game" "$example" >"$work/trace" || fail "the example script did not run"

at() {  # the value of global $2 in the trace line of frame $1
  awk -v f="frame=$1" -v n="$2=" '$1 == f { for (i = 2; i <= NF; i++) if (index($i, n) == 1) print substr($i, length(n) + 1) }' \
    "$work/trace"
}
expect() {  # frame, global, value, what it shows
  [ "$(at "$1" "$2")" = "$3" ] || { cat "$example"; fail "$4: $2 is '$(at "$1" "$2")' after frame $1, not '$3'"; }
}
line() { grep -E "$1" "$example" | head -1; }  # the script's first line that matches

rank=$(line '^#!rank ' | sed 's/^#!rank \([^,]*\).*/\1/')
expect 0 'rankTimeEasy[0]' "$rank" "the rankings of #!rank are not read"
line '^#!missing Graphics/player.png$' >/dev/null || fail "the player's picture is not left out"
expect 0 'imgPlayer[0]' -1 "the player's picture left out"

read -r start _ <<<"$(line '^[0-9]+ SPACE .*from frame [0-9]+' | sed 's/.*from frame \([0-9]*\).*/\1 x/')"
[ -n "$start" ] || fail "no line that says when play starts"
expect "$((start - 1))" scene 1 "the choice before play"
expect "$start" scene 2 "play from the frame the script names"

read -r first last <<<"$(line '^[0-9]+-[0-9]+ RIGHT' | sed 's/^\([0-9]*\)-\([0-9]*\).*/\1 \2/')"
[ -n "$last" ] || fail "no line that holds RIGHT"
expect "$first" scene 2 "walking in play"
[ "$(at "$last" playerX)" -gt "$(at "$((first - 1))" playerX)" ] || fail "the player did not walk right"

set_line=$(line '^[0-9]+ set ')
frame=${set_line%% *}
read -ra assignments <<<"$(sed 's/^[0-9]* set \([^#]*\).*/\1/' <<<"$set_line")"
for assignment in "${assignments[@]}"; do
  expect "$frame" "${assignment%%=*}" "${assignment#*=}" "the set before frame $frame"
done

line '^[0-9]+ E ' >/dev/null || fail "the editor is not switched on"
read -r frame x y <<<"$(line '^[0-9]+ MOUSE:' | sed 's/^\([0-9]*\) MOUSE:\([0-9]*\),\([0-9]*\).*/\1 \2 \3/')"
cell="stageGrid[$(at "$frame" stage)][$((y / 32))][$((x / 32))]"
expect "$((frame - 1))" "$cell" 1 "the cell under the cursor before the click"
expect "$frame" "$cell" 0 "the cell under the cursor painted with the chosen code"

# The screenshot command, run from the source folder, its picture written here instead.
command=$(grep -o '`build/hz-replay [^`]*--shot [^`]*`' "$source/README.md" | tr -d '`')
[ -n "$command" ] || fail "no screenshot command in README.md"
read -ra args <<<"$command"
args[0]=$build/hz-replay
for i in "${!args[@]}"; do
  [[ ${args[i]} =~ ^([0-9]+):.*\.png$ ]] && args[i]="${BASH_REMATCH[1]}:$work/shot.png"
done
(cd "$source" && "${args[@]}" >/dev/null) || fail "the screenshot command failed: $command"
# PNG's signature, then the header chunk: width 640 (0x280), height 480 (0x1e0).
[ "$(od -An -tx1 -N24 "$work/shot.png" 2>/dev/null | tr -d ' \n')" = \
  89504e470d0a1a0a0000000d4948445200000280000001e0 ] || fail "no 640 x 480 PNG from: $command"
echo "PASS"
