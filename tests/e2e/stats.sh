#!/usr/bin/env bash
# The --stats file of a run through the intro, the main menu and Balloon Pop: one line a screen
# (or a part the script names) in the order shown, then the whole run; figures that fit together (no timing is judged).
set -euo pipefail
bin="$1/plimsy-baby-free"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/common.bash"
app() { headless "$work/data" "$@" --screen 480x270 --seed 3; }

printf '%s\n' 'wait 1.5' 'store-set showEULA bool false' 'store-set balloonPopCount number 1' 'store-flush' > "$work/prep.txt"
app "$work/prep.txt"
printf '%s\n' 'wait 9' 'tap-name backButton' 'wait 3' 'tap-name scenes::PlimsyBalloons' 'wait 2' \
  'open-screen scenes::NoSuchScreen' > "$work/bad.txt"
"$bin" --headless --mute --screen 480x270 --data-dir "$work/data" --script "$work/bad.txt" 2> "$work/bad.err" && fail "an unknown screen opened"
grep -q "no screen scenes::NoSuchScreen" "$work/bad.err" || fail "no message for an unknown screen: $(cat "$work/bad.err")"

# The last second counts as a part of its own (stats-screen), as a benchmark labels one.
printf '%s\n' 'wait 9' 'tap-name backButton' 'wait 3' 'tap-name scenes::PlimsyBalloons' 'wait 2' \
  'stats-screen "Balloon Pop, later"' 'wait 1' > "$work/run.txt"
app "$work/run.txt" --stats "$work/stats.jsonl"
python3 - "$work/stats.jsonl" <<'PY'
import json, sys
lines = [json.loads(l) for l in open(sys.argv[1]) if l.strip()]
names = [l["screen"] for l in lines]
assert names[-1] == "*", names
screens = [n for n in names[:-1] if n != "loading"]
assert screens == ["scenes::IntroScene", "MainMenu", "scenes::PlimsyBalloons", "Balloon Pop, later"], names
whole = lines[-1]
assert whole["frames"] == sum(l["frames"] for l in lines[:-1]), lines
for l in lines:
    assert set(l) >= {"screen", "frames", "mean", "p50", "p95", "p99", "max", "drawCalls", "filterPasses"}, l
    assert l["frames"] > 0, l
    assert 0 < l["p50"] <= l["p95"] <= l["p99"] <= l["max"], l
    assert l["filterPasses"] >= 0, l
for l in lines[:-1]:
    if l["screen"] != "loading":
        assert l["drawCalls"] >= 1, l
# The intro ran about 9 s of the virtual clock at 60 frames a second, Balloon Pop about 2 s.
by = {l["screen"]: l for l in lines}
assert 500 <= by["scenes::IntroScene"]["frames"] <= 600, by["scenes::IntroScene"]
assert 90 <= by["scenes::PlimsyBalloons"]["frames"] <= 160, by["scenes::PlimsyBalloons"]
assert 50 <= by["Balloon Pop, later"]["frames"] <= 70, by["Balloon Pop, later"]
PY
