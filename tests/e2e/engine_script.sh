#!/usr/bin/env bash
# The automation interface of the real binary: a tap changes the tree, errors give their codes.
set -euo pipefail
bin="$1/engine-demo"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/common.bash"

cat > "$work/tap.txt" <<SCRIPT
# the demo's lamp turns green when its button is tapped
frames 2
dump-tree $work/before.json
tap-name demoButton
dump-tree $work/after.json
screenshot $work/shot.png
SCRIPT
"$bin" --headless --data-dir "$work" --script "$work/tap.txt" || fail "tap script exited $?"
# The scripts' listings of a tree end well when their reader stops early (grep -q leaves at its
# match, on a busy machine before the last line is written); a reader that leaves at once is the
# surest case.
for listing in texts types; do
  "$listing" "$work/after.json" | true || fail "$listing failed when its reader stopped reading"
done
python3 - "$work" <<'PY'
import sys, e2e
work = sys.argv[1]
status = lambda n: n["name"] == "status"
before = e2e.find(work + "/before.json", status)
after = e2e.find(work + "/after.json", status)
assert before["color"] == 0xD03030, before["color"]
assert after["color"] == 0x30C030, after["color"]
assert after["visible"] is True and len(after["bounds"]) == 4
# The screenshot is a real PNG of the surface.
assert e2e.png_size(work + "/shot.png") == (1280, 720), e2e.png_size(work + "/shot.png")
PY

# A bad line: exit 2 and its line number on stderr.
printf 'frames 1\nfrobnicate 3\n' > "$work/bad.txt"
set +e
"$bin" --headless --data-dir "$work" --script "$work/bad.txt" 2> "$work/err.txt"; rc=$?
set -e
[ $rc -eq 2 ] || fail "bad line exited $rc"
grep -q "line 2" "$work/err.txt" || fail "no line number: $(cat "$work/err.txt")"

# A failed expectation: exit 3.
printf 'expect-text "nothing shows this"\n' > "$work/expect.txt"
set +e
"$bin" --headless --data-dir "$work" --script "$work/expect.txt" 2>/dev/null; rc=$?
set -e
[ $rc -eq 3 ] || fail "failed expectation exited $rc"

# A bad command line: exit 2.
set +e
"$bin" --screen 12 2>/dev/null; rc=$?
set -e
[ $rc -eq 2 ] || fail "bad option exited $rc"
echo ok
