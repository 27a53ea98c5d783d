#!/usr/bin/env bash
# The parental gate in the real binary: every welcome link and the privacy link open their
# address only once the gate's sum is answered, and a headless or scripted run writes the
# address to the log instead of starting a program. A wrong answer, the right one at once after
# it, the close button and a toddler mashing the keys open nothing. A windowed scripted run with
# --open-urls hands the address to the system's opener.
#
# A script cannot read the question, so each case runs twice with the same seed: a first run
# reads the questions from tree dumps (leaving each gate with as many taps as the answer takes,
# so both runs stay frame for frame alike), the second answers them.
set -euo pipefail
bin="$1/plimsy-baby-free"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/common.bash"

# A stand-in for the desktop's URL opener: any program the app starts to open an address leaves
# a line here.
mkdir -p "$work/bin"
printf '#!/bin/sh\necho "$@" >> "%s/started.txt"\n' "$work" > "$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"

site="https://www.vandrel.com"
ios="https://support.apple.com/en-us/111795"
android="https://support.google.com/android/answer/9455138"

# A store from an earlier version with the agreement accepted: the welcome opens at once.
printf '%s\n' 'wait 1.5' 'store-set version text 1.0.5-a' 'store-set showEULA bool false' 'store-flush' > "$work/old.txt"
headless "$work/old" "$work/old.txt"

# run NAME STORE FLAGS... -- LINES...: one scripted run on a fresh copy of STORE ("old", or
# "none" for a first run), started through ${launch[@]}.
launch=(env)
run() {
  local name=$1 store=$2; shift 2
  local flags=()
  while [ "$1" != "--" ]; do flags+=("$1"); shift; done; shift
  rm -rf "$work/$name.d"
  if [ "$store" = none ]; then mkdir "$work/$name.d"; else cp -r "$work/$store" "$work/$name.d"; fi
  printf '%s\n' "$@" > "$work/$name.txt"
  "${launch[@]}" "$bin" "${flags[@]}" --mute --seed 11 --screen 480x270 --data-dir "$work/$name.d" \
    --script "$work/$name.txt" 2> "$work/$name.err" || fail "$name exited $? ($(tail -3 "$work/$name.err"))"
}

# Slow short drags up the welcome window, as a guardian scrolls to the links.
scroll() { for _ in $(seq 1 "$1"); do echo 'drag 2 480 400 480 250 1'; echo 'wait 0.5'; done; }
opened() { grep -F 'open URL' "$work/$1.err" | sed 's/.*open URL //' || true; }

# --- every link, answered right ------------------------------------------------------------
# Steps: "scroll N", "gate LABEL" (tap the link, then read or answer its gate), other lines as
# they are. lines_for probe|answer TAG STEPS...; answering needs q_N and s_N of the probe.
lines_for() {
  local mode=$1 tag=$2; shift 2
  local n=0
  for step in "$@"; do
    case $step in
      scroll\ *) scroll "${step#scroll }" ;;
      gate\ *)
        n=$((n + 1))
        echo "tap-text \"${step#gate }\""; echo 'wait 0.5'
        if [ "$mode" = probe ]; then
          echo "dump-tree $work/$tag.$n.json"
          # Four taps on the gate's title, then the close button: as many taps as an answer.
          for _ in 1 2 3 4; do echo 'tap 480 50'; done; echo "tap $closexy"
        else
          local q="q_$n" s="s_$n"
          echo "expect-text \"${!q}\""
          for d in $(echo "${!s}" | grep -o .); do echo "tap-text \"$d\""; done
          echo 'tap-text "OK"'
        fi
        echo 'wait 0.5' ;;
      *) echo "$step" ;;
    esac
  done
}
# check TAG STORE WANT STEPS...: reads the gates, answers them, and compares what was opened.
check() {
  local tag=$1 store=$2 want=$3; shift 3
  local probe; mapfile -t probe < <(lines_for probe "$tag" "$@")
  run "$tag-probe" "$store" --headless -- "${probe[@]}"
  [ -z "$(opened "$tag-probe")" ] || fail "$tag: opened with no gate answered: $(opened "$tag-probe")"
  local n=1
  while [ -e "$work/$tag.$n.json" ]; do
    IFS='|' read -r "q_$n" "s_$n" _ < <(gate_question "$work/$tag.$n.json") || fail "$tag: gate $n did not come up"
    n=$((n + 1))
  done
  local answer; mapfile -t answer < <(lines_for answer "$tag" "$@")
  run "$tag" "$store" --headless -- "${answer[@]}" "dump-tree $work/$tag.end.json"
  [ "$(opened "$tag" | tr '\n' ' ')" = "$want" ] || fail "$tag: opened [$(opened "$tag" | tr '\n' ' ')], wanted [$want]"
  ! grep -q '"name": *"ParentalGate"' "$work/$tag.end.json" || fail "$tag: a gate is still open"
}
welcome=('wait 4' 'tap-text "Ok"' 'wait 0.5')
# How many drags bring each link into the middle of the window (the texts decide where they
# are): one run that dumps the tree after each drag.
mapfile -t locate < <(for i in $(seq 1 14); do scroll 1; echo "dump-tree $work/scroll.$i.json"; done)
run locate old --headless -- "${welcome[@]}" "${locate[@]}"
drags() {
  python3 - "$work" "$1" <<'PY'
import sys, e2e
work, label = sys.argv[1:]
for i in range(1, 15):
    b = e2e.find(f"{work}/scroll.{i}.json",
                 lambda n: n["type"] == "engine::ui::Button" and n["text"] == label and n["visible"])
    if b and 150 <= b["bounds"][1] + b["bounds"][3] / 2 <= 420:
        print(i)
        break
else:
    sys.exit(f"{label} never comes into view")
PY
}
to_ios=$(drags "iOS Child Protection") || fail "the child-proofing links never come into view"
to_site=$(drags "Our Web Site") || fail "the web site link never comes into view"
[ "$to_site" -gt "$to_ios" ] || fail "the web site link comes before the child-proofing links"

