"""Targets of an activity in a tree dump, for fingers that must each land on their own.

  targets.py pick TREE SCENE N      N targets of the scene, one finger each, as "ID X Y ..."
                                    on a spot of the target that nothing drawn over it covers
                                    (fails when fewer than N have such a spot); the targets'
                                    places in the scene go to stderr as "I I ...".
  targets.py popped TREE SCENE I..  fails unless each listed target shows its burst (its
                                    picture hidden).

Balloons and bubbles are drawn as their first picture (a balloon) or their shell (a bubble);
a spot is taken inside the picture's own rectangle, a little in from its edge, and away from
every target or control drawn later.
"""
import math
import sys

import e2e


def is_target(n):
    return n["type"] == "sprites::Balloon" or n["type"].startswith("sprites::bubbles::")


def picture(n):
    # a balloon's picture is its first child; a bubble's shell its second
    return n["children"][0 if n["type"] == "sprites::Balloon" else 1]


def showing(n):
    return n["visible"] and picture(n)["visible"]


def inside(b, x, y, pad=0.0):
    return b[0] - pad <= x <= b[0] + b[2] + pad and b[1] - pad <= y <= b[1] + b[3] + pad


def spot(n, later):
    """A point inside the target's picture, clear of the bounds of everything drawn after it."""
    # the picture's own half sizes (its bounds are those of the turned picture)
    b = picture(n)["bounds"]
    r = abs(n["rotation"])
    c, s = abs(math.cos(r)), abs(math.sin(r))
    # for a square picture w = side * (c + s); a balloon is near enough for a central spot
    half = min(b[2], b[3]) / (c + s) / 2
    cx, cy = b[0] + b[2] / 2, b[1] + b[3] / 2
    rings = [0.0, 0.25, 0.5, 0.7, 0.85]
    for k in rings:
        for a in range(0, 360, 30):
            x = cx + k * half * math.cos(math.radians(a))
            y = cy + k * half * math.sin(math.radians(a))
            if not (8 < x < 952 and 8 < y < 532):
                continue
            if all(not inside(o, x, y, 4) for o in later):
                return x, y
            if k == 0:
                break
    return None


def main():
    mode, tree_file, scene_type = sys.argv[1:4]
    scene = e2e.find(e2e.tree(tree_file), lambda n: n["type"] == scene_type)
    if not scene:
        sys.exit(f"no {scene_type} in {tree_file}")
    kids = scene["children"]
    if mode == "pick":
        want = int(sys.argv[4])
        fingers, places = [], []
        for i, n in enumerate(kids):
            if not (is_target(n) and showing(n)):
                continue
            later = []
            for m in kids[i + 1:]:
                if not m["visible"] or m["type"] == "engine::ParticleSystem":
                    continue  # particles take no touches
                if is_target(m):
                    if showing(m):
                        later.append(picture(m)["bounds"])
                elif m["bounds"][2] < 960 or m["bounds"][3] < 540:
                    later.append(m["bounds"])  # the menu, a hint: anything short of the stage
            p = spot(n, later)
            if p:
                fingers.append(p)
                places.append(i)
            if len(fingers) == want:
                break
        if len(fingers) < want:
            sys.exit(f"only {len(fingers)} targets with a free spot in {tree_file}")
        print(" ".join(f"{k + 1} {x:.1f} {y:.1f}" for k, (x, y) in enumerate(fingers)))
        print(" ".join(map(str, places)), file=sys.stderr)
    elif mode == "popped":
        missed = [i for i in map(int, sys.argv[4:]) if showing(kids[i])]
        if missed:
            sys.exit(f"targets {missed} did not burst ({tree_file})")
    else:
        sys.exit("unknown mode " + mode)


main()
