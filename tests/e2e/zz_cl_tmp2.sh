#!/usr/bin/env bash
# A lost GL context (the "x" key) with the real binary: every picture, font page, glyph page and
# filter comes back, read again from the asset files, so that a screenshot taken right after
# the loss matches the same frame of a run without it. Checked on the agreement, the main menu, the
# bubble game chooser and Balloon Pop, at two surface sizes; and on the chooser once more after a
# long stay on the main menu, when the pictures it showed had given their GPU copies back and are
# read again.
set -euo pipefail
bin="$1/plimsy-baby-free"
work=/tmp/cs/cl

[ -n "${KEEP:-}" ] && trap - EXIT
source "$(dirname "$0")/common.bash"

# Two runs of the same seed take their screenshots at the same frames: one loses the context
# just before each screenshot (the key command runs a frame), the other runs the frame alone.
shot() { if [ "$variant" = lost ]; then printf '%s\n' 'key down x' 'key up x'; else echo 'frames 2'; fi
  echo "screenshot $work/$size-$1-$variant.png"; }

# One size and variant: the first run, then the visit. The four run side by side.
visit() {
  local size=$1 variant=$2 data="$work/data-$1-$2" first="$work/first-$1-$2.txt" run="$work/visit-$1-$2.txt"
  local err="$work/err-$1-$2.txt"
  # The first run: the agreement, then the store as a parent leaves it after agreeing.
  { echo 'wait-text "Yes" 6'; shot welcome; echo 'wait 1'; echo 'store-set showEULA bool false'
    echo 'store-flush'; echo 'quit'; } > "$first"
  "$bin" --headless --mute --screen "$size" --seed 3 --data-dir "$data" --script "$first" \
    2> "$err" || { echo "first run at $size ($variant) exited $? ($(tail -3 "$err"))"; return 1; }
  { echo 'wait 10'; echo 'tap-name backButton'; echo 'wait 4'; shot menu; echo 'frames 30'; shot menu-again
    echo 'tap-name scenes::PlimsyBubbleSelect'; echo 'wait 4'; shot chooser
    echo 'tap-name backButton'; echo 'wait 10'; echo 'tap-name scenes::PlimsyBubbleSelect'; echo 'wait 4'
    shot chooser-again
    echo 'tap-name backButton'; echo 'wait 4'; echo 'tap-name scenes::PlimsyBalloons'; echo 'wait 4'
    shot balloons; echo 'quit'; } > "$run"
  "$bin" --headless --mute --screen "$size" --seed 3 --data-dir "$data" --script "$run" \
    2> "$err" || { echo "visit at $size ($variant) exited $? ($(tail -3 "$err"))"; return 1; }
}

pids=()
for size in 960x540 1280x720; do
  for variant in kept lost; do
    visit "$size" "$variant" > "$work/result-$size-$variant.txt" &
    pids+=($!)
  done
done
for pid in "${pids[@]}"; do wait "$pid" || fail "$(cat "$work"/result-*.txt)"; done

echo APPS_DONE $SECONDS; python3 - "$work" <<'PY'
import glob, os, sys, e2e

pairs = sorted(glob.glob(os.path.join(sys.argv[1], "*-kept.png")))
assert len(pairs) == 12, [os.path.basename(p) for p in pairs]
for kept in pairs:
    name = os.path.basename(kept)[:-len("-kept.png")]
    w, h, bpp, a = e2e.png(kept)
    w2, h2, _, b = e2e.png(kept.replace("-kept", "-lost"))
    assert (w, h) == (w2, h2), name
    # the screen shows something: many colours, not a cleared surface
    colours = {a[i:i + 3] for i in range(0, len(a), bpp * 97)}
    assert len(colours) > 50, f"{name}: the screen is nearly blank"
    # Filters drawn again after the loss may land a shade apart; a picture that did not come
    # back changes whole areas by far more.
    off = sum(1 for i in range(0, len(a), bpp)
              if max(abs(a[i + k] - b[i + k]) for k in range(3)) > 48)
    print(name, off, w * h // 200, len(colours))
    assert off <= w * h // 200, f"{name}: {off} of {w * h} pixels changed with the lost context"
print("ok")
PY
