# Shared by the end-to-end scripts (sourced; the test runner only runs the *.sh files).
fail() { echo "FAIL: $*" >&2; exit 1; }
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
import json, sys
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
def find(n, pred):
    if pred(n): return n
    for c in n["children"]:
        f = find(c, pred)
        if f: return f
gate = find(json.load(open(sys.argv[1])), lambda n: n["name"] == "ParentalGate" and n["visible"])
if not gate:
    sys.exit("no gate in " + sys.argv[1])
q = find(gate, lambda n: n["text"].startswith("What is "))["text"]
a, b = q[len("What is "):].rstrip("?").split(" plus ")
sum_ = number(a) + number(b)
close = find(gate, lambda n: n["type"] == "sprites::VDButton")
x, y, w, h = close["bounds"]
print(f"{q}|{sum_}|{x + w / 2:.0f} {y + h / 2:.0f}")
PY
}
