#!/usr/bin/env bash
# Ten Finger Paint with the real binary, as a parent and a child meet it: from the main menu's
# paint button, ten fingers at once, a fast stroke, the eraser, a lost GL context, the menu's bin
# answered "No" and then "Yes", and the way home. Everything is read back from screenshots.
set -euo pipefail
bin="$1/plimsy-baby-free"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ -n "${KEEP:-}" ] && trap - EXIT
source "$(dirname "$0")/common.bash"
run() { headless "$work/data" "$1" --screen 960x540 --seed 5; }

# A store as a parent left it after agreeing, with fixed finger colours.
cat > "$work/prep.txt" <<'EOF'
wait 1.5
store-set showEULA bool false
store-set hasPaintRandomColors bool false
store-set hasPaintParticle bool false
store-set hasMenuProtection bool false
store-flush
quit
EOF
run "$work/prep.txt"

ten_down=""; ten_up=""; ten_release=""
for i in $(seq 1 10); do
  x=$(( 60 + (i - 1) * 92 ))
  ten_down+=" $i $x 470"; ten_up+=" $i $x 420"; ten_release+=" $i"
done
cat > "$work/paint.txt" <<EOF
wait 10
tap-name backButton
wait 3
tap-name scenes::TenFingerPaint
wait 3
# The first visit's introduction: its close button.
tap 890 478
wait 1
screenshot $work/board.png
touch$ten_down
touch$ten_up
release$ten_release
# One finger across the board between two frames.
touch 1 60 120
touch 1 900 120
release 1
wait 0.2
screenshot $work/painted.png
tap-name modeButton
touch 1 336 460
touch 1 336 430
release 1
wait 0.2
screenshot $work/erased.png
tap-name modeButton
key down x
key up x
wait 0.2
screenshot $work/restored.png
# The menu: pulled open, the bin, "No", closed; then the bin, "Yes", closed.
drag 2 8 264 700 264 0.5
wait 3
tap-name clearButton
wait 0.5
tap-text "No"
wait 0.5
tap 772 264
wait 2
screenshot $work/kept.png
drag 2 8 264 700 264 0.5
wait 3
tap-name clearButton
wait 0.5
tap-text "Yes"
wait 0.5
screenshot $work/asked.png
tap 772 264
wait 2
screenshot $work/cleared.png
# Home through the menu, and back to a fresh painting.
drag 2 8 264 700 264 0.5
wait 3
tap-name backButton
wait 3
tap-name scenes::TenFingerPaint
wait 3
screenshot $work/again.png
# Closing the menu saves the settings, the visit count among them.
drag 2 8 264 700 264 0.5
wait 3
tap 772 264
wait 2
quit
EOF
run "$work/paint.txt"

cat > "$work/quit.txt" <<'EOF'
wait 1.5
dump-store STORE
quit
EOF
sed -i "s|STORE|$work/store.json|" "$work/quit.txt"
run "$work/quit.txt"

python3 - "$work" <<'PY'
import sys, e2e

def load(path):
    return e2e.png(path).pixel

work = sys.argv[1]
shot = {n: load(f"{work}/{n}.png") for n in
        ("board", "painted", "erased", "restored", "kept", "asked", "cleared", "again")}
near = lambda a, b, t=40: all(abs(p - q) <= t for p, q in zip(a, b))
colours = [(255, 0, 0), (0, 255, 0), (0, 0, 255), (0, 255, 255), (255, 0, 255),
           (0, 255, 0), (128, 0, 0), (128, 128, 0), (128, 0, 128), (192, 192, 192)]
errors = []
def check(ok, what):
    if not ok: errors.append(what)

# Ten fingers in the ten colours of the store, each a stroke from 470 up to 420.
for i, c in enumerate(colours):
    x = 60 + i * 92
    for y in (470, 445, 420):
        check(near(shot["painted"](x, y), c), f"finger {i + 1} at {x},{y}: {shot['painted'](x, y)} not {c}")
# The fast stroke: no gap anywhere along it.
for x in range(60, 901, 3):
    check(near(shot["painted"](x, 120), colours[0]), f"gap in the fast stroke at x {x}")
# The eraser took finger 4's stroke away down to the chalkboard, and nothing else.
for y in (460, 445, 430):
    check(near(shot["erased"](336, y), shot["board"](336, y), 12), f"paint left after erasing at 336,{y}")
check(near(shot["erased"](428, 445), colours[4]), "the eraser took a neighbour's paint")
# A lost GL context changes nothing on the screen.
for x, y in ((60, 445), (612, 445), (500, 120), (428, 445)):
    check(near(shot["restored"](x, y), shot["erased"](x, y), 12), f"painting changed by the lost context at {x},{y}")
# "No" keeps the painting; "Yes" clears it only when the menu closes.
check(near(shot["kept"](60, 445), colours[0]), "\"No\" cleared the painting")
check(near(shot["cleared"](60, 445), shot["board"](60, 445), 12), "\"Yes\" did not clear at the closing")
check(near(shot["cleared"](900, 120), shot["board"](900, 120), 12), "the fast stroke survived the clear")
# The invitation goes with the clear and is back on the next visit, with no paint.
yellow = lambda s: sum(1 for x in range(200, 760, 4) for y in range(200, 340, 4)
                       if near(s(x, y), (255, 255, 0), 70))
check(yellow(shot["board"]) > 50, "no invitation on a fresh board")
check(yellow(shot["cleared"]) < 5, "the invitation survived the clear")
check(yellow(shot["again"]) > 50, "no fresh invitation on the next visit")
check(near(shot["again"](60, 445), shot["board"](60, 445), 12), "paint survived leaving the activity")

store = e2e.store(f"{work}/store.json")
check(store.get("paintCount") == 2, f"paintCount {store.get('paintCount')}")
if errors:
    print("\n".join(errors[:20]))
    sys.exit(1)
PY
echo ok
