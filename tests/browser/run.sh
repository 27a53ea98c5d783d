#!/usr/bin/env bash
# The browser build against the native one: tests/browser/run.sh WEB_BUILD NATIVE_BUILD
# serves WEB_BUILD on a free port of 127.0.0.1, runs browser-test.mjs in Debian's Chromium, and
# compares its picture of the agreement with the native build's at the same state and size.
# Kept out of CTest: it needs the browser build (scripts/web), which scripts/test makes first.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
web=$(cd "$1" && pwd) native=$(cd "$2" && pwd)
work=$(mktemp -d)
server=""
trap '[ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

python3 "$here/../../web/serve.py" "$web" 0 > "$work/url" &
server=$!
for _ in $(seq 1 50); do [ -s "$work/url" ] && break; sleep 0.1; done
url=$(head -1 "$work/url")
[ -n "$url" ] || fail "the local server did not start"

# the native build at the same moment: the agreement of a first run, at the page's size
lines=('wait-text "Yes" 6' 'wait 1.5' "screenshot $work/native.png")
printf '%s\n' "${lines[@]}" > "$work/native.txt"
"$native/plimsy-baby-free" --headless --mute --screen 960x540 --data-dir "$work/native-data" \
  --script "$work/native.txt" 2> "$work/native.err" || fail "native run: $(tail -3 "$work/native.err")"

# painting_kept: the chalkboard after the reload shows what was painted before it. The strokes'
# sparkles are still fading in the first picture (up to 6 % of it differed); a lost painting
# differs wherever the strokes went (46 %).
painting_kept() {
  python3 "$here/../e2e/pngdiff.py" "$work/painted.png" "$work/painting-back.png" 24 0.2 \
    || { cp "$work/painted.png" "$work/painting-back.png" "${PLIMSY_KEEP:-/tmp}/" 2>/dev/null || true
         fail "the painting did not come back after the reload (pictures kept in ${PLIMSY_KEEP:-/tmp})"; }
}

(cd "$here" && node browser-test.mjs "$url" "$work") || fail "the browser test failed"
# Chromium's WebGL on SwiftShader and Mesa's llvmpipe round and filter a little differently;
# the scroll hint's arrow moves. What may differ: 0.5 % of the pixels by more than 24 levels
# (0.16 % did, by at most 38).
python3 "$here/../e2e/pngdiff.py" "$work/native.png" "$work/agreement.png" 24 0.005 \
  || { cp "$work/native.png" "$work/agreement.png" "${PLIMSY_KEEP:-/tmp}/" 2>/dev/null; fail "the page's picture differs from the native build's (kept in ${PLIMSY_KEEP:-/tmp})"; }
painting_kept
cat "$work/figures.json"; echo
echo "browser: ok"
