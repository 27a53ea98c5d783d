#!/usr/bin/env bash
# A toddler on the keyboard: 2,000 presses, a few at a time, of every key, with and without modifiers (Alt+Tab,
# Alt+F4 and the system key among them), through the platform's own key events, on the welcome
# screen and on the main menu. The screen stays, no dialog opens but the Home key's own, and the
# store is what it was.
set -euo pipefail
bin="$1/plimsy-baby-free"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/common.bash"
run() {
  local name=$1 dir=$2
  headless "$dir" "$work/$name.txt" --screen 480x270
}

# mash NAME SEED: the presses, seeded so that a failure replays
mash() {
  python3 - "$2" <<'PY'
import random, sys
rng = random.Random(int(sys.argv[1]))
mods = ["", "shift", "ctrl", "alt", "gui", "alt+shift", "ctrl+alt", "ctrl+shift", "gui+shift", "ctrl+alt+gui"]
keys = list(range(4, 287))
rng.shuffle(keys)
presses = keys + [rng.randrange(4, 287) for _ in range(2000 - len(keys))]
# Mostly a palm on the keys: a few keys in one frame, with the same modifiers held.
while presses:
    n = rng.choice([1, 4, 8, 12])
    group, presses = presses[:n], presses[n:]
    print(f"press {','.join(map(str, group))} {rng.choice(mods)}".strip())
# Alt+Tab, Alt+F4 and the system key for certain (Tab 43, F4 61, left system key 227).
print("press 43 alt\npress 61 alt\npress 227\nwait 1")
PY
}

# compare NAME SCREEN: the same screen and store before and after, no other dialog
compare() {
  python3 - "$work" "$1" "$2" <<'PY' || fail "$1: the keys changed something"
import json, sys, e2e
work, name, screen = sys.argv[1:]
def load(kind, when):
    return json.load(open(f"{work}/{name}-{when}.{kind}.json"))
before, after = load("store", "before"), load("store", "after")
assert before == after, [(a, b) for a, b in zip(before, after) if a != b] or (len(before), len(after))
tree = load("tree", "after")
types = {n["type"] for n in e2e.shown(tree)}
assert screen in types, f"{screen} is gone"
for n in e2e.shown(tree):
    if n["type"] == "engine::ui::Alert":
        texts = {m["text"] for m in e2e.nodes(n)}
        assert "Debug Version HOME Detected" in texts, f"a dialog opened: {texts}"
PY
}

# The welcome screen of a new user, the agreement still to answer.
{ echo 'wait-text "Yes" 6'; echo "dump-store $work/welcome-before.store.json"; mash welcome 1
  echo "dump-store $work/welcome-after.store.json"; echo "dump-tree $work/welcome-after.tree.json"; } > "$work/welcome.txt"
run welcome "$work/a"
compare welcome scenes::Welcome

# The main menu of an ordinary start (the agreement accepted as a guardian would).
printf '%s\n' "${accept_agreement[@]}" > "$work/accept.txt"
run accept "$work/b"
{ echo 'wait 10'; echo 'tap-name backButton'; echo 'wait 4'; echo "dump-store $work/menu-before.store.json"; mash menu 2
  echo "dump-store $work/menu-after.store.json"; echo "dump-tree $work/menu-after.tree.json"; } > "$work/menu.txt"
run menu "$work/b"
compare menu MainMenu
echo ok
