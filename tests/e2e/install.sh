#!/usr/bin/env bash
# The installed app: `cmake --install` puts the program in games/, its folders in share/, the
# desktop entry, the icons, the software-centre listing and the manual page in place, the listing
# and the entry pass the desktop's own checks, and the installed binary finds its assets from any
# working directory; the Debian package of the same files unpacks to a program that runs as well,
# depends on what its binary links and on no GL driver by name, and lintian finds nothing wrong.
set -euo pipefail
build="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/common.bash"
id=com.vandrel.PlimsyBabyFree

# start ROOT NAME: the installed program under ROOT, started from an unrelated folder, reaches the
# agreement with every asset folder found
start() {
  local bin="$1/games/plimsy-baby-free" name=$2
  mkdir -p "$work/elsewhere-$name"
  printf '%s\n' 'wait-text "Yes" 6' "screenshot $work/$name.png" > "$work/$name.txt"
  (cd "$work/elsewhere-$name" && "$bin" --headless --mute --screen 480x270 --data-dir "$work/data-$name" \
    --script "$work/$name.txt") 2> "$work/$name.err" || fail "$name: exited $? ($(tail -3 "$work/$name.err"))"
  if grep -q "missing" "$work/$name.err"; then fail "$name: $(grep missing "$work/$name.err" | head -2)"; fi
}

# 1. cmake --install into a prefix of our own
cmake --install "$build" --prefix "$work/prefix" > "$work/install.log" || fail "install: $(tail -3 "$work/install.log")"
p="$work/prefix"
[ -x "$p/games/plimsy-baby-free" ] || fail "no program in games/"
for f in textures/2x fonts/2x; do
  [ -n "$(ls "$p/share/plimsy-baby-free/$f")" ] || fail "no pictures or fonts in share/plimsy-baby-free/$f"
done
[ ! -e "$p/lib" ] || fail "files under lib/: $(find "$p/lib" | head -3)"
zcat "$p/share/man/man6/plimsy-baby-free.6.gz" > "$work/man.6" && grep -qF 'plimsy-baby-free \- ' "$work/man.6" \
  || fail "no manual page"
desktop-file-validate "$p/share/applications/$id.desktop" || fail "the desktop entry does not validate"
appstreamcli validate --no-net "$p/share/metainfo/$id.metainfo.xml" > "$work/appstream.log" \
  || fail "the metainfo does not validate: $(cat "$work/appstream.log")"
grep -q "^Icon=$id$" "$p/share/applications/$id.desktop" || fail "the entry names another icon"
python3 - "$p/share/icons/hicolor" "$id" <<'PY' || fail "icons"
import sys, e2e
root, app = sys.argv[1:]
for size in (16, 22, 24, 32, 48, 64, 128, 256, 512):
    path = f"{root}/{size}x{size}/apps/{app}.png"
    assert e2e.png_size(path) == (size, size), (path, e2e.png_size(path))
PY
start "$p" installed

# 2. The Debian package: its files unpacked as dpkg would put them, and what it depends on.
(cd "$build" && cpack -G DEB -B "$work/pkg" > "$work/cpack.log" 2>&1) || fail "cpack: $(tail -5 "$work/cpack.log")"
deb=$(ls "$work"/pkg/plimsy-baby-free_*.deb)
dpkg-deb -x "$deb" "$work/root"
for f in usr/games/plimsy-baby-free usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml \
         usr/share/icons/hicolor/48x48/apps/$id.png usr/share/doc/plimsy-baby-free/copyright \
         usr/share/doc/plimsy-baby-free/changelog.gz usr/share/man/man6/plimsy-baby-free.6.gz; do
  [ -e "$work/root/$f" ] || fail "the package lacks /$f"
done
start "$work/root/usr" packaged
deps=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libsqlite3-0 libfreetype6 libharfbuzz0b libpugixml1v5 libgles2; do
  grep -q "$lib" <<< "$deps" || fail "the package does not depend on $lib: $deps"
done
# a machine with another GL driver needs none of Mesa's
if grep -qE "mesa|libegl1" <<< "$deps"; then fail "the package names a GL driver: $deps"; fi
# every system face the text falls back to comes from a package the package recommends
recommends=$(dpkg-deb -f "$deb" Recommends)
for face in $(grep -o '"/usr/share/fonts/[^"]*"' "$(dirname "$0")/../../engine/text/FontRegistry.cpp" | tr -d '"'); do
  owner=$(dpkg -S "$face" 2>/dev/null | cut -d: -f1) || continue
  grep -qw -- "$owner" <<< "$recommends" || fail "the package does not recommend $owner (for $face): $recommends"
done
# lintian's errors and warnings fail, and so does any of its notes on missing hardening (checked C
# library calls, relocations bound at start): the distribution's flags were not used. A sanitizer
# tree leaves those flags out on purpose (no package is made from one): there only the errors and
# warnings count.
faults="^[EW]: |: hardening-"
if grep -qE "^PLIMSY_SANITIZE:BOOL=ON$|^PLIMSY_HARDENING:BOOL=OFF$" "$build/CMakeCache.txt"; then faults="^[EW]: "; fi
lintian --display-info --tag-display-limit 0 "$deb" > "$work/lintian.log" 2>&1 || true
if grep -E "$faults" "$work/lintian.log"; then fail "lintian finds faults in the package"; fi
echo ok
