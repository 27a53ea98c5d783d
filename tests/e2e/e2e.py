"""What the end-to-end scripts read back from a run: PNG screenshots and tree dumps.

Imported by the scripts' own Python (common.bash puts this folder on PYTHONPATH), or run as
  e2e.py texts TREE.json    the texts a user sees, one a line
  e2e.py types TREE.json    the types of every node, one a line
"""
import json
import os
import struct
import sys
import zlib
from collections import namedtuple


class Picture(namedtuple("Picture", "w h bpp data")):
    """A decoded screenshot: width, height, bytes a pixel (3 or 4) and the rows one after another."""

    def pixel(self, x, y):
        i = (int(y) * self.w + int(x)) * self.bpp
        return tuple(self.data[i:i + 3])

    def rows(self):
        """The picture as rows of (r, g, b) tuples."""
        s = self.w * self.bpp
        return [[tuple(self.data[y * s + x * self.bpp:y * s + x * self.bpp + 3]) for x in range(self.w)]
                for y in range(self.h)]


def png_size(path):
    """Width and height of a PNG, read from its header alone."""
    data = open(path, "rb").read(24)
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    return struct.unpack(">II", data[16:24])


def png(path):
    """Decodes an 8-bit RGB or RGBA PNG, as the app's screenshots are (no libraries beyond Python's)."""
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
    return Picture(w, h, bpp, bytes(out))


def tree(path_or_node):
    """A tree dump, from its file or as already loaded."""
    return json.load(open(path_or_node)) if isinstance(path_or_node, str) else path_or_node


def nodes(root):
    """Every node of a tree dump, in dump order."""
    root = tree(root)
    yield root
    for c in root.get("children", []):
        yield from nodes(c)


def shown(root):
    """The nodes a user can see: visible, below visible ancestors only."""
    root = tree(root)
    if root["visible"]:
        yield root
        for c in root.get("children", []):
            yield from shown(c)


def find(root, pred, among=nodes):
    """The first node (in dump order) for which pred holds, or None."""
    return next((n for n in among(root) if pred(n)), None)


def texts(root):
    """The texts a user sees, in dump order."""
    return [n["text"] for n in shown(root) if n["text"]]


def types(root):
    return {n["type"] for n in nodes(root)}


def store(path):
    """A store dump as a dictionary of key to value."""
    return {e["key"]: e["value"] for e in json.load(open(path))}


def emit(lines):
    """Prints the lines; a reader that leaves once it has what it wanted (`grep -q`) is no
    failure, so a pipeline under `set -o pipefail` holds only the reader's answer."""
    try:
        sys.stdout.write("".join(line + "\n" for line in lines))
        sys.stdout.flush()
    except BrokenPipeError:
        os.dup2(os.open(os.devnull, os.O_WRONLY), sys.stdout.fileno())


if __name__ == "__main__":
    command, path = sys.argv[1:]
    if command == "texts":
        emit(t.replace("\n", " ") for t in texts(path))
    elif command == "types":
        emit(sorted(types(path)))
    else:
        sys.exit(f"unknown command {command}")
