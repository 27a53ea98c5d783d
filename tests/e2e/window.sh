#!/usr/bin/env bash
# The app in a real window (on a virtual X display): letterboxed into a taller surface, with the
# stage centred between black bars. The window is read back from the X server while it shows,
# on a white screen, so the bars are seen as part of the window.
set -euo pipefail
bin="$1/plimsy-baby-free"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/common.bash"
# The screenshot marks the moment the stage is drawn; the window stays up four more seconds.
printf 'wait 2\nscreenshot %s/shot.png\nwait 4\nquit\n' "$work" > "$work/s.txt"
cat > "$work/look.sh" <<SH
source "$e2e_dir/common.bash"
"$bin" --mute --windowed --screen 1280x800 --data-dir "$work" --real-clock --script "$work/s.txt" \
  2> "$work/err.txt" &
app=\$!
for _ in \$(seq 200); do [ -s "$work/shot.png" ] && break; sleep 0.1; done
sleep 0.5
python3 - "$work/shot.png" <<'PY'
import ctypes, sys, e2e
w, h = e2e.png_size(sys.argv[1])
# The screenshot is the stage's part of the surface: 1280 x 720 of the 1280 x 800 window.
assert (w, h) == (1280, 720), (w, h)

x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XDefaultRootWindow.restype = ctypes.c_ulong
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XGetImage.restype = ctypes.c_void_p
x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                        ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x.XGetPixel.restype = ctypes.c_ulong
x.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
display = x.XOpenDisplay(None)
assert display, "no X display"
W, H = 1600, 1000
image = x.XGetImage(display, x.XDefaultRootWindow(display), 0, 0, W, H, 0xFFFFFFFF, 2)  # ZPixmap
assert image, "cannot read the screen"
def level(px, py):
    p = x.XGetPixel(image, px, py)
    return ((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255)
white = lambda px, py: level(px, py) > 3 * 250
black = lambda px, py: level(px, py) < 30

# The window: everything that is not the white screen.
cols = [c for c in range(W) if not white(c, H // 2)]
rows = [r for r in range(H) if not white(W // 2, r)]
left, right, top, bottom = cols[0], cols[-1] + 1, rows[0], rows[-1] + 1
assert (right - left, bottom - top) == (1280, 800), ("window", left, top, right, bottom)

# Rows of the window that are black from side to side are bars; the others show the stage.
def bar(r): return all(black(c, r) for c in range(left, right, 8))
def drawn(r): return sum(not black(c, r) for c in range(left, right, 8)) > (right - left) // 16
bars_top = next(r for r in range(top, bottom) if not bar(r)) - top
bars_bottom = bottom - 1 - next(r for r in range(bottom - 1, top, -1) if not bar(r))
assert (bars_top, bars_bottom) == (40, 40), ("bars", bars_top, bars_bottom)
assert all(drawn(r) for r in range(top + 40, bottom - 40, 10)), "the stage fills the middle"
# No bars at the sides: the stage reaches both edges of the window.
for r in range(top + 60, bottom - 60, 60):
    assert not black(left, r) or not black(left + 4, r) or not black(left + 8, r), ("left", r)
    assert not black(right - 1, r) or not black(right - 5, r) or not black(right - 9, r), ("right", r)
PY
result=\$?
wait \$app || fail "the app exited \$? (\$(tail -3 "$work/err.txt"))"
exit \$result
SH
env -u SDL_VIDEODRIVER xvfb-run -a -s "-screen 0 1600x1000x24 -wr" bash "$work/look.sh" \
  || fail "the window is not letterboxed as expected"
echo ok
