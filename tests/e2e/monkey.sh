#!/usr/bin/env bash
# A toddler on the real app: seeded monkey runs over every screen the buttons lead to, with
# many fingers, keys, resizes and focus losses. A failing seed prints its last commands; the log
# replays the run exactly (same --seed).
set -euo pipefail
source "$(dirname "$0")/common.bash"
bin="$1/plimsy-baby-free"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Drawn small: what the monkey proves lies in stage units (its taps, errands and the screens it
# meets), and its frames at the window's full size cost three times as much.
run() { "$bin" --windowed --headless --mute --screen 480x270 --data-dir "$work/data" --seed 5 --script "$@"; }

# Past the first run as a parent would be: the agreement accepted, then the app closed.
printf '%s\n' "${accept_agreement[@]}" quit > "$work/first.txt"
run "$work/first.txt" || fail "the first run exited $?"

for seed in 11 23 37; do
  printf 'monkey %s 25 %s\nquit\n' "$seed" "$work/log-$seed.txt" > "$work/monkey.txt"
  if ! run "$work/monkey.txt" 2> "$work/err-$seed.txt"; then
    cat "$work/err-$seed.txt" >&2
    echo "--- replay with: --seed 5 --script $work/log-$seed.txt (last lines below)" >&2
    tail -n 25 "$work/log-$seed.txt" >&2
    fail "monkey seed $seed"
  fi
  # The report names each screen met with how often it came up.
  grep -Eq "^monkey: seed $seed, [0-9]+ commands, [0-9]+ errands, [0-9]+ screens: MainMenu x[0-9]+" \
    "$work/err-$seed.txt" || { cat "$work/err-$seed.txt" >&2; fail "seed $seed gave no report of its screens"; }
done

# Told to, it answers "Yes" to the questions that close or wipe the app; whatever it ended
# with, the next start opens the store and shows a screen.
printf 'monkey 41 25 %s risky\nquit\n' "$work/log-risky.txt" > "$work/risky.txt"
run "$work/risky.txt" 2> "$work/err-risky.txt" || { cat "$work/err-risky.txt" >&2; fail "risky monkey"; }
printf 'wait 3\ndump-store %s\ndump-tree %s\nquit\n' "$work/store.json" "$work/tree.json" > "$work/after.txt"
run "$work/after.txt" || fail "the start after the risky run exited $?"
python3 - "$work" <<'PY'
import sys, e2e
work = sys.argv[1]
assert "version" in e2e.store(work + "/store.json"), "no version in the store after the run"
# Something shows: a visible node that holds no children, below visible ancestors only.
assert any(not n["children"] for n in e2e.shown(work + "/tree.json")), "nothing shows after the start"
PY
echo "monkey: ok"
