#!/usr/bin/env bash
# Nothing leaves the device: the real binary, traced by strace through a visit of every screen a
# user can reach (the agreement of a new user accepted, the automatic tuning, the welcome, the
# intro, the main menu, the bubble game chooser, Balloon Pop and Ten Finger Paint with their
# menus), opens no network socket at all. Local sockets (AF_UNIX: the display, the sound server,
# the name service) are the only ones allowed; an internet socket (AF_INET, AF_INET6, AF_PACKET)
# or a routing socket (AF_NETLINK with NETLINK_ROUTE, which looks for network interfaces) fails.
set -euo pipefail
bin="$1/plimsy-baby-free"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/common.bash"
command -v strace >/dev/null || fail "strace is missing (scripts/setup installs it)"

# traced NAME COMMAND...: runs the command under strace, every process and thread it starts too.
traced() {
  local name=$1; shift
  strace -f -qq --seccomp-bpf -e trace=socket,socketpair,connect,bind -o "$work/$name.trace" "$@" 2> "$work/$name.err" \
    || fail "$name exited $? ($(tail -3 "$work/$name.err"))"
}

# network NAME: the trace's lines that reach beyond the device.
network() {
  grep -E 'socket\((AF_INET|AF_INET6|AF_PACKET|PF_INET|PF_INET6)|socket\(AF_NETLINK, [^)]*NETLINK_ROUTE|sa_family=AF_INET' \
    "$work/$1.trace" || true
}

# The check itself sees an internet socket when there is one.
traced probe python3 -c 'import socket; socket.socket(socket.AF_INET, socket.SOCK_DGRAM).close()'
[ -n "$(network probe)" ] || fail "the trace does not show an internet socket that was opened"

# The software GL driver renders on one thread here: tracing its many threads only costs time.
# A leak checker cannot stop a traced process's threads; the other runs of the binary check leaks.
app() { ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" LP_NUM_THREADS=0 traced "$1" "$bin" --headless --screen 480x270 --seed 3 --data-dir "$work/data" --script "$work/$1.txt"; }

# 1. A new user: the agreement read and accepted, the tuning alert, the welcome read.
{
  echo 'wait-text "Yes" 6'
  for _ in $(seq 1 14); do echo 'drag 2 480 460 480 110 0.2'; echo 'wait 0.3'; done
  echo 'wait 1.5'
  echo 'tap-text "Yes"'
  echo 'wait-text "Auto Settings" 6'
  echo 'wait 1'
  echo 'tap-text "Ok"'
  for _ in $(seq 1 10); do echo 'drag 2 480 460 480 110 0.2'; echo 'wait 0.3'; done
  echo 'wait 2'
  echo 'quit'
} > "$work/first.txt"
app first

# 2. An ordinary start: the intro, the main menu and every screen its buttons open.
menu() { echo 'drag 1 8 264 700 264 0.5'; echo 'wait 3'; }
{
  echo 'wait 10'
  echo 'tap-name backButton'
  echo 'wait 3'
  echo 'tap-name scenes::PlimsyBubbleSelect'
  echo 'wait 4'
  echo 'tap-name backButton'
  echo 'wait 3'
  echo 'tap-name scenes::PlimsyBalloons'
  echo 'wait 3'
  # The first visit's introduction, closed.
  echo 'tap 890 478'
  echo 'wait 2'
  echo 'touch 1 200 300 2 480 300 3 760 300'
  echo 'frames 3'
  echo 'release 1 2 3'
  echo 'wait 2'
  menu
  # The protected menu: its power button lights it.
  echo 'tap-name powerButton'
  echo 'wait 2.5'
  echo 'tap-name backButton'
  echo 'wait 3'
  echo 'tap-name scenes::TenFingerPaint'
  echo 'wait 3'
  echo 'tap 890 478'
  echo 'wait 1'
  echo 'drag 1 100 300 800 200 0.5'
  echo 'wait 1'
  menu
  echo 'tap-name powerButton'
  echo 'wait 2.5'
  echo 'tap-name backButton'
  echo 'wait 3'
  echo "dump-tree $work/home.json"
  echo 'quit'
} > "$work/visit.txt"
app visit
python3 - "$work/home.json" <<'PY' || fail "the visit did not come back to the main menu"
import sys, e2e
names = {n["name"] for n in e2e.nodes(sys.argv[1]) if n["visible"]}
assert "scenes::PlimsyBalloons" in names and "scenes::TenFingerPaint" in names, names
PY

for run in first visit; do
  found=$(network "$run")
  [ -z "$found" ] || fail "the app opened a network socket ($run):
$found"
done
echo ok
