#!/usr/bin/env bash
# What a child hears, recorded with SDL's disk audio driver from the real binary: ten fingers
# pop ten balloons in one frame and ten pops start (the sound log says so, none dropped), and
# the recording never reaches full scale although ten loud pops play together.
set -euo pipefail
bin="$1/plimsy-baby-free"
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$here/common.bash"

# app DIR SCRIPT [FLAGS]: with sound (the recording runs), unlike the helper's mute runs.
app() {
  local dir=$1 script=$2; shift 2
  "$bin" --headless --screen 480x270 --seed 5 --data-dir "$dir" --script "$script" "$@" 2> "$script.err" \
    || fail "$(basename "$script") exited $? ($(tail -3 "$script.err"))"
}
# Past the welcome, Balloon Pop played before, ten large balloons that pop wherever touched,
# every sound at full volume.
prepare() {
  printf '%s\n' 'wait 1.5' 'store-set showEULA bool false' 'store-set slideOutCount number 5' \
    'store-set balloonPopCount number 1' 'store-set balloonsMax number 10' \
    'store-set hasBalloonNudging bool false' 'store-set balloonSizeMin number 1' \
    'store-set balloonSizeMax number 1.2' 'store-set volume number 1' 'store-flush' > "$work/prep.txt"
  app "$1" "$work/prep.txt" --mute
}
reach=('wait 10' 'tap-name backButton' 'wait 3' 'tap-name scenes::PlimsyBalloons' 'wait 7')

# The run is repeatable (--seed): a first run finds where the balloons are, a second puts a
# finger on each of them at that moment.
prepare "$work/a"
printf '%s\n' "${reach[@]}" "dump-tree $work/wave.json" > "$work/look.txt"
app "$work/a" "$work/look.txt" --mute
fingers=$(python3 "$here/targets.py" pick "$work/wave.json" scenes::PlimsyBalloons 10 2> "$work/places") \
  || fail "no ten balloons to touch"

prepare "$work/b"
printf '%s\n' "${reach[@]}" "touch $fingers" 'release 1 2 3 4 5 6 7 8 9 10' 'wait 1.5' \
  "dump-tree $work/popped.json" 'wait 3' > "$work/pop.txt"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/heard.raw" app "$work/b" "$work/pop.txt" --sound-log "$work/heard.log"
# shellcheck disable=SC2046
python3 "$here/targets.py" popped "$work/popped.json" scenes::PlimsyBalloons $(cat "$work/places") \
  || fail "not every touched balloon burst"

python3 - "$work" <<'PY'
import array, collections, sys
work = sys.argv[1]
lines = [l.split() for l in open(f"{work}/heard.log")]
pops = [l for l in lines if l[1] == "started" and l[2].startswith("pop")]
at = collections.Counter(l[0] for l in pops)
assert at and max(at.values()) == 10, f"ten pops did not start together: {at}"
assert not [l for l in lines if l[1] == "dropped"], [l for l in lines if l[1] == "dropped"]
# 16-bit stereo at the mixer's rate
samples = array.array("h")
samples.frombytes(open(f"{work}/heard.raw", "rb").read())
assert len(samples) > 44100, f"only {len(samples)} samples recorded"
loudest = max(max(samples), -min(samples))
assert loudest > 8000, f"the pops were not heard (loudest sample {loudest})"
full = sum(1 for v in samples if v in (32767, -32768))
assert full == 0, f"{full} samples at full scale: the mix clipped"
PY
echo "sound: ok"