# Where the close button is: the gate always covers the stage the same way.
mapfile -t down < <(scroll "$to_ios")
run first-gate old --headless -- "${welcome[@]}" "${down[@]}" 'tap-text "iOS Child Protection"' 'wait 0.5' \
  "dump-tree $work/first-gate.json"
IFS='|' read -r _ _ closexy < <(gate_question "$work/first-gate.json") || fail "the link opened no gate"
[ -z "$(opened first-gate)" ] || fail "a link opened its address at once"

steps=("${welcome[@]}" "scroll $to_ios" 'gate iOS Child Protection' 'gate Android Child Protection'
       "scroll $((to_site - to_ios))" 'gate Our Web Site')
check welcome old "$ios $android $site/kinlets/ " "${steps[@]}"
mapfile -t agreement < <(echo 'wait-text "Yes" 6'; for _ in $(seq 1 14); do echo 'drag 2 480 460 480 110 0.2'; echo 'wait 0.3'; done; echo 'wait 1.5')
check agreement none "$site/html5/privacyPolicy.html " "${agreement[@]}" 'gate Our Privacy Policy'

# --- wrong, then right at once; closed; mashed: nothing opens --------------------------------
# The welcome run's last gate (the web site) again, answered wrong, then the link at once and
# the right answer to the locked gate that comes up; later the close button; then mashing.
wrong=$(( s_3 == 9999 ? 9998 : s_3 + 1 ))
mapfile -t misuse < <(
  lines_for probe x "${steps[@]::${#steps[@]}-1}" | grep -v dump-tree
  echo 'tap-text "Our Web Site"'; echo 'wait 0.5'; echo "expect-text \"$q_3\""
  for d in $(echo "$wrong" | grep -o .); do echo "tap-text \"$d\""; done; echo 'tap-text "OK"'
  echo 'tap-text "Our Web Site"'; echo 'wait 0.5'
  for d in $(echo "$s_3" | grep -o .); do echo "tap-text \"$d\""; done; echo 'tap-text "OK"'
  echo 'expect-text "Please wait a moment, then try again."'
  echo "tap $closexy"; echo 'wait 6'
  echo 'tap-text "Our Web Site"'; echo 'wait 0.5'; echo "tap $closexy"; echo 'wait 0.5'
  echo 'tap-text "Our Web Site"'; echo 'wait 0.5'
  python3 -c "
import random
r = random.Random(5)
for _ in range(80):
    print(f'tap {r.uniform(60, 900):.0f} {r.uniform(60, 500):.0f}')
"
  echo 'wait 0.5')
run misuse old --headless -- "${misuse[@]}"
[ -z "$(opened misuse)" ] || fail "a wrong answer, a locked gate, the close button or mashing opened: $(opened misuse)"

# No run above started a program.
[ ! -e "$work/started.txt" ] || fail "a headless run started: $(cat "$work/started.txt")"

# --- a window -------------------------------------------------------------------------------
# A scripted run in a window records too, unless it asks for the real browser on purpose.
if command -v xvfb-run > /dev/null; then
  launch=(env -u SDL_VIDEODRIVER xvfb-run -a -s "-screen 0 1280x800x24")
  # A window lays out its first frames differently, so it reads its own question first.
  mapfile -t probe < <(lines_for probe windowed "${welcome[@]}" "scroll $to_ios" 'gate iOS Child Protection')
  run windowed-probe old --windowed -- "${probe[@]}"
  IFS='|' read -r q_1 s_1 _ < <(gate_question "$work/windowed.1.json") || fail "no gate in a window"
  mapfile -t first < <(lines_for answer windowed "${welcome[@]}" "scroll $to_ios" 'gate iOS Child Protection')
  run windowed old --windowed -- "${first[@]}"
  [ "$(opened windowed)" = "$ios" ] || fail "a scripted windowed run did not record the address"
  [ ! -e "$work/started.txt" ] || fail "a scripted windowed run started a program without --open-urls"
  run windowed-open old --windowed --open-urls -- "${first[@]}"
  grep -qxF "$ios" "$work/started.txt" 2>/dev/null || fail "--open-urls did not hand the address to the opener"
  [ -z "$(opened windowed-open)" ] || fail "--open-urls still only recorded"
fi
echo ok
