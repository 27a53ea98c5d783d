#!/usr/bin/env bash
# The parent's gallery with the real binary: a painting put aside with "New Painting" in Paint's
# menu and the one on the chalkboard both show there, newest first; one opens large, is exported
# as a PNG to the desktop's pictures folder (its path shown, its pixels those of the painting on
# the chalkboard) and is deleted after a "Yes".
set -euo pipefail
bin="$1/plimsy-baby-free"
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ -n "${KEEP:-}" ] && trap - EXIT
source "$here/common.bash"
# A desktop of its own: its pictures folder is named by the user-dirs file, as on GNOME.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$XDG_CONFIG_HOME"
echo 'XDG_PICTURES_DIR="$HOME/Bilder"' > "$XDG_CONFIG_HOME/user-dirs.dirs"
data="$work/data"
run() {
  "$bin" --headless --mute --screen 960x540 --seed 5 --data-dir "$data" --script "$1" \
    2> "$work/err.txt" || fail "$1 exited $? ($(tail -3 "$work/err.txt"))"
}

paint_prep 'store-set settingsCount number 5' > "$work/prep.txt"
run "$work/prep.txt"

cat > "$work/gallery.txt" <<EOF
wait 10
tap-name backButton
wait 3
tap-name scenes::TenFingerPaint
wait 3
drag 1 100 400 800 400 0.3
wait 1
# The menu's "New Painting": the red line goes to the gallery, the chalkboard is clean.
drag 2 8 264 700 264 0.5
wait 3
tap-name newPaintingButton
wait 0.5
tap-text "Yes"
wait 0.5
tap 772 264
wait 2
screenshot $work/clean.png
touch 1 200 200 2 400 200
touch 1 300 150 2 500 150
release 1 2
wait 1
drag 2 8 264 700 264 0.5
wait 3
tap-name backButton
wait 3
down 1 918 498
wait 3.3
up 1 918 498
wait-text "Quick Settings" 4
wait 2
tap-name scenes::Gallery
wait 3
screenshot $work/gallery.png
dump-tree $work/gallery.json
tap-name galleryPainting 1
wait 1
screenshot $work/large.png
tap-name exportButton
wait 1
dump-tree $work/exported.json
tap-name deleteButton
wait 0.5
tap-text "Yes"
wait 1
dump-tree $work/deleted.json
tap-name galleryPainting 0
wait 1
tap-name closeButton
wait 1
tap-name scenes::SettingsScene
wait-text "Quick Settings" 4
EOF
run "$work/gallery.txt"

python3 - "$here" "$work" "$data" "$1" <<'PY' || fail "gallery: see above"
import glob, json, os, sys
sys.path.insert(0, sys.argv[1])
from pngdiff import load
here, work, data, build = sys.argv[1:]

def nodes(tree, pred, out=None):
    out = [] if out is None else out
    if pred(tree): out.append(tree)
    for c in tree["children"]: nodes(c, pred, out)
    return out
visible = lambda t, name: nodes(json.load(open(t)), lambda n: n["name"] == name and n["visible"])
errors = []
def check(ok, what):
    if not ok: errors.append(what)

# The painting on the chalkboard first, then the one kept with "New Painting".
check(len(visible(f"{work}/gallery.json", "galleryPainting")) == 2, "the gallery does not show two paintings")
texts = [n["text"] for n in nodes(json.load(open(f"{work}/gallery.json")), lambda n: n["visible"])]
check(any("100 newest" in t for t in texts), "the page does not say how many are kept")
# The chalkboard after "New Painting" is clean where the red line was.
w, h, bpp, clean = load(f"{work}/clean.png")
px = lambda p, x, y: p[(y * w + x) * bpp:(y * w + x) * bpp + 3]
r, g, b = px(clean, 450, 400)
check(not (r > 180 and g < 80), f"the red line stayed after New Painting: {(r, g, b)}")

# The export: its path is shown, and the file is the kept painting on the chalkboard.
message = [n["text"] for n in visible(f"{work}/exported.json", "exportMessage")]
exported = glob.glob(f"{os.environ['HOME']}/Bilder/*.png")
check(len(exported) == 1, f"exported files: {exported}")
if exported:
    check(message and exported[0] in message[0], f"the path is not shown: {message}")
    kept = glob.glob(f"{data}/Paintings/kept/*.png")
    # Deleted by now: the kept file is gone, so compare with the chalkboard shot of the line.
    check(not kept, f"the deleted painting is still on disk: {kept}")
    ew, eh, ebpp, e = load(exported[0])
    bw, bh, bbpp, board = load(f"{build}/../assets/out/textures/ChaulkboardBackground.png"
                               if os.path.exists(f"{build}/../assets/out/textures/ChaulkboardBackground.png")
                               else f"{here}/../../assets/out/textures/ChaulkboardBackground.png")
    check((ew, eh) == (960, 540), f"exported size {(ew, eh)}")
    at = lambda p, pw, pb, x, y: p[(y * pw + x) * pb:(y * pw + x) * pb + 3]
    # The red line where it was painted, the bare chalkboard elsewhere.
    for x in range(150, 760, 20):
        r, g, b = at(e, ew, ebpp, x, 400)
        check(r > 200 and g < 60 and b < 60, f"exported line at {x},400: {(r, g, b)}")
    for x, y in ((100, 100), (480, 150), (850, 470)):
        check(at(e, ew, ebpp, x, y) == at(board, bw, bbpp, x, y), f"exported chalkboard at {x},{y}")
# Deleted after "Yes": one painting left.
check(len(visible(f"{work}/deleted.json", "galleryPainting")) == 1, "the painting was not deleted")
if errors:
    print("\n".join(errors[:20]))
    sys.exit(1)
PY
echo ok
