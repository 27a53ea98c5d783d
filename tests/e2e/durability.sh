#!/usr/bin/env bash
# Nothing set in a run is lost when the run ends in order: the main menu's exit, the quit
# command, the end of a script, the window's close button, SIGTERM, SIGINT and SIGHUP. Each
# value is set in memory only, as a control sets it, and read back from the file on disk after
# the app has gone, then by the next start. A storm of SIGTERMs during the final write leaves a
# store that opens; in full screen a close request asks first and quits only on "Yes".
set -euo pipefail
bin="$1/plimsy-baby-free"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/common.bash"
run=("$bin" --headless --mute --screen 480x270)
app() { "${run[@]}" "$@"; }

# ondisk DIR KEY VALUE|length:N: the store file itself holds KEY = VALUE (as text), or a text of
# N characters, and the file is sound.
ondisk() {
  python3 - "$@" <<'PY' || fail "on disk: $*"
import sqlite3, sys
d, key, want = sys.argv[1:]
con = sqlite3.connect(f"file:{d}/Settings.sqlite?mode=ro", uri=True)
assert con.execute("pragma integrity_check").fetchone()[0] == "ok", "damaged"
row = con.execute("select value from entries where key=?", (key,)).fetchone()
got = None if row is None else str(row[0])
if want.startswith("length:"):
    assert got is not None and len(got) == int(want[7:]), (key, want)
else:
    assert got == want, (key, got, want)
PY
}

# A store left by an earlier ordinary run: agreement accepted, the same version.
printf '%s\n' "${accept_agreement[@]}" 'quit' > "$work/accept.txt"
app --data-dir "$work/base" --script "$work/accept.txt" 2> "$work/accept.err" || fail "accepting ($(tail -3 "$work/accept.err"))"
ondisk "$work/base" showEULA 0

# 1. Ends the script drives: quit, the end of the script, the main menu's confirmed exit, and
#    the close button of a window.
declare -A ends=(
  [quit]='quit'
  [script-end]='wait 0.1'
  [menu-exit]='wait 10|tap-name backButton|wait 4|tap 42 498|wait-text "Yes" 3|tap-text "Yes"|frames 5|expect-text "the app is still running"'
  [close-windowed]='close|frames 5|expect-text "the app is still running"'
)
for end in "${!ends[@]}"; do
  dir="$work/$end"; cp -r "$work/base" "$dir"
  extra=(); [ "$end" = close-windowed ] && extra=(--windowed)
  { echo 'wait 1.5'; echo "store-set totName text Ended-by-$end"; tr '|' '\n' <<< "${ends[$end]}"; } > "$work/$end.txt"
  app "${extra[@]}" --data-dir "$dir" --script "$work/$end.txt" 2> "$work/$end.err" || fail "$end exited $? ($(tail -3 "$work/$end.err"))"
  ondisk "$dir" totName "Ended-by-$end"
done

# 2. Termination signals, sent from outside while the app waits in real time.
for sig in TERM INT HUP; do
  dir="$work/$sig"; cp -r "$work/base" "$dir"
  printf '%s\n' 'wait 1.5' "store-set totName text Ended-by-$sig" "dump-store $work/$sig.ready" 'wait 120' > "$work/$sig.txt"
  "${run[@]}" --real-clock --data-dir "$dir" --script "$work/$sig.txt" 2> "$work/$sig.err" & pid=$!
  for _ in $(seq 600); do [ -s "$work/$sig.ready" ] && break; sleep 0.05; done
  [ -s "$work/$sig.ready" ] || fail "SIG$sig: the app never got ready"
  kill -s "$sig" "$pid"
  code=0; wait "$pid" || code=$?
  [ "$code" = 0 ] || fail "SIG$sig: exit code $code ($(tail -3 "$work/$sig.err"))"
  ondisk "$dir" totName "Ended-by-$sig"
done

# The next start reads what the last run left: the value shows on the store dump.
printf '%s\n' 'wait 1.5' "dump-store $work/next.json" > "$work/next.txt"
app --data-dir "$work/TERM" --script "$work/next.txt" 2> "$work/next.err" || fail "next start ($(tail -3 "$work/next.err"))"
python3 -c '
import json, sys
s = {e["key"]: e["value"] for e in json.load(open(sys.argv[1]))}
assert s["totName"] == "Ended-by-TERM" and s["firstRun"] == 0, s' "$work/next.json" || fail "next start lost the value"

# 3. SIGTERMs keep coming while the store is written (a large value makes the write long): the
#    run still ends in order and leaves the new contents.
dir="$work/storm"; cp -r "$work/base" "$dir"
big=$(head -c 3000000 /dev/zero | tr '\0' 'z')
printf '%s\n' 'wait 1.5' "store-set big text $big" 'store-set totName text Stormy' "dump-tree $work/storm.ready" 'wait 120' > "$work/storm.txt"
"${run[@]}" --real-clock --data-dir "$dir" --script "$work/storm.txt" 2> "$work/storm.err" & pid=$!
for _ in $(seq 600); do [ -s "$work/storm.ready" ] && break; sleep 0.05; done
[ -s "$work/storm.ready" ] || fail "storm: the app never got ready"
sent=0
# Alive and not yet a zombie waiting to be reaped (which kill would still reach).
alive() { kill -0 "$1" 2>/dev/null && [ "$(cut -d' ' -f3 "/proc/$1/stat" 2>/dev/null)" != Z ]; }
end=$((SECONDS + 60))
while alive "$pid" && [ $SECONDS -lt $end ]; do kill -s TERM "$pid" 2>/dev/null && sent=$((sent + 1)); done
code=0; wait "$pid" || code=$?
[ "$code" = 0 ] || fail "storm: exit code $code after $sent signals ($(tail -3 "$work/storm.err"))"
ondisk "$dir" totName Stormy
ondisk "$dir" big "length:${#big}"

# 4. Full screen: a close request shows the exit confirmation; "No" stays, "Yes" ends the run
#    (and the value is on disk).
dir="$work/locked"; cp -r "$work/base" "$dir"
printf '%s\n' 'wait 1.5' 'store-set totName text Asked' 'close' 'wait-text "Exit Plimsy Baby" 2' 'tap-text "No"' \
  'wait 1' 'close' 'wait-text "Exit Plimsy Baby" 2' "dump-tree $work/locked.tree.json" 'tap-text "Yes"' 'frames 5' \
  'expect-text "the app is still running"' > "$work/locked.txt"
app --data-dir "$dir" --script "$work/locked.txt" 2> "$work/locked.err" || fail "locked close exited $? ($(tail -3 "$work/locked.err"))"
# The script reached its second confirmation: neither the first request nor "No" quit.
[ -s "$work/locked.tree.json" ] || fail "a close request in full screen quit at once"
ondisk "$dir" totName Asked
echo ok
