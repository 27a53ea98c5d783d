#!/usr/bin/env bash
# A painting is kept, with the real binary: after leaving Ten Finger Paint and coming back, after
# a restart, and after a kill -9 one second after the last stroke, the chalkboard shows it pixel
# for pixel as it was. A damaged or truncated file gives a clean chalkboard and a warning.
set -euo pipefail
bin="$1/plimsy-baby-free"
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ -n "${KEEP:-}" ] && trap - EXIT
source "$here/common.bash"
data="$work/data"
app() {
  "$bin" --headless --mute --screen 960x540 --seed 5 --data-dir "$data" "$@"
}
run() {
  app --script "$1" 2> "$work/err.txt" || fail "$1 exited $? ($(tail -3 "$work/err.txt"))"
}
# same A B WHAT: the two screenshots agree in every pixel but the mode button's (its label
# shimmers with the clock, which differs between a virtual and a real-clock run).
differ() {
  python3 - "$here" "$1" "$2" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from pngdiff import load
(w, h, bpp, a), (_, _, _, b) = load(sys.argv[2]), load(sys.argv[3])
off = sum(1 for y in range(h) for x in range(w) if not (x >= 850 and y < 110)
          and a[(y * w + x) * bpp:(y * w + x) * bpp + 3] != b[(y * w + x) * bpp:(y * w + x) * bpp + 3])
print(f"{off} pixels differ")
sys.exit(1 if off else 0)
PY
}
same() { differ "$1" "$2" > "$work/diff.txt" || fail "$3: $(cat "$work/diff.txt")"; }

paint_prep > "$work/prep.txt"
run "$work/prep.txt"

open_paint='wait 10
tap-name backButton
wait 3
tap-name scenes::TenFingerPaint
wait 3'
leave_paint='drag 2 8 264 700 264 0.5
wait 3
tap-name backButton
wait 3'

# 1. Paint, leave through the menu's home button, come back.
cat > "$work/leave.txt" <<EOF
$open_paint
touch 1 100 400 2 300 400 3 500 400
touch 1 200 300 2 400 300 3 600 300
release 1 2 3
drag 4 700 100 900 250 0.3
wait 0.5
screenshot $work/painted.png
$leave_paint
tap-name scenes::TenFingerPaint
wait 3
screenshot $work/back.png
EOF
run "$work/leave.txt"
same "$work/painted.png" "$work/back.png" "the painting changed by leaving and coming back"

# 2. A new run shows it too.
printf '%s\n' "$open_paint" "screenshot $work/restarted.png" > "$work/restart.txt"
run "$work/restart.txt"
same "$work/painted.png" "$work/restarted.png" "the painting changed by a restart"

# 3. More paint, then kill -9 a second after the last stroke, on the real clock (the sanitizer
# build, several times slower to encode, is given PLIMSY_KILL_AFTER seconds).
cat > "$work/kill.txt" <<EOF
$open_paint
drag 1 100 100 600 150 0.3
screenshot $work/before-kill.png
dump-store $work/ready.json
wait 120
EOF
"$bin" --headless --mute --screen 960x540 --seed 5 --data-dir "$data" --real-clock \
  --script "$work/kill.txt" 2> "$work/kill.err" & pid=$!
for _ in $(seq 600); do [ -s "$work/ready.json" ] && break; sleep 0.05; done
[ -s "$work/ready.json" ] || fail "the painting run never got ready ($(tail -3 "$work/kill.err"))"
sleep "${PLIMSY_KILL_AFTER:-1}"
kill -9 "$pid"
wait "$pid" 2> /dev/null || true
run "$work/restart.txt"
same "$work/before-kill.png" "$work/restarted.png" "the painting was lost to a kill -9 a second after the last stroke"
differ "$work/painted.png" "$work/restarted.png" > /dev/null &&
  fail "the kill -9 run's stroke is missing"

# 4. A damaged file (garbage, or a good one cut short) gives a clean chalkboard with a warning.
python3 - "$data/Paintings/current.png" "$work" <<'PY'
import os, sys
path, work = sys.argv[1:]
good = open(path, "rb").read()
open(f"{work}/truncated.png", "wb").write(good[: len(good) // 2])
open(f"{work}/garbage.png", "wb").write(os.urandom(5000))
PY
board_script() {
  printf '%s\n' "$open_paint" "screenshot $work/$1-shot.png" 'drag 1 100 100 600 150 0.3' 'wait 1' > "$work/$1.txt"
}
for kind in truncated garbage; do
  cp "$work/$kind.png" "$data/Paintings/current.png"
  board_script "$kind"
  run "$work/$kind.txt"
  grep -q "damaged" "$work/err.txt" || fail "$kind: no warning about the damaged painting"
  python3 - "$here" "$work/$kind-shot.png" "$1/textures" <<'PY' || fail "$kind: the chalkboard is not clean"
import sys
sys.path.insert(0, sys.argv[1])
from pngdiff import load
w, h, bpp, shot = load(sys.argv[2])
# Where the paint and the invitation were, only chalkboard shows: the chalkboard's dark green
# and grey, never paint's saturated colours or the invitation's yellow.
bad = 0
for y in range(60, 480, 6):
    for x in range(40, 840, 6):
        r, g, b = shot[(y * w + x) * bpp:(y * w + x) * bpp + 3]
        if max(r, g, b) - min(r, g, b) > 90:
            bad += 1
assert bad == 0, f"{bad} painted pixels"
PY
  # The clean chalkboard is a good one: painting on it is kept again.
  [ -s "$data/Paintings/current.png" ] || fail "$kind: the new painting was not kept"
done
echo ok
