#!/usr/bin/env bash
# Start-up routing with the real binary: a new user, an ordinary start, a new version, a store
# from an older release, and an agreement still pending. Each start reads what the last wrote.
set -euo pipefail
bin="$1/plimsy-baby-free"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# run NAME DATA_DIR SCRIPT_LINES...: runs the app with a script that first waits for start-up
run() {
  local name=$1 dir=$2; shift 2
  { echo "wait 1.5"; printf '%s\n' "$@"; echo "dump-store $work/$name.store.json"; echo "dump-tree $work/$name.tree.json"; } > "$work/$name.txt"
  "$bin" --headless --mute --screen 480x270 --data-dir "$dir" --script "$work/$name.txt" 2> "$work/$name.err" || fail "$name exited $? ($(tail -3 "$work/$name.err"))"
}

check() { python3 "$(dirname "$0")/startup_check.py" "$work" "$@" || fail "$*"; }

# 1. A new user: defaults, first run, one start; the welcome screen is asked for.
run first "$work/a"
check first firstRun=1 runCount=1 version=1.0.6-a showEULA=true firstRunThisVer=true totName=Toddler aboutCount=0 no-scene=scenes::IntroScene

# 2. The agreement was accepted: the next start is ordinary and plays the intro.
run accept "$work/a" "store-set showEULA bool false" "store-flush"
run second "$work/a"
check second firstRun=0 runCount=3 firstRunThisVer=false scene=scenes::IntroScene cpuSpeedOld=prev:accept.cpuSpeed

# 3. A store written by another version: first run of a new version, nothing reset.
run oldver "$work/a" "store-set version text 1.0.5-a" "store-set totName text Zoë" "store-flush"
run newver "$work/a"
check newver firstRun=2 firstRunThisVer=true totName=Zoë version=1.0.6-a no-scene=scenes::IntroScene

# 3b. A version stored as a number reads as its text: another version, and nothing is reset.
run numver "$work/a" "store-set version number 106" "store-flush"
run afternum "$work/a"
check afternum firstRun=2 firstRunThisVer=true totName=Zoë version=1.0.6-a no-scene=scenes::IntroScene

# 4. A store of an older release (no aboutCount): the alert, and every key back at its default.
run older "$work/b" "store-set version text 1.0.6-a" "store-set runCount number 41" "store-flush"
python3 - "$work/b" <<'PY'
import sqlite3, sys, glob
# Remove the newest key the way an older release's store lacks it.
for db in glob.glob(sys.argv[1] + "/**/*", recursive=True):
    try:
        con = sqlite3.connect(db)
        tables = [r[0] for r in con.execute("select name from sqlite_master where type='table'")]
    except Exception:
        continue
    for t in tables:
        cols = [r[1] for r in con.execute(f"pragma table_info({t})")]
        if "key" in cols:
            con.execute(f"delete from {t} where key='aboutCount'")
            con.commit()
PY
run upgraded "$work/b" 'expect-text "New Settings have been detected - All Settings will be reset to Factory Defaults?"'
check upgraded runCount=1 firstRun=1 aboutCount=0

# 5. Closed before accepting the agreement: the same version, but the welcome screen again.
run pending "$work/a" "store-set showEULA bool true" "store-flush"
run again "$work/a"
check again firstRun=1 no-scene=scenes::IntroScene

# 6. Wrong kinds and values out of range under any key: the app starts and runs as usual.
run badprep "$work/a" "store-set showEULA bool false" "store-set brushSize number 42" \
  "store-set volume number -1" "store-set hasSound text yes" "store-set bubblesMax text lots" \
  "store-set totName number 7" "store-flush"
run badstart "$work/a" "wait 10" "tap-name backButton" "wait 2"
check badstart firstRun=0 brushSize=42 scene=MainMenu
echo ok
