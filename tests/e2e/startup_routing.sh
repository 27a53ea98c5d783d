#!/usr/bin/env bash
# Start-up routing with the real binary: a new user, an ordinary start, a new version, a store
# from an older release, and an agreement still pending. Each start reads what the last left on
# disk: a run of the app used as a guardian would, or a store file as another release left it.
set -euo pipefail
bin="$1/plimsy-baby-free"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/common.bash"

# run NAME DATA_DIR SCRIPT_LINES...: runs the app with a script that first waits for start-up
run() {
  local name=$1 dir=$2; shift 2
  { echo "wait 1.5"; printf '%s\n' "$@"; echo "dump-store $work/$name.store.json"; echo "dump-tree $work/$name.tree.json"; } > "$work/$name.txt"
  headless "$dir" "$work/$name.txt" --screen 480x270
}

check() { python3 "$(dirname "$0")/startup_check.py" "$work" "$@" || fail "$*"; }
store_file() { python3 "$(dirname "$0")/store_file.py" "$@" || fail "store file: $*"; }

# 1. A new user: defaults, first run, one start; the welcome screen is asked for.
run first "$work/a"
check first firstRun=1 runCount=1 version=1.0.6-a showEULA=true firstRunThisVer=true totName=Toddler aboutCount=0 no-scene=scenes::IntroScene
cp -r "$work/a" "$work/c"

# 2. The agreement is accepted: the next start is ordinary and plays the intro.
run accept "$work/a" "${accept_agreement[@]}"
run second "$work/a"
check second firstRun=0 runCount=3 firstRunThisVer=false scene=scenes::IntroScene cpuSpeedOld=prev:accept.cpuSpeed

# 3. A store written by another version, with a name typed there: first run of a new version,
#    nothing reset.
cp -r "$work/a" "$work/v"
store_file edit "$work/v" set version text 1.0.5-a set totName text Zoë
run newver "$work/v"
check newver firstRun=2 firstRunThisVer=true totName=Zoë version=1.0.6-a no-scene=scenes::IntroScene

# 3b. A version stored as a number reads as its text: another version, and nothing is reset.
store_file edit "$work/v" set version number 106
run afternum "$work/v"
check afternum firstRun=2 firstRunThisVer=true totName=Zoë version=1.0.6-a no-scene=scenes::IntroScene

# 4. A store of an older release, which had no aboutCount yet: the alert, and every key back at
#    its default.
cp -r "$work/a" "$work/b"
store_file edit "$work/b" set runCount number 41 delete aboutCount
run upgraded "$work/b" 'expect-text "New Settings have been detected - All Settings will be reset to Factory Defaults?"'
check upgraded runCount=1 firstRun=1 aboutCount=0

# 5. Closed before accepting the agreement (the new user of step 1 just left): the same version,
#    but the welcome screen again.
run again "$work/c"
check again firstRun=1 showEULA=true runCount=2 no-scene=scenes::IntroScene

# 6. Wrong kinds and values out of range under any key: the app starts and runs as usual.
cp -r "$work/a" "$work/d"
store_file edit "$work/d" set brushSize number 42 set volume number -1 set hasSound text yes \
  set bubblesMax text lots set totName number 7
run badstart "$work/d" "wait 10" "tap-name backButton" "wait 2"
check badstart firstRun=0 brushSize=42 scene=MainMenu

# 7. Values at odds with their kind in the file itself (a text under a number, a 3 under a yes/no,
#    a number far out of range): each key reads as its default with one warning naming it, the
#    rest of the profile is kept, nothing is set aside, and the file keeps the odd values.
cp -r "$work/a" "$work/e"
store_file edit "$work/e" set totName text Zoë set parentAge number 41 \
  raw totAgeInMonths number "'abc'" raw hasSound bool 3 raw volume number 1e308
before=$(for k in totAgeInMonths hasSound volume; do python3 "$(dirname "$0")/store_file.py" row "$work/e" $k; done)
run odd "$work/e" 'wait 10' 'tap-name backButton' 'wait 2' 'open-screen scenes::UserScene' 'wait 3' \
  'expect-text "Zoë"' 'expect-text "41"' 'expect-text "16"'
check odd firstRun=0 totName=Zoë parentAge=41 totAgeInMonths=abc scene=scenes::UserScene
[ -z "$(ls "$work/e" | grep broken)" ] || fail "the store was set aside: $(ls "$work/e")"
for k in totAgeInMonths hasSound volume; do
  [ "$(grep -c "setting $k holds" "$work/odd.txt.err")" = 1 ] || fail "not one warning for $k: $(grep setting "$work/odd.txt.err")"
done
after=$(for k in totAgeInMonths hasSound volume; do python3 "$(dirname "$0")/store_file.py" row "$work/e" $k; done)
[ "$before" = "$after" ] || fail "the odd values did not stay on disk: $before / $after"
echo ok
