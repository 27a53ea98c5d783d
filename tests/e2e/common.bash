# Shared by the end-to-end scripts (sourced; the test runner only runs the *.sh files). Their
# Python reads screenshots and tree dumps through e2e.py, which this puts on the path.
e2e_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
export PYTHONPATH="$e2e_dir${PYTHONPATH:+:$PYTHONPATH}"
fail() { echo "FAIL: $*" >&2; exit 1; }
# The interpreter itself, found once: a version manager's shim on the path takes a tenth of a
# second a call, and the scripts call Python many times.
python3_bin=$(command python3 -c 'import sys; print(sys.executable)' 2> /dev/null) || true
python3() { command "${python3_bin:-python3}" "$@"; }

# headless DATA_DIR SCRIPT [FLAGS...]: the app ($bin) runs SCRIPT headless and mute on DATA_DIR,
# its log in SCRIPT.err; a run that does not end well fails with the last lines of that log.
headless() {
  local dir=$1 script=$2; shift 2
  "$bin" --headless --mute "$@" --data-dir "$dir" --script "$script" 2> "$script.err" \
    || fail "$(basename "$script") exited $? ($(tail -3 "$script.err"))"
}
# texts TREE: the texts a user sees in a tree dump, one a line; types TREE: every node's type.
texts() { python3 "$e2e_dir/e2e.py" texts "$1"; }
types() { python3 "$e2e_dir/e2e.py" types "$1"; }
# The lines a guardian's finger takes to scroll the agreement down to its buttons...
scroll_agreement=()
for _ in $(seq 1 14); do scroll_agreement+=("drag 2 480 460 480 110 0.2" "wait 0.3"); done
# ...and to accept it, closing the automatic tuning's alert.
accept_agreement=('wait-text "Yes" 6' "${scroll_agreement[@]}" 'tap-text "Yes"' 'wait-text "Auto Settings" 6'
                  'tap-text "Ok"' 'wait 1')

# The question of the parental gate in a tree dump, its sum, and the middle of its close button,
# as "QUESTION|SUM|X Y".
gate_question() {
  python3 - "$1" <<'PY'
import sys, e2e
small = ("zero one two three four five six seven eight nine ten eleven twelve thirteen fourteen "
         "fifteen sixteen seventeen eighteen nineteen").split()
tens = "_ _ twenty thirty forty fifty sixty seventy eighty ninety".split()
def number(text):
    total = part = 0
    for w in text.replace("-", " ").split():
        if w == "and": continue
        elif w == "thousand": total, part = total + part * 1000, 0
        elif w == "hundred": part *= 100
        elif w in small: part += small.index(w)
        else: part += tens.index(w) * 10
    return total + part
gate = e2e.find(sys.argv[1], lambda n: n["name"] == "ParentalGate" and n["visible"])
if not gate:
    sys.exit("no gate in " + sys.argv[1])
q = e2e.find(gate, lambda n: n["text"].startswith("What is "))["text"]
a, b = q[len("What is "):].rstrip("?").split(" plus ")
x, y, w, h = e2e.find(gate, lambda n: n["type"] == "sprites::VDButton")["bounds"]
print(f"{q}|{number(a) + number(b)}|{x + w / 2:.0f} {y + h / 2:.0f}")
PY
}
# paint_prep [LINES...]: a store script past the first visits of Paint and its menu, with fixed
# colours, no sparkles (both would differ from run to run) and an unprotected menu; the lines
# given are stored too.
paint_prep() {
  printf '%s\n' 'wait 1.5' 'store-set showEULA bool false' 'store-set hasPaintRandomColors bool false' \
    'store-set hasPaintParticle bool false' 'store-set hasMenuProtection bool false' \
    'store-set paintCount number 5' 'store-set slideOutCount number 5' "$@" 'store-flush' 'quit'
}
