#!/usr/bin/env bash
# The app in a real window (on a virtual X display): letterboxed into a taller surface, with the
# stage centred between black bars.
set -euo pipefail
bin="$1/plimsy-baby-free"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'wait 2\nscreenshot %s/shot.png\nquit\n' "$work" > "$work/s.txt"
env -u SDL_VIDEODRIVER xvfb-run -a -s "-screen 0 1600x1000x24" \
  "$bin" --mute --windowed --screen 1280x800 --data-dir "$work" --script "$work/s.txt" 2> "$work/err.txt" \
  || { echo "FAIL: exited $? ($(tail -3 "$work/err.txt"))" >&2; exit 1; }
python3 - "$work/shot.png" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
w, h = struct.unpack(">II", data[16:24])
# The screenshot is the stage's part of the surface: 1280 x 720 of the 1280 x 800 window.
assert (w, h) == (1280, 720), (w, h)
PY
echo ok
