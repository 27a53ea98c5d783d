#!/usr/bin/env bash
# A lost GL context with the real binary (the "x" key throws the context away and makes a new
# one, as a mobile system may at any moment): on the agreement of a new user, the intro, the
# main menu and Balloon Pop with balloons bursting under five fingers,
# the screen right after the loss is the screen right before it, and the app goes on answering.
#
# Every visit runs twice from the same store and seed: once pressing "x", once pressing a key
# that does nothing. The screenshots of the two runs, taken at the same moments, must match
# (what moves, moves alike in both); where a screen holds still, the shot just after the loss
# must also match the one just before it. Balloon Pop must answer a touch alike after the loss.
set -euo pipefail
bin="$1/plimsy-baby-free"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ -n "${KEEP:-}" ] && trap - EXIT
source "$(dirname "$0")/common.bash"
app() { headless "$1" "$2" --screen 480x270 --seed 7; }

# A guardian who accepted the agreement before, with the menus' motion and particles off (they
# hold still between two shots); Balloon Pop seen once, its balloons large and popped on touch.
prepare() {
  printf '%s\n' 'wait 1.5' 'store-set showEULA bool false' 'store-set balloonPopCount number 1' \
    'store-set hasBalloonParticle bool true' 'store-set hasBalloonNudging bool false' \
    'store-set balloonSizeMin number 1.2' 'store-set balloonSizeMax number 1.2' \
    'store-set balloonsMax number 30' 'store-set hasMenuMovment bool false' \
    'store-set hasMenuParticles bool false' 'store-flush' 'quit' > "$work/prep.txt"
  app "$1" "$work/prep.txt"
}

# visit NAME KEY: the route through the screens, pressing KEY at each stop between two shots.
visit() {
  local out=$1 key=$2
  mkdir -p "$out"
  stop() { printf '%s\n' "screenshot $out/$1-before.png" "key down $key" "key up $key" \
           "screenshot $out/$1-after.png" 'wait 0.5' "screenshot $out/$1-later.png"; }
  {
    echo 'wait 3'
    stop intro
    echo 'wait 8'
    echo 'tap-name backButton'
    echo 'wait 3'
    stop menu
    echo 'tap-name scenes::PlimsyBalloons'
    echo 'wait 4'
    # Five fingers at once over the rising balloons: bursts, particles and the target effect.
    echo 'touch 1 120 300 2 300 300 3 480 300 4 660 300 5 840 300'
    echo 'frames 2'
    echo 'release 1 2 3 4 5'
    echo 'frames 2'
    stop balloons
    echo 'wait 1'
    echo 'touch 1 480 270'
    echo 'frames 2'
    echo 'release 1'
    echo 'wait 1'
    echo "screenshot $out/balloons-answers.png"
    echo 'quit'
  } > "$out/route.txt"
  app "$out/data" "$out/route.txt"
  # A new user's agreement, half scrolled.
  {
    echo 'wait-text "Yes" 6'
    for _ in 1 2 3; do echo 'drag 2 480 460 480 200 0.2'; echo 'wait 0.3'; done
    echo 'wait 1'
    stop agreement
    echo 'quit'
  } > "$out/first.txt"
  app "$out/fresh" "$out/first.txt"
}

prepare "$work/lost/data"
prepare "$work/kept/data"
visit "$work/lost" x
# 81 is the letter Q, which no screen answers.
visit "$work/kept" 81
grep -i "error\|GL_" "$work"/lost/*.err && fail "the lost context left errors in the log"

python3 - "$work" <<'PY'
import sys, e2e

def load(path):
    p = e2e.png(path)
    return p.w, p.h, p.rows()

def changed(path_a, path_b, tolerance=24):
    """Pixels of A with nothing within `tolerance` at or next to their place in B."""
    wa, ha, a = load(path_a)
    wb, hb, b = load(path_b)
    if (wa, ha) != (wb, hb):
        return wa * ha
    n = 0
    for y in range(ha):
        for x in range(wa):
            p = a[y][x]
            if not any(all(abs(u - v) <= tolerance for u, v in zip(p, b[yy][xx]))
                       for yy in range(max(0, y - 1), min(ha, y + 2))
                       for xx in range(max(0, x - 1), min(wa, x + 2))):
                n += 1
    return n

def blank(path):
    w, h, rows = load(path)
    first = rows[0][0]
    return all(rows[y][x] == first for y in range(0, h, 4) for x in range(0, w, 4))

work = sys.argv[1]
errors = []
stops = ["agreement", "intro", "menu", "balloons"]
for s in stops:
    for moment in ("before", "after", "later"):
        lost, kept = f"{work}/lost/{s}-{moment}.png", f"{work}/kept/{s}-{moment}.png"
        if blank(lost):
            errors.append(f"{s} {moment}: the screen is one flat colour")
        n = changed(lost, kept)
        if n:
            errors.append(f"{s} {moment}: {n} pixels differ from the run that kept its context")
# Held still, the main menu barely moves in the frame the key takes: a few pixels of its sun.
for s in ("menu",):
    n = changed(f"{work}/lost/{s}-before.png", f"{work}/lost/{s}-after.png")
    if n > 480 * 270 // 500:
        errors.append(f"{s}: {n} pixels differ just after the loss from just before it")
n = changed(f"{work}/lost/balloons-answers.png", f"{work}/kept/balloons-answers.png")
if n:
    errors.append(f"Balloon Pop after a touch: {n} pixels differ from the run that kept its context")
if errors:
    print("\n".join(errors))
    sys.exit(1)
PY
echo ok
