#!/usr/bin/env bash
# A guardian's first run with the real binary, from the agreement to the main menu through the
# user screen and the settings hub: names typed on the keyboard, ages stepped, and what was
# entered found again on disk and on the next visit.
set -euo pipefail
bin="$1/plimsy-baby-free"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/common.bash"
data="$work/data"

# 46 characters; the 39th is an "e" with a combining accent (two code points, one character).
guardian="Marie-Christine Anne-Sophie Lefebvre-De$(printf '\xcc\x81')lacroix"
# What the store keeps: the first 39 characters, the accent with its letter.
kept="Marie-Christine Anne-Sophie Lefebvre-De$(printf '\xcc\x81')"
child="Zoë"
scroll=(); for i in $(seq 1 14); do scroll+=("drag 2 480 460 480 110 0.2" "wait 0.3"); done
backspaces() { local n=$1; shift; for i in $(seq 1 "$n"); do eval "$1+=('key down 8' 'key up 8')"; done; }
erase_guardian=(); backspaces 8 erase_guardian
erase_child=(); backspaces 7 erase_child

# run NAME LINES...: a scripted run of the app on the data folder, dumping tree and store at the end
run() {
  local name=$1; shift
  { printf '%s\n' "$@"; echo "dump-store $work/$name.store.json"; echo "dump-tree $work/$name.tree.json"; } > "$work/$name.txt"
  headless "$data" "$work/$name.txt" --screen 480x270
}

# 1. The whole first run. The pop-ups of the first visits are closed with their X (891, 479).
run first 'wait-text "Yes" 6' "${scroll[@]}" 'wait 1.5' 'tap-text "Yes"' 'wait-text "Auto Settings" 6' 'tap-text "Ok"' \
  'wait 1' 'tap-name scenes::UserScene' 'wait-text "User Information" 4' 'wait 2.5' 'tap 891 479' 'wait 1' \
  'tap-text "Guardian" 1' "${erase_guardian[@]}" "type \"$guardian\"" 'key down enter' 'key up enter' \
  "${erase_child[@]}" "type \"$child\"" \
  'tap 757 265' 'tap 757 265' 'tap 757 265' 'tap 328 265' \
  'tap-name scenes::SettingsScene' 'wait-text "Quick Settings" 3' 'wait 3' 'tap 891 479' 'wait 1' \
  'tap-name backButton' 'wait 3'
python3 - "$work" <<'PY' || fail "the first run did not end on the main menu"
import sys, e2e
found = e2e.types(f"{sys.argv[1]}/first.tree.json")
assert "MainMenu" in found, sorted(t for t in found if "::" not in t)
assert not any(t.startswith("scenes::") and t.endswith("Scene") for t in found), "a scene is still open"
PY

# 2. What leaving the screens put on disk, read back by the next start before anything is changed.
run second 'wait 0.5'
python3 - "$work" "$kept" "$child" <<'PY' || fail "the profile on disk"
import sys, e2e
work, kept, child = sys.argv[1:]
store = e2e.store(f"{work}/second.store.json")
assert store["parentName"] == kept, store["parentName"]
assert store["totName"] == child, store["totName"]
assert store["totAgeInMonths"] == 19, store["totAgeInMonths"]
assert store["parentAge"] == 28, store["parentAge"]
assert store["userInfoCount"] == 1 and store["settingsCount"] == 1
PY

# 3. The next visit: intro, main menu, settings (held), the users button; the input shows the
#    stored, cut name and no pop-up comes.
run third 'wait 9' 'tap-name backButton' 'wait 4' 'down 1 918 498' 'wait 3.3' 'up 1 918 498' \
  'wait-text "Quick Settings" 4' 'wait 1' 'tap-name scenes::UserScene' 'wait 3' \
  "expect-text \"$kept\"" 'expect-text "Zoë"' 'expect-text "19"' 'wait 1'
texts "$work/third.tree.json" | grep -qxF "User Information" && fail "the second visit showed the introduction again"
echo ok
