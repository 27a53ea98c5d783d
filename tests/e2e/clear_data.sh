#!/usr/bin/env bash
# "Clear Data" with the real binary, as a guardian meets it: a first run through the agreement,
# the user screen and the main menu, the settings held open, the about screen scrolled down to
# "Clear Data", the parental gate answered and "Yes" in the alert. The app closes with the store
# wiped on disk, and the next start is a first run with the agreement again. Where the app cannot
# close itself (iOS) the same "Yes" leads straight to the agreement instead.
#
# A script cannot read the gate's question, so each case runs twice with the same seed: a probe
# that stops at the gate and dumps the tree, then the run that answers the question it read.
set -euo pipefail
bin="$1/plimsy-baby-free"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/common.bash"
store_file() { python3 "$(dirname "$0")/store_file.py" "$@" || fail "store file: $*"; }
check() { python3 "$(dirname "$0")/startup_check.py" "$work" "$@" || fail "$*"; }

# run NAME FLAGS... -- LINES...: a scripted run on the data folder $work/NAME.d
run() {
  local name=$1; shift
  local flags=()
  while [ "$1" != "--" ]; do flags+=("$1"); shift; done; shift
  printf '%s\n' "$@" > "$work/$name.txt"
  headless "$work/$name.d" "$work/$name.txt" --seed 7 --screen 480x270 "${flags[@]}"
}

# From the start of a first run to the gate of "Clear Data": the agreement, the user screen's
# introduction closed with its X, its home button, the main menu's settings button held for 3 s,
# the hub's introduction closed, its about button, the about screen's introduction closed, five
# slow drags up the list. The tree on the main menu goes to @MENU@.
to_gate=("${accept_agreement[@]}" 'tap-name scenes::UserScene' 'wait-text "User Information" 4' 'wait 2.5'
         'tap 891 479' 'wait 1' 'tap-name backButton' 'wait 4' 'dump-tree @MENU@'
         'down 1 918 498' 'wait 3.3' 'up 1 918 498' 'wait-text "Quick Settings" 4' 'wait 3' 'tap 891 479'
         'wait 1' 'tap-name scenes::About' 'wait 3' 'tap 811 416' 'wait 1')
for _ in 1 2 3 4 5; do to_gate+=('drag 2 480 400 480 250 1' 'wait 0.5'); done
to_gate+=('expect-text "Current Benchmark: 0"' 'tap-text "Clear Data"' 'wait 0.5')

# clear_data NAME FLAGS...: the probe, then the run that answers the gate and says "Yes" in the
# alert; the lines after "Yes" (in $after) run only while the app is still there.
clear_data() {
  local name=$1; shift
  local lines=("${to_gate[@]/@MENU@/$work/$name-menu.json}")
  run "$name-probe" "$@" -- "${lines[@]}" "dump-tree $work/$name-gate.json"
  types "$work/$name-menu.json" | grep -qxF MainMenu || fail "$name: the user screen's home button did not reach the main menu"
  local q sum
  IFS='|' read -r q sum _ < <(gate_question "$work/$name-gate.json") || fail "$name: \"Clear Data\" opened no gate"
  local digits=()
  for d in $(echo "$sum" | grep -o .); do digits+=("tap-text \"$d\""); done
  # The store as the guardian left it just before "Yes", to compare with what "Yes" leaves.
  run "$name" "$@" -- "${lines[@]}" "expect-text \"$q\"" "${digits[@]}" 'tap-text "OK"' 'wait 0.5' \
    'expect-text "Clear ALL Data"' \
    'expect-text "Are you sure you wish to clear all the data and restore everything to the factory defaults?"' \
    "dump-store $work/$name-before.store.json" 'tap-text "Yes"' "${after[@]}"
}

# What "Yes" leaves in the store: the defaults and zeroed counters, and no version, so the next
# start is a first run.
cleared=(showEULA=true btnAuto=false runCount=0 aboutCount=0 settingsCount=0 userInfoCount=0
         benchmark=0)
no_version() {
  python3 -c 'import sys, e2e; assert "version" not in e2e.store(sys.argv[1])' "$1" \
    || fail "$1: the version survived \"Clear Data\""
}

# --- the desktop: "Yes" closes the app ---------------------------------------------------------
desktop() {
  local after=('frames 5' 'expect-text "this line runs only if the app did not close"')
  clear_data desktop
  check desktop-before showEULA=false btnAuto=true runCount=1 aboutCount=1 settingsCount=1 userInfoCount=1
  store_file dump "$work/desktop.d" "$work/desktop-disk.store.json"
  check desktop-disk "${cleared[@]}"
  no_version "$work/desktop-disk.store.json"

  # The next start with the same folder: the welcome with the agreement, as on the very first run.
  run desktop -- 'wait-text "Yes" 6' "dump-tree $work/next.tree.json" "dump-store $work/next.store.json" \
    "${scroll_agreement[@]}" 'expect-text "No"' 'tap-text "Yes"' 'wait-text "Auto Settings" 6'
  check next showEULA=true runCount=1 firstRun=1 aboutCount=0 scene=scenes::Welcome no-scene=scenes::IntroScene
  texts "$work/next.tree.json" | grep -qxF "Vandrel LLC EULA" || fail "the next start shows no agreement"
}

# --- iOS cannot close an app: "Yes" starts over as a first run, in the same run ----------------
ios() {
  # The agreement slides in over the about screen as it leaves.
  local after=('wait-text "Yes" 6' 'wait 2' "dump-tree $work/ios-after.tree.json"
               "dump-store $work/ios-after.store.json" "${scroll_agreement[@]}" 'tap-text "Yes"'
               'wait-text "Auto Settings" 6' 'tap-text "Ok"' 'wait 1')
  clear_data ios --platform ios
  check ios-after showEULA=true btnAuto=false aboutCount=0 settingsCount=0 userInfoCount=0 \
    scene=scenes::Welcome no-scene=scenes::About
  texts "$work/ios-after.tree.json" | grep -qxF "Vandrel LLC EULA" || fail "iOS: no agreement after \"Yes\""
  # The file holds the new acceptance and still no counter from before the wipe.
  store_file dump "$work/ios.d" "$work/ios-disk.store.json"
  check ios-disk showEULA=false aboutCount=0 settingsCount=0 userInfoCount=0
}

# The two cases share nothing but the binary: side by side.
desktop & d=$!
ios & i=$!
wait "$d" || fail "the desktop case"
wait "$i" || fail "the iOS case"
echo ok
