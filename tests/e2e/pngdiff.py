#!/usr/bin/env python3
"""Compares two PNG pictures of the same size pixel by pixel (no libraries beyond Python's own).

  pngdiff.py A.png B.png [LEVELS] [SHARE]

Prints how many pixels differ in some channel by more than LEVELS (default 5) and the largest
difference; exits 1 when more than SHARE (default 0.002) of the pixels do.
"""
import struct
import sys
import zlib


def load(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    w, h, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", data[16:29])
    assert depth == 8 and ctype in (2, 6) and interlace == 0, (path, depth, ctype, interlace)
    bpp = 4 if ctype == 6 else 3
    raw, pos = bytearray(), 8
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        if kind == b"IDAT":
            raw += data[pos + 8:pos + 8 + n]
        pos += 12 + n
    raw = zlib.decompress(bytes(raw))
    stride = w * bpp
    out = bytearray(h * stride)
    prev = bytearray(stride)
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        if f == 1:
            for i in range(bpp, stride):
                line[i] = (line[i] + line[i - bpp]) & 255
        elif f == 2:
            line = bytearray((a + b) & 255 for a, b in zip(line, prev))
        elif f == 3:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 255
        elif f == 4:
            for i in range(stride):
                a = line[i - bpp] if i >= bpp else 0
                b, c = prev[i], prev[i - bpp] if i >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        out[y * stride:(y + 1) * stride] = line
        prev = line
    return w, h, bpp, bytes(out)


def main():
    a, b = load(sys.argv[1]), load(sys.argv[2])
    levels = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    share = float(sys.argv[4]) if len(sys.argv) > 4 else 0.002
    assert a[:3] == b[:3], f"sizes differ: {a[:3]} {b[:3]}"
    w, h, bpp = a[:3]
    pa, pb = a[3], b[3]
    off, largest = 0, 0
    for i in range(0, len(pa), bpp):
        d = max(abs(pa[i + k] - pb[i + k]) for k in range(3))
        if d > levels:
            off += 1
        if d > largest:
            largest = d
    print(f"{sys.argv[2]}: {off} of {w * h} pixels differ by more than {levels} levels, largest {largest}")
    return 1 if off > w * h * share else 0


if __name__ == "__main__":
    sys.exit(main())
