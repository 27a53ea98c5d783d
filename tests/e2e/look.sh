#!/usr/bin/env bash
# The screens drawn through drop shadows look as they did before the shadows' drawing was made
# cheaper: screenshots at fixed moments (virtual clock, fixed seed) against the pictures kept in
# tests/e2e/look/, pixel by pixel with a small tolerance for rounding.
#   look.sh BUILD_DIR [--write]   (--write: keep this build's pictures as the new references)
set -euo pipefail
bin="$1/plimsy-baby-free"
refs="$(cd "$(dirname "$0")" && pwd)/look"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/common.bash"
# The fixed device profile: what the screens show of the machine (kernel, graphics driver,
# cores, memory, data folder) is the same on every machine.
app() { PLIMSY_DEVICE_PROFILE=fixed headless "$work/data" "$1" --screen 960x540 --seed 11; }

printf '%s\n' 'wait 1.5' 'store-set showEULA bool false' 'store-set aboutCount number 5' \
  'store-set introCount number 5' 'store-set runCount number 3' 'store-flush' > "$work/prep.txt"
app "$work/prep.txt"
# Each screen twice: while it opens and once it has settled, its parts moving.
printf '%s\n' 'wait 3' "screenshot $work/intro.png" \
  'open-screen MainMenu' 'wait 3' "screenshot $work/menu-1.png" 'wait 2.3' "screenshot $work/menu-2.png" \
  'open-screen scenes::About' 'wait 2' "screenshot $work/about-1.png" 'wait 4' "screenshot $work/about-2.png" \
  'open-screen scenes::Welcome' 'wait 2.5' "screenshot $work/welcome-1.png" 'wait 3' "screenshot $work/welcome-2.png" \
  'open-screen scenes::PlimsyBubbleSelect' 'wait 3' "screenshot $work/bubbles.png" > "$work/run.txt"
app "$work/run.txt"
if [ "${2:-}" = "--write" ]; then
  mkdir -p "$refs"; cp "$work"/*.png "$refs/"; echo "references written to $refs"; exit 0
fi
status=0
for ref in "$refs"/*.png; do
  python3 "$(dirname "$0")/pngdiff.py" "$ref" "$work/$(basename "$ref")" 5 0.002 || status=1
done
[ "$(ls "$refs"/*.png | wc -l)" -ge 8 ] || fail "references missing in $refs"
[ $status = 0 ] || fail "a screen looks different from its reference"
