#!/usr/bin/env bash
# A guardian's first minute with the real binary: the agreement, "No" and "Yes", the automatic
# tuning, a first run of a new version, and a replay of the welcome on an ordinary start.
set -euo pipefail
bin="$1/plimsy-baby-free"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/common.bash"
scroll=("${scroll_agreement[@]}" "wait 1.5")
check() { python3 "$(dirname "$0")/startup_check.py" "$work" "$@" || fail "$*"; }
store_file() { python3 "$(dirname "$0")/store_file.py" "$@" || fail "store file: $*"; }
# ondisk NAME DIR KEY=VALUE...: what the run NAME left in the store file once the app had ended
ondisk() {
  local name=$1 dir=$2; shift 2
  store_file dump "$dir" "$work/$name-disk.store.json"
  check "$name-disk" "$@"
}

# run NAME DATA_DIR LINES...: a scripted run that dumps store and tree at its end
run() {
  local name=$1 dir=$2; shift 2
  { printf '%s\n' "$@"; echo "dump-store $work/$name.store.json"; echo "dump-tree $work/$name.tree.json"; } > "$work/$name.txt"
  headless "$dir" "$work/$name.txt" --screen 480x270
}

# 1. "No": the rejection alert, the store wiped, the app closed; the next start is new again.
printf '%s\n' 'wait-text "Yes" 6' "${scroll[@]}" 'tap-text "No"' 'wait-text "EULA Rejected" 2' 'tap-text "OK"' 'frames 5' \
  'expect-text "this line runs only if the app did not close"' > "$work/reject.txt"
headless "$work/a" "$work/reject.txt" --screen 480x270
run after-reject "$work/a" "wait 1.5"
check after-reject runCount=1 firstRun=1 showEULA=true

# 2. "Yes": the opening, the automatic preset and its alert naming the measured speed; the
#    answer is in the file once the app has ended, as the next start will read it.
run accept "$work/b" 'wait-text "Yes" 6' "${scroll[@]}" 'tap-text "Yes"' 'wait-text "Auto Settings" 6' 'tap-text "Ok"' 'wait 1'
check accept showEULA=false btnAuto=true
ondisk accept "$work/b" showEULA=false btnAuto=true runCount=1
run accept-alert "$work/c" 'wait-text "Yes" 6' "${scroll[@]}" 'tap-text "Yes"' 'wait-text "Auto Settings" 6'
python3 - "$work" <<'PY'
import sys, e2e
work = sys.argv[1]
speed = e2e.store(f"{work}/accept-alert.store.json")["cpuSpeed"]
label = "Low Speed" if speed < 20000 else "Moderate Speed" if speed < 100000 else "High Speed"
texts = [n["text"] for n in e2e.nodes(f"{work}/accept-alert.tree.json") if n["visible"]]
want = f"Your settings have been adjusted for a\n{label} mobile device."
assert want in texts, (want, [t for t in texts if "adjusted" in t])
PY

# The mouse wheel over the agreement reaches its buttons as well (about 70 notches).
wheel=(); for i in $(seq 1 90); do wheel+=("wheel 0 -1 480 300" "frames 2"); done
run accept-wheel "$work/w" 'wait-text "Yes" 6' "${wheel[@]}" 'wait 1' 'tap-text "Yes"' 'wait-text "Auto Settings" 6' 'tap-text "Ok"'
ondisk accept-wheel "$work/w" showEULA=false

# 3. A first run of a new version: no agreement, "First Time running", the settings button. The
#    store is the one this user's earlier release left: the same, but for its version.
cp -r "$work/b" "$work/v"
store_file edit "$work/v" set version text 1.0.5-a
run newver "$work/v" 'wait 4' 'expect-text "First Time running"' 'tap-name scenes::SettingsScene'
check newver firstRun=2 firstRunThisVer=true
texts "$work/newver.tree.json" | grep -qxF "No" && fail "the agreement is shown again"

# 4. The start after the agreement was accepted is ordinary: the intro plays, nothing is reset.
run ordinary "$work/b" 'wait 1.5'
check ordinary firstRun=0 showEULA=false runCount=2 scene=scenes::IntroScene
ondisk ordinary "$work/b" firstRun=0 runCount=2
echo ok
