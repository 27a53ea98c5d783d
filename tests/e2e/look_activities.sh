#!/usr/bin/env bash
# The activities and the guardian's screens look as they did before their drawing was made
# cheaper: screenshots at fixed moments (virtual clock, fixed seed) against the pictures kept in
# tests/e2e/look-activities/, pixel by pixel with a small tolerance for rounding. Ten Finger
# Paint is painted by ten fingers; the bubble games are shot with their whole wave out and the
# water moving; the engine's filter page with its filters running.
#   look_activities.sh BUILD_DIR [--write]   (--write: keep this build's pictures as the references)
set -euo pipefail
bin="$1/plimsy-baby-free"
refs="$(cd "$(dirname "$0")" && pwd)/look-activities"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/common.bash"
# The fixed device profile: what the screens show of the machine (kernel, graphics driver,
# cores, memory, data folder) is the same on every machine.
app() { PLIMSY_DEVICE_PROFILE=fixed headless "$work/data" "$1" --screen 960x540 --seed 11; }

# Past every first visit; a wave of 30 bubbles is out after about 6 s, the water moves 1 s later.
printf '%s\n' 'wait 1.5' 'store-set showEULA bool false' 'store-set introCount number 5' \
  'store-set runCount number 3' 'store-set paintCount number 5' 'store-set bubblePopCount number 5' \
  'store-set bubblePopTopCount number 5' 'store-set bubbleMatchCount number 5' \
  'store-set settingsCount number 5' 'store-set userInfoCount number 5' \
  'store-set slideOutCount number 5' 'store-set bubblesMax number 30' \
  'store-set hasBubbleParticle bool true' 'store-flush' > "$work/prep.txt"
app "$work/prep.txt"
# Ten fingers circling over the board, one touch command (one frame) each.
fingers=$(python3 -c '
import math
for i in range(90):
    print("touch " + " ".join(f"{f + 1} {480 + (120 + 14 * f) * math.cos(i * 0.1 + f * 0.628) * 1.6:.1f} "
                              f"{270 + (120 + 14 * f) * math.sin(i * 0.1 + f * 0.628):.1f}" for f in range(10)))')
{
  printf '%s\n' 'wait 2' 'open-screen scenes::TenFingerPaint' 'wait 1' "$fingers"
  printf '%s\n' "screenshot $work/paint-1.png" 'release 1 2 3 4 5 6 7 8 9 10' 'wait 1' "screenshot $work/paint-2.png" \
    'open-screen scenes::PlimsyBubblePopTop' 'wait 9' 'tap 480 270' 'wait 0.3' "screenshot $work/bubble-top.png" \
    'open-screen scenes::PlimsyBubblePop' 'wait 9' "screenshot $work/bubble-pop.png" \
    'open-screen scenes::PlimsyBubbleMatch' 'wait 7' "screenshot $work/bubble-match.png" \
    'open-screen scenes::FilterScene' 'wait 2' "screenshot $work/filters-1.png" 'wait 1.5' "screenshot $work/filters-2.png" \
    'open-screen scenes::UserScene' 'wait 3' "screenshot $work/user.png" \
    'open-screen scenes::SettingsScene' 'wait 3' "screenshot $work/hub.png" \
    'tap 107 352' 'wait 3' "screenshot $work/hub-advanced.png"
} > "$work/run.txt"
app "$work/run.txt"
# A first visit of an activity and its menu: the introduction while it opens, then with the
# hand that bounces beside its close button.
printf '%s\n' 'store-set balloonPopCount number 0' 'store-set slideOutCount number 0' 'store-flush' \
  > "$work/first.txt"
app "$work/first.txt"
printf '%s\n' 'wait 2' 'open-screen scenes::PlimsyBalloons' 'wait 2.5' "screenshot $work/balloons-intro.png" \
  'wait 4' "screenshot $work/balloons-later.png" > "$work/first-run.txt"
app "$work/first-run.txt"
if [ "${2:-}" = "--write" ]; then
  mkdir -p "$refs"; cp "$work"/*.png "$refs/"; echo "references written to $refs"; exit 0
fi
status=0
for ref in "$refs"/*.png; do
  # The filter page's video tape cell is random grain: compared by its mean and spread.
  grain=""
  case "$(basename "$ref")" in filters-*) grain="noise=50,372,221,120" ;; esac
  python3 "$(dirname "$0")/pngdiff.py" "$ref" "$work/$(basename "$ref")" 5 0.002 $grain || status=1
done
[ "$(ls "$refs"/*.png | wc -l)" -ge 12 ] || fail "references missing in $refs"
[ $status = 0 ] || fail "a screen looks different from its reference"
