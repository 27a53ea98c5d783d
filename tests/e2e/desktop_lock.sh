#!/usr/bin/env bash
# Full screen under a real window manager (Openbox on a virtual X display), with another window
# open: Alt+Tab, the system key and Alt+F4 go to the app, which stays in front and asks nothing;
# a close request from the window manager brings up "Exit Plimsy Baby", and "Yes" ends the run
# with the settings on disk.
set -euo pipefail
bin="$1/plimsy-baby-free"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/common.bash"
export work bin e2e_dir

cat > "$work/session.sh" <<'SESSION'
set -euo pipefail
source "$e2e_dir/common.bash"
# The welcome of a new user is up: the agreement's own "Yes" (button, then its label) comes
# first in the tree, the confirmation's (above it) after.
await() { for _ in $(seq 1200); do [ -s "$1" ] && return 0; sleep 0.05; done; fail "timed out waiting for $1"; }
openbox > "$work/openbox.log" 2>&1 &
xmessage -geometry 300x100+10+10 "another window" &
sleep 1
printf '%s\n' 'wait 1.5' 'store-set totName text Locked' "dump-store $work/ready.json" 'wait 6' \
  "dump-tree $work/keys.tree.json" 'wait 6' "dump-tree $work/close.tree.json" 'tap-text "Yes" 2' 'frames 5' \
  'expect-text "the app is still running"' > "$work/s.txt"
"$bin" --mute --real-clock --data-dir "$work/data" --script "$work/s.txt" 2> "$work/app.err" & pid=$!
await "$work/ready.json"
sleep 0.5
front=$(xdotool getactivewindow)
[ "$(xdotool getwindowpid "$front")" = "$pid" ] || fail "the app is not in front"
for keys in alt+Tab super alt+F4 ctrl+alt+Delete alt+Tab; do xdotool key "$keys"; sleep 0.2; done
[ "$(xdotool getactivewindow)" = "$front" ] || fail "the keys switched away from the app"
kill -0 "$pid" || fail "the keys closed the app"
await "$work/keys.tree.json"
wmctrl -c "Plimsy Baby Free"
code=0; wait "$pid" || code=$?
[ "$code" = 0 ] || fail "the app exited $code ($(tail -3 "$work/app.err"))"
SESSION
env -u SDL_VIDEODRIVER xvfb-run -a -s "-screen 0 1280x720x24" bash "$work/session.sh"

texts "$work/keys.tree.json" | grep -qxF "Exit Plimsy Baby" && fail "a key opened the exit confirmation"
texts "$work/close.tree.json" | grep -qxF "Exit Plimsy Baby" || fail "the close request did not ask"
python3 "$e2e_dir/store_file.py" dump "$work/data" "$work/disk.json"
python3 -c 'import sys, e2e; s = e2e.store(sys.argv[1]); assert s["totName"] == "Locked", s' \
  "$work/disk.json" || fail "the name set before closing is not on disk"
echo ok
