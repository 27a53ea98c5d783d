#!/usr/bin/env bash
# The three bubble games with the real binary, reached as a parent would: the intro's home
# button, the main menu's bubbles, the chooser's buttons. Bubble Pop and Bubble Pop Top fill
# their waves with babies named by kind; a whole board of Bubble Match is solved by finger and
# congratulates the child. Runs use a fixed seed, so a board laid out once is laid out again.
set -euo pipefail
bin="$1/plimsy-baby-free"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/common.bash"

run() {
  local name=$1; shift
  printf '%s\n' "$@" > "$work/$name.txt"
  headless "$work/d" "$work/$name.txt" --screen 480x270 --seed 9
}
nav=("wait 9" "tap-name backButton" "wait 3" "tap-name scenes::PlimsyBubbleSelect" "wait 4")

# An accepted agreement, games visited before (no introductions), a named child, a small board.
run prep "wait 1.5" "store-set showEULA bool false" "store-set bubblePopCount number 2" \
  "store-set bubblePopTopCount number 2" "store-set bubbleMatchCount number 2" \
  "store-set slideOutCount number 2" "store-set totName text Mia" \
  "store-set bubbleMatchNumber number 8" "store-set bubbleMatchSize number 0.8" "store-flush"

# bubbles TREE SCENE: the games's bubbles, as "name x y" lines
bubbles() {
  python3 - "$1" "$2" <<'PY'
import sys, e2e
scene = e2e.find(sys.argv[1], lambda n: n["type"] == sys.argv[2])
if not scene: sys.exit("no " + sys.argv[2])
for c in scene["children"]:
    if c["type"].startswith("sprites::bubbles::") and c["visible"]:
        print(c["name"], round(c["x"]), round(c["y"]))
PY
}

# 1. Bubble Pop: 17 bubbles at the defaults (16 + 1), six particle bubbles first, then the boys.
run side "${nav[@]}" "tap-name scenes::PlimsyBubblePop" "wait 5" "dump-tree $work/side.json"
bubbles "$work/side.json" scenes::PlimsyBubblePop > "$work/side.names" || fail "no Bubble Pop"
[ "$(wc -l < "$work/side.names")" = 17 ] || fail "Bubble Pop holds $(wc -l < "$work/side.names") bubbles"
[ "$(sed -n 7p "$work/side.names" | cut -d' ' -f1)" = BB_Back ] || fail "the first baby is not BB_Back"
[ "$(head -6 "$work/side.names" | cut -d' ' -f1 | sort -u)" = ParticleBubble ] || fail "no particle bubbles first"

# 2. Bubble Pop Top: the same wave, every bubble on the water.
run top "${nav[@]}" "tap-name scenes::PlimsyBubblePopTop" "wait 5" "dump-tree $work/top.json"
bubbles "$work/top.json" scenes::PlimsyBubblePopTop > "$work/top.names" || fail "no Bubble Pop Top"
[ "$(wc -l < "$work/top.names")" = 17 ] || fail "Bubble Pop Top holds $(wc -l < "$work/top.names") bubbles"
awk '$2 < 0 || $2 > 960 || $3 < 0 || $3 > 540 { exit 1 }' "$work/top.names" || fail "a bubble off the water"

# 3. Bubble Match: the board, then the same board again, solved pair by pair.
match=("${nav[@]}" "tap-name scenes::PlimsyBubbleMatch" "wait 3")
run board "${match[@]}" "dump-tree $work/board.json"
bubbles "$work/board.json" scenes::PlimsyBubbleMatch > "$work/board.names" || fail "no Bubble Match"
[ "$(wc -l < "$work/board.names")" = 8 ] || fail "the board holds $(wc -l < "$work/board.names") bubbles"
[ "$(cut -d' ' -f1 "$work/board.names" | sort | uniq -c | awk '$1 != 2' | wc -l)" = 0 ] || fail "not two of each baby"
taps=()
while read -r name; do
  mapfile -t two < <(awk -v n="$name" '$1 == n { print $2, $3 }' "$work/board.names")
  taps+=("tap ${two[0]}" "wait 1.1" "tap ${two[1]}" "wait 1.7")
done < <(cut -d' ' -f1 "$work/board.names" | sort -u)
run solve "${match[@]}" "${taps[@]}" \
  'wait-text "Congratulations Mia, you matched all the Bubbles with NO misses." 3' \
  "wait 44" "dump-tree $work/next.json"
# ... and a new board follows the congratulation.
[ "$(bubbles "$work/next.json" scenes::PlimsyBubbleMatch | wc -l)" = 8 ] || fail "no next board"
echo "bubble games: ok"
