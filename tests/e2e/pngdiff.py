#!/usr/bin/env python3
"""Compares two PNG pictures of the same size pixel by pixel (no libraries beyond Python's own).

  pngdiff.py A.png B.png [LEVELS] [SHARE] [noise=X,Y,W,H;...]

A picture with alpha and one without compare by colour alone. Prints how many pixels differ in some channel by more than LEVELS (default 5) and the largest
difference; exits 1 when more than SHARE (default 0.002) of the pixels do. Within the noise
rectangles (random grain) each channel's mean and spread must agree instead, within 3 levels.
"""
import sys

from e2e import png as load


def spread(p, w, bpp, rect):
    """Mean and standard deviation of each colour channel within rect (x, y, width, height)."""
    x0, y0, rw, rh = rect
    out = []
    for k in range(3):
        v = [p[((y * w) + x) * bpp + k] for y in range(y0, y0 + rh) for x in range(x0, x0 + rw)]
        mean = sum(v) / len(v)
        out.append((mean, (sum((c - mean) ** 2 for c in v) / len(v)) ** 0.5))
    return out


def opaque(picture):
    """The picture without its alpha channel."""
    w, h, bpp, pixels = picture
    if bpp == 3:
        return picture
    rgb = bytearray(w * h * 3)
    for k in range(3):
        rgb[k::3] = pixels[k::4]
    return w, h, 3, bytes(rgb)


def main():
    a, b = load(sys.argv[1]), load(sys.argv[2])
    levels = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    share = float(sys.argv[4]) if len(sys.argv) > 4 else 0.002
    # Areas of random grain (noise=X,Y,W,H;...): a different draw of the same noise is the
    # same look, so there each channel's mean and spread are compared instead of each pixel.
    noise = [tuple(int(n) for n in r.split(",")) for a_ in sys.argv[5:] if a_.startswith("noise=")
             for r in a_[len("noise="):].split(";")]
    if a[2] != b[2]:
        # one with alpha and one without (a browser's screenshot): the colours are compared
        a, b = opaque(a), opaque(b)
    assert a[:3] == b[:3], f"sizes differ: {a[:3]} {b[:3]}"
    w, h, bpp = a[:3]
    pa, pb = a[3], b[3]
    off, largest = 0, 0
    for i in range(0, len(pa), bpp):
        if noise:
            x, y = (i // bpp) % w, (i // bpp) // w
            if any(rx <= x < rx + rw and ry <= y < ry + rh for rx, ry, rw, rh in noise):
                continue
        d = max(abs(pa[i + k] - pb[i + k]) for k in range(3))
        if d > levels:
            off += 1
        if d > largest:
            largest = d
    print(f"{sys.argv[2]}: {off} of {w * h} pixels differ by more than {levels} levels, largest {largest}")
    failed = off > w * h * share
    for rect in noise:
        for k, ((ma, sa), (mb, sb)) in enumerate(zip(spread(pa, w, bpp, rect), spread(pb, w, bpp, rect))):
            if abs(ma - mb) > 3 or abs(sa - sb) > 3:
                print(f"{sys.argv[2]}: the grain in {rect} differs in channel {k}: mean {ma:.1f} / {mb:.1f}, "
                      f"spread {sa:.1f} / {sb:.1f}")
                failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
