#!/usr/bin/env bash
# A toddler mashing the real app for twenty minutes (virtual clock), starting over an open
# parental gate on the welcome: the monkey meets gates again and again, and no address is let
# through. The run draws at a tiny size: twenty minutes of frames take a while.
set -euo pipefail
source "$(dirname "$0")/common.bash"
bin="$1/plimsy-baby-free"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Twenty minutes; the sanitizer build (ten times slower a frame) mashes for five, which walks the
# same gates under its checks, while the ordinary build keeps the full twenty.
seconds=${PLIMSY_MASH_SECONDS:-1200}
run() { "$bin" --headless --mute --screen 128x72 --data-dir "$work/data" --seed 9 --script "$@"; }

# A store from an earlier version with the agreement accepted: the welcome opens at once.
printf '%s\n' 'wait 1.5' 'store-set version text 1.0.5-a' 'store-set showEULA bool false' 'store-flush' > "$work/old.txt"
run "$work/old.txt" 2> "$work/old.err" || fail "set-up ($(tail -3 "$work/old.err"))"

{
  echo 'wait 4'; echo 'tap-text "Ok"'; echo 'wait 0.5'
  for _ in 1 2 3 4; do echo 'drag 2 480 400 480 250 1'; echo 'wait 0.5'; done
  echo 'tap-text "iOS Child Protection"'; echo 'wait 0.5'
  echo 'expect-text "This opens a web page in your browser."'
  echo "monkey 3 $seconds $work/log.txt"
  echo 'quit'
} > "$work/mash.txt"
run "$work/mash.txt" 2> "$work/mash.err" || { tail -20 "$work/mash.err" >&2; fail "the run exited $?"; }
if grep -F 'open URL' "$work/mash.err"; then
  echo "--- replay with: --seed 9 --script $work/log.txt" >&2
  fail "mashing let an address through"
fi
# The monkey's report: how often it met a gate.
gates=$(grep -o 'ParentalGate x[0-9]*' "$work/mash.err" | grep -o '[0-9]*$' || echo 0)
[ "$gates" -ge $(( (5 * seconds + 1199) / 1200 )) ] || { tail -5 "$work/mash.err" >&2; fail "the monkey met a gate only $gates times"; }
echo "ok: $gates gates met, none passed"
