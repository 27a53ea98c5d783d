#!/usr/bin/env bash
# A parent's change on any screen is on disk a second later, whatever happens next: each run
# changes something through the screen's own controls (the advanced window, a quick preset,
# the user screen, the panels of Balloon Pop and Ten Finger Paint), runs one more second and is
# killed with SIGKILL, which no app can answer. The store file is then read on its own, and
# the next start shows the change.
set -euo pipefail
bin="$1/plimsy-baby-free"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/common.bash"
run=("$bin" --headless --mute --screen 480x270)

# A guardian who has been through every screen before (no first-visit pop-ups), with the
# activities' menus unprotected so that one pull opens them.
printf '%s\n' 'wait 1.5' 'store-set version text 1.0.5-a' 'store-set showEULA bool false' \
  'store-set settingsCount number 5' 'store-set userInfoCount number 5' 'store-set slideOutCount number 5' \
  'store-set balloonPopCount number 5' 'store-set paintCount number 5' \
  'store-set hasMenuProtection bool false' 'store-set balloonsMax number 20' 'store-flush' > "$work/base.txt"
"${run[@]}" --data-dir "$work/base" --script "$work/base.txt" 2> "$work/base.err" || fail "set-up ($(tail -3 "$work/base.err"))"

# ondisk DIR CHECK: CHECK, a Python expression over `v` (the file's values by key), holds.
ondisk() {
  python3 - "$@" <<'PY'
import sqlite3, sys
d, check = sys.argv[1:]
con = sqlite3.connect(f"file:{d}/Settings.sqlite?mode=ro", uri=True)
assert con.execute("pragma integrity_check").fetchone()[0] == "ok", "damaged"
v = dict(con.execute("select key, value from entries"))
if not eval(check):
    sys.exit(f"{check}: on disk {({k: v.get(k) for k in ('volume', 'hasMenuProtection', 'totName', 'balloonsMax', 'hasPaintParticle')})}")
PY
}

# killed NAME CHECK LINES...: the lines, one more second, SIGKILL; then CHECK on the file.
killed() {
  local name=$1 check=$2; shift 2
  local dir="$work/$name"; cp -r "$work/base" "$dir"
  ondisk "$dir" "not ($check)" || fail "$name: the set-up already holds the change"
  printf '%s\n' 'wait 2' "$@" 'wait 1' "dump-tree $work/$name.ready" 'wait 100000' > "$work/$name.txt"
  "${run[@]}" --data-dir "$dir" --script "$work/$name.txt" 2> "$work/$name.err" & local pid=$!
  for _ in $(seq 1200); do [ -s "$work/$name.ready" ] && break; kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
  [ -s "$work/$name.ready" ] || fail "$name: the run never got there ($(tail -3 "$work/$name.err"))"
  kill -9 "$pid"
  wait "$pid" 2>/dev/null || true
  ondisk "$dir" "$check" || fail "$name: the change was lost"
}

killed advanced 'v["volume"] < 0.2 and v["hasMenuProtection"] == 1' \
  'open-screen scenes::SettingsScene' 'wait 3' 'tap 107 352' 'wait 3' \
  'drag 1 649 229 470 229 0.5' 'tap 529 400' 'wait 0.2'
killed quick-preset 'v["volume"] > 0.9' \
  'open-screen scenes::SettingsScene' 'wait 3' 'tap-text "Hi Volume"' 'wait 1' 'tap-text "Yes"'
killed user 'v["totName"] == "Ada"' \
  'open-screen scenes::UserScene' 'wait 3' 'tap 790 189' 'frames 2' 'type "Ada"'
killed balloons 'v["balloonsMax"] == 21' \
  'open-screen scenes::PlimsyBalloons' 'wait 2' 'drag 1 8 264 700 264 0.5' 'wait 2.5' 'tap 443 266'
killed paint 'v["hasPaintParticle"] == 0' \
  'open-screen scenes::TenFingerPaint' 'wait 2' 'drag 1 8 264 700 264 0.5' 'wait 2.5' 'tap 345 253'

# The next start finds the change the killed run made in the advanced window.
printf '%s\n' 'wait 2' "dump-store $work/next.json" 'quit' > "$work/next.txt"
"${run[@]}" --data-dir "$work/advanced" --script "$work/next.txt" 2> "$work/next.err" || fail "next start ($(tail -3 "$work/next.err"))"
python3 -c '
import json, sys
s = {e["key"]: e["value"] for e in json.load(open(sys.argv[1]))}
assert s["volume"] < 0.2 and s["hasMenuProtection"] is True, s' "$work/next.json" || fail "the next start lost the change"
echo ok
