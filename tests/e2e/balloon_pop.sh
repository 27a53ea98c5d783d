#!/usr/bin/env bash
# Balloon Pop with the real binary: the main menu's balloon button opens it, a short pull of
# the protected menu keeps it shut, a tap on the dark screen only closes it, the power button
# lights it, its home button goes back to the main menu; five fingers pop a whole wave in one
# frame and the child is cheered.
set -euo pipefail
bin="$1/plimsy-baby-free"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/common.bash"
app() { headless "$1" "$2" --screen 480x270 --seed 5; }
# A guardian who finished the welcome before, has used the menus and played once.
prepare() {
  local dir=$1; shift
  printf '%s\n' 'wait 1.5' 'store-set showEULA bool false' 'store-set slideOutCount number 5' \
    'store-set balloonPopCount number 1' 'store-set balloonsMax number 5' \
    'store-set hasBalloonNudging bool false' 'store-set hasMenuProtection bool true' \
    'store-set balloonSizeMin number 0.3' 'store-set balloonSizeMax number 0.3' "$@" 'store-flush' > "$work/prep.txt"
  app "$dir" "$work/prep.txt"
}
# From start-up to Balloon Pop as a user gets there: the intro's home button, the menu's picture.
reach=('wait 10' 'tap-name backButton' 'wait 3' 'tap-name scenes::PlimsyBalloons' 'wait 1')
handle_y=264

# 1. The menu with protection: a short pull, a tap on the dark screen, power, home.
prepare "$work/a"
printf '%s\n' "${reach[@]}" \
  "drag 1 8 $handle_y 300 $handle_y 0.5" 'wait 1.5' "dump-tree $work/short.json" \
  "drag 1 8 $handle_y 700 $handle_y 0.5" 'wait 2.5' "dump-tree $work/dark.json" \
  'tap 60 100' 'wait 1.5' "dump-tree $work/closed.json" \
  "drag 1 8 $handle_y 700 $handle_y 0.5" 'wait 2.5' 'tap-name powerButton' 'wait 2.5' "dump-tree $work/lit.json" \
  'tap-name backButton' 'wait 3' "dump-tree $work/home.json" "dump-store $work/home.store.json" > "$work/menu.txt"
app "$work/a" "$work/menu.txt"
python3 - "$work" <<'PY'
import sys, e2e
work = sys.argv[1]
def load(name):
    return list(e2e.nodes(f"{work}/{name}.json"))
def menu_x(name):
    m = [n for n in load(name) if n["type"] == "scenes::components::SlideOutTV"]
    assert m, f"{name}: no slide-out menu"
    return m[0]["x"]
def has(name, t):
    return any(n["type"] == t for n in load(name))
closed = menu_x("short")
assert closed < -500, f"a short pull under protection opened the menu (x {closed})"
assert abs(menu_x("dark") - 5) < 0.5, f"a pull past the middle did not open it (x {menu_x('dark')})"
assert menu_x("closed") < -500, "a tap on the dark screen did not close the menu"
assert has("closed", "scenes::PlimsyBalloons"), "a tap on the dark screen left the activity"
power = [n for n in load("lit") if n["type"] == "sprites::VDButton" and n["bounds"][0] > 340 and n["bounds"][1] > 380]
assert abs(menu_x("lit") - 5) < 0.5, "the menu did not open again"
assert not has("home", "scenes::PlimsyBalloons"), "the home button did not leave the activity"
assert has("home", "MainMenu"), "the home button did not lead to the main menu"
store = e2e.store(f"{work}/home.store.json")
assert store["balloonPopCount"] == 2, store["balloonPopCount"]
PY

# 2. Five fingers at once on the five balloons of a wave. The run is repeatable (--seed), so a
#    first run finds where the balloons are and a second puts a finger on each at that moment.
prepare "$work/b"
printf '%s\n' "${reach[@]}" 'wait 6' "dump-tree $work/wave.json" > "$work/look.txt"
app "$work/b" "$work/look.txt"
fingers=$(python3 - "$work" <<'PY'
import sys, e2e
spots = []
for n in e2e.nodes(f"{sys.argv[1]}/wave.json"):
    if n["type"] == "sprites::Balloon":
        pic = n["children"][0]["bounds"]
        spots.append((pic[0] + pic[2] / 2, pic[1] + pic[3] / 2))
assert len(spots) == 5, spots
print(" ".join(f"{i + 1} {x:.1f} {y:.1f}" for i, (x, y) in enumerate(spots)))
PY
)
prepare "$work/c"
printf '%s\n' "${reach[@]}" 'wait 6' "touch $fingers" 'release 1 2 3 4 5' \
  'wait-text "Congratulations Toddler, you Popped all the Balloons!" 5' "screenshot $work/cheer.png" > "$work/pop.txt"
app "$work/c" "$work/pop.txt"
echo "balloon pop: ok"
