#!/usr/bin/env bash
# Frame times of the guardian's screens in the real app, at default settings, on the real
# clock at 960x540, as a small machine runs them:
#   LP_NUM_THREADS=2 taskset -c 0,1 bench/guardian-screens.sh build-release
# Each run walks a first run to its screen, restarts the frame figures there (stats-reset),
# uses the screen as a guardian would, and prints the figures (ms) of that part alone (the --stats
# file's whole-run line, "*", which after the reset covers only that part).
set -euo pipefail
bin="$1/plimsy-baby-free"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

# From a new install to the user screen, its introduction closed (the X at 891, 479).
to_user=('wait-text "Yes" 8')
for i in $(seq 1 14); do to_user+=("drag 2 480 460 480 110 0.2" "wait 0.3"); done
to_user+=('wait 1.5' 'tap-text "Yes"' 'wait-text "Auto Settings" 8' 'tap-text "Ok"' 'wait 1'
          'tap-name scenes::UserScene' 'wait-text "User Information" 5')
to_hub=("${to_user[@]}" 'wait 3' 'tap 891 479' 'wait 1' 'tap-name scenes::SettingsScene'
        'wait-text "Quick Settings" 5')
# Up and down the window, a finger's swipe at a time.
scroll3=(); scroll6=()
for i in 1 2 3; do scroll3+=('drag 2 520 420 520 140 0.6' 'wait 0.2' 'drag 2 520 140 520 420 0.6' 'wait 0.2'); done
scroll6=("${scroll3[@]}" "${scroll3[@]}")

measure() {
  local name=$1; shift
  printf '%s\n' "$@" 'quit' > "$work/$name.txt"
  "$bin" --headless --mute --screen 960x540 --real-clock --data-dir "$work/$name.data" \
    --script "$work/$name.txt" --stats "$work/$name.json" 2> "$work/$name.err" \
    || { echo "$name: the run failed ($(tail -2 "$work/$name.err"))" >&2; exit 1; }
  # One JSON line a screen shown since stats-reset, then the whole part ("*"): the part's figures.
  python3 - "$name" "$work/$name.json" <<'PY'
import json, sys
whole = [s for s in map(json.loads, open(sys.argv[2])) if s["screen"] == "*"][0]
print(f"{sys.argv[1]:20} frames {whole['frames']:5d}  p50 {whole['p50']:6.2f}  p95 {whole['p95']:6.2f}"
      f"  p99 {whole['p99']:6.2f}  max {whole['max']:6.2f} ms  draws {whole['drawCalls']:5.1f}"
      f"  filters {whole['filterPasses']:5.2f}")
PY
}

# The user screen: its arrival, the introduction, the glitch and stars, the guide hand.
measure user-screen "${to_user[@]}" 'stats-reset' 'wait 3' 'tap 891 479' 'wait 12'
# The hub with the quick window: arrival, introduction, hands, help picture open and closed.
measure settings-hub "${to_hub[@]}" 'stats-reset' 'wait 3' 'tap 891 479' 'wait 6' \
  'tap 918 42' 'wait 2' 'tap 480 300' 'wait 2'
# The quick window: scrolled, a preset asked for and confirmed.
measure quick-settings "${to_hub[@]}" 'wait 3' 'tap 891 479' 'wait 2' 'stats-reset' \
  "${scroll3[@]}" 'tap-text "Auto Settings"' \
  'wait-text "Yes" 3' 'tap-text "Yes"' 'wait 2'
# The advanced window: switched to, settled, then scrolled up and down.
measure advanced-settings "${to_hub[@]}" 'wait 3' 'tap 891 479' 'wait 2' 'stats-reset' \
  'tap 107 352' 'wait 4'
# For comparison on the same machine at the same moment: the main menu, left alone.
measure main-menu "${to_hub[@]}" 'wait 3' 'tap 891 479' 'wait 1' 'tap-name backButton' 'wait 4' \
  'stats-reset' 'wait 8'
measure advanced-scroll "${to_hub[@]}" 'wait 3' 'tap 891 479' 'wait 2' 'tap 107 352' 'wait 3' \
  'stats-reset' "${scroll6[@]}"
