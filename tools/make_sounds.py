"""Synthesises the built-in sounds from assets/sounds/recipes.txt with sox (repeatable mode)."""
import os
import shlex
import subprocess
import tempfile

FORMAT = ["-r", "44100", "-c", "1", "-b", "16"]


def parse(path):
    recipes = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            name, _, body = line.partition("=")
            recipes.append((name.strip(), body.strip()))
    return recipes


def sox(*args):
    subprocess.run(["sox", "-R", "-V1"] + list(args), check=True)


def build(root, out):
    recipes = parse(os.path.join(root, "assets", "sounds", "recipes.txt"))
    dst = os.path.join(out, "sounds")
    os.makedirs(dst, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        made = {}
        for name, body in recipes:
            raw = os.path.join(tmp, name + ".raw.wav")
            words = shlex.split(body)
            if words[0] == "mix":
                inputs = []
                for part in words[1:]:
                    pname, _, delay = part.partition("@")
                    src = made[pname]
                    if delay:
                        shifted = os.path.join(tmp, "%s.%s.wav" % (pname, delay))
                        sox(src, shifted, "pad", delay)
                        src = shifted
                    inputs.append(src)
                sox("-m", *inputs, raw)
            else:
                sox("-n", *FORMAT, raw, *words)
            made[name] = raw
            if not name.startswith("_"):
                final = os.path.join(dst, name + ".wav")
                # short fades against clicks, then normalise just below full scale
                sox(raw, *FORMAT, final, "fade", "t", "0.002", "-0", "0.012", "norm", "-1")
    print("  %d sounds" % len([n for n, _ in recipes if not n.startswith("_")]))
