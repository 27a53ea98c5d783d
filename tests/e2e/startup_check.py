"""Checks a store dump (and for scene checks a tree dump) of an end-to-end run: KEY=VALUE pairs."""
import json
import sys

import e2e

work, name, *checks = sys.argv[1:]
store = {e["key"]: e for e in json.load(open(f"{work}/{name}.store.json"))}
tree = None

ok = True
for c in checks:
    key, want = c.split("=", 1)
    if key in ("scene", "no-scene"):
        tree = tree or e2e.types(f"{work}/{name}.tree.json")
        present = want in tree
        if present != (key == "scene"):
            print(f"{name}: {want} {'missing' if key == 'scene' else 'present'}")
            ok = False
        continue
    if key not in store:
        print(f"{name}: {key} missing from the store")
        ok = False
        continue
    got = store[key]["value"]
    if want.startswith("prev:"):
        other, okey = want[5:].split(".")
        prev = {e["key"]: e for e in json.load(open(f"{work}/{other}.store.json"))}
        want_v = prev[okey]["value"]
    elif want in ("true", "false"):
        want_v = want == "true"
    else:
        try:
            want_v = float(want)
        except ValueError:
            want_v = want
    if isinstance(want_v, float) and isinstance(got, (int, float)) and not isinstance(got, bool):
        good = abs(got - want_v) < 1e-9
    else:
        good = got == want_v
    if not good:
        print(f"{name}: {key} is {got!r}, expected {want_v!r}")
        ok = False
sys.exit(0 if ok else 1)
