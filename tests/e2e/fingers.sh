#!/usr/bin/env bash
# Several fingers landing together in Bubble Pop with the real binary: three, then ten fingers,
# each on a bubble of the wave where no other bubble is drawn over it, pop every one of them
# (read back from tree dumps). The run is repeatable (--seed): a first run finds the bubbles,
# a second puts the fingers down at that moment.
set -euo pipefail
bin="$1/plimsy-baby-free"
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$here/common.bash"

app() { headless "$1" "$2" --screen 480x270 --seed 3; }
# Past the welcome, Bubble Pop played before, its wave at the defaults (17 bubbles).
prepare() {
  printf '%s\n' 'wait 1.5' 'store-set showEULA bool false' 'store-set slideOutCount number 5' \
    'store-set bubblePopCount number 2' 'store-flush' > "$work/prep.txt"
  app "$1" "$work/prep.txt"
}
reach=('wait 9' 'tap-name backButton' 'wait 3' 'tap-name scenes::PlimsyBubbleSelect' 'wait 4'
       'tap-name scenes::PlimsyBubblePop')

# land N SECONDS: N fingers at once, SECONDS into the game
land() {
  local n=$1 at=$2 ids
  ids=$(seq -s ' ' 1 "$n")
  prepare "$work/look$n"
  printf '%s\n' "${reach[@]}" "wait $at" "dump-tree $work/wave$n.json" > "$work/look$n.txt"
  app "$work/look$n" "$work/look$n.txt"
  fingers=$(python3 "$here/targets.py" pick "$work/wave$n.json" scenes::PlimsyBubblePop "$n" \
            2> "$work/places$n") || fail "no $n bubbles to touch"
  prepare "$work/pop$n"
  printf '%s\n' "${reach[@]}" "wait $at" "touch $fingers" "release $ids" 'wait 1.5' \
    "dump-tree $work/popped$n.json" > "$work/pop$n.txt"
  app "$work/pop$n" "$work/pop$n.txt"
  # shellcheck disable=SC2046
  python3 "$here/targets.py" popped "$work/popped$n.json" scenes::PlimsyBubblePop $(cat "$work/places$n") \
    || fail "$n fingers landing together left a bubble unpopped"
}
land 3 9
land 10 12
echo "fingers: ok"
