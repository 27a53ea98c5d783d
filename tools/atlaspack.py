"""Packs named RGBA pictures into one atlas page plus the common TextureAtlas XML.

Transparent margins are trimmed; the kept region's offset inside the original frame is written as
negative frameX/frameY with the original frameWidth/frameHeight, so a picture draws exactly as
before trimming. Packing is MaxRects (best short side fit) and fully deterministic.
"""
from xml.sax.saxutils import quoteattr

from PIL import Image

PAD = 2
MAX_PAGE = 2048


def trim(img):
    box = img.getchannel("A").getbbox()
    if box is None:  # fully transparent (a spacer): keep it whole
        return img, (0, 0)
    return img.crop(box), (box[0], box[1])


class MaxRects:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.free = [(0, 0, w, h)]

    def insert(self, w, h):
        best = None
        for fx, fy, fw, fh in self.free:
            if w <= fw and h <= fh:
                short = min(fw - w, fh - h)
                long_ = max(fw - w, fh - h)
                key = (short, long_, fy, fx)
                if best is None or key < best[0]:
                    best = (key, (fx, fy, w, h))
        if best is None:
            return None
        rect = best[1]
        self._split(rect)
        return rect

    def _split(self, used):
        ux, uy, uw, uh = used
        out = []
        for fx, fy, fw, fh in self.free:
            if ux >= fx + fw or ux + uw <= fx or uy >= fy + fh or uy + uh <= fy:
                out.append((fx, fy, fw, fh))
                continue
            if ux > fx:
                out.append((fx, fy, ux - fx, fh))
            if ux + uw < fx + fw:
                out.append((ux + uw, fy, fx + fw - ux - uw, fh))
            if uy > fy:
                out.append((fx, fy, fw, uy - fy))
            if uy + uh < fy + fh:
                out.append((fx, uy + uh, fw, fy + fh - uy - uh))
        # drop free rectangles contained in others
        pruned = []
        for i, a in enumerate(out):
            contained = False
            for j, b in enumerate(out):
                if i != j and a[0] >= b[0] and a[1] >= b[1] and a[0] + a[2] <= b[0] + b[2] \
                        and a[1] + a[3] <= b[1] + b[3] and (a != b or i > j):
                    contained = True
                    break
            if not contained:
                pruned.append(a)
        self.free = pruned


def _octagon(box, rect):
    """The octagon around texels: box = (xmin, ymin, xmax, ymax, smin, smax, dmin, dmax) over
    x, y, x + y and x - y, cut to rect = (0, 0, w, h); its corners in order, or None."""
    x0, y0, x1, y1, s0, s1, d0, d1 = box
    x0, y0, x1, y1 = max(x0, rect[0]), max(y0, rect[1]), min(x1, rect[2]), min(y1, rect[3])
    if x1 <= x0 or y1 <= y0:
        return None
    # Each corner of the box cut by its diagonal: clockwise from the top edge's left end.
    pts = [(max(x0, s0 - y0), y0), (min(x1, y0 + d1), y0),
           (x1, max(y0, x1 - d1)), (x1, min(y1, s1 - x1)),
           (min(x1, s1 - y1), y1), (max(x0, y1 + d0), y1),
           (x0, min(y1, x0 - d0)), (x0, max(y0, s0 - x0))]
    out = []
    for q in pts:
        if not out or out[-1] != q:
            out.append(q)
    if len(out) > 1 and out[0] == out[-1]:
        out.pop()
    return out if len(out) >= 3 else None


def _area(poly):
    return abs(sum(a[0] * b[1] - b[0] * a[1] for a, b in zip(poly, poly[1:] + poly[:1]))) / 2


def cover(img):
    """Octagons within a (trimmed) picture outside which it is wholly transparent, each pixel a
    smoothed draw could read from included; [] when they would save little. A picture drawn as
    these polygons instead of its rectangle shows the same and fills fewer pixels: glints and
    the corners round a bubble are skipped. Octagons that come within a texel of each other
    become one, so no two share a pixel."""
    w, h = img.size
    alpha = img.getchannel("A").load()
    # Groups of texels close together (three texels or less apart).
    seen, groups = set(), []
    cells = {}
    for y in range(h):
        for x in range(w):
            if alpha[x, y]:
                cells.setdefault((x // 4, y // 4), []).append((x, y))
    for start in cells:
        if start in seen:
            continue
        seen.add(start)
        stack, texels = [start], []
        while stack:
            cx, cy = stack.pop()
            texels += cells[(cx, cy)]
            for nx in (cx - 1, cx, cx + 1):
                for ny in (cy - 1, cy, cy + 1):
                    if (nx, ny) in cells and (nx, ny) not in seen:
                        seen.add((nx, ny))
                        stack.append((nx, ny))
        groups.append(texels)

    def box(texels):
        # A texel reaches the samples up to half a texel outside it; a whole texel is kept.
        xs = [t[0] for t in texels]
        ys = [t[1] for t in texels]
        ss = [t[0] + t[1] for t in texels]
        ds = [t[0] - t[1] for t in texels]
        return [min(xs) - 1, min(ys) - 1, max(xs) + 2, max(ys) + 2,
                min(ss) - 2, max(ss) + 4, min(ds) - 3, max(ds) + 3]

    boxes = [box(g) for g in groups]
    merged = True
    while merged:
        merged = False
        for i in range(len(boxes)):
            for j in range(i + 1, len(boxes)):
                a, b = boxes[i], boxes[j]
                # Octagons of these four directions meet unless apart along one of them.
                if all(a[lo] <= b[hi] + 1 and b[lo] <= a[hi] + 1
                       for lo, hi in ((0, 2), (1, 3), (4, 5), (6, 7))):
                    boxes[i] = [min(a[0], b[0]), min(a[1], b[1]), max(a[2], b[2]),
                                max(a[3], b[3]), min(a[4], b[4]), max(a[5], b[5]),
                                min(a[6], b[6]), max(a[7], b[7])]
                    del boxes[j]
                    merged = True
                    break
            if merged:
                break
    polys = [p for p in (_octagon(b, (0, 0, w, h)) for b in boxes) if p]
    if not polys or sum(map(_area, polys)) > 0.9 * w * h:
        return []
    return polys


def _try_pack(items, w, h):
    mr = MaxRects(w, h)
    placed = {}
    for name, img, _ in items:
        r = mr.insert(img.width + PAD, img.height + PAD)
        if r is None:
            return None
        placed[name] = (r[0], r[1])
    return placed


def pack(name, pictures, out_png, out_xml, covers=False):
    """pictures: dict name -> RGBA image. Returns (page width, page height). With `covers`, each
    picture that is mostly transparent also gets the polygons that hold all it shows (cover
    attribute: "x,y x,y ...;..." in the frame's pixels)."""
    items = []
    for key in sorted(pictures):
        img = pictures[key].convert("RGBA")
        t, off = trim(img)
        items.append((key, t, (off, img.size)))
    items.sort(key=lambda it: (-it[1].height, -it[1].width, it[0]))
    sizes = []
    s = 64
    while s <= MAX_PAGE:
        sizes.append((s, s))
        if s * 2 <= MAX_PAGE:
            sizes.append((s * 2, s))
            sizes.append((s, s * 2))
        s *= 2
    sizes.sort(key=lambda wh: (wh[0] * wh[1], wh[0]))
    for w, h in sizes:
        placed = _try_pack(items, w, h)
        if placed is not None:
            break
    else:
        raise SystemExit("atlas %s does not fit a %d page" % (name, MAX_PAGE))
    # Rows below the lowest picture are cut (keeping a few clear ones under it): the app holds
    # the whole page in GPU memory.
    used = max(placed[key][1] + img.height for key, img, _ in items)
    h = min(h, (used + 4 + 3) // 4 * 4)
    page = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<TextureAtlas imagePath=%s>' % quoteattr(name + ".png")]
    for key, img, ((ox, oy), (fw, fh)) in sorted(items, key=lambda it: it[0]):
        x, y = placed[key]
        page.paste(img, (x, y))
        attrs = 'name=%s x="%d" y="%d" width="%d" height="%d"' % (quoteattr(key), x, y,
                                                                img.width, img.height)
        if (ox, oy, fw, fh) != (0, 0, img.width, img.height):
            attrs += ' frameX="%d" frameY="%d" frameWidth="%d" frameHeight="%d"' % (-ox, -oy,
                                                                                   fw, fh)
        polys = cover(img) if covers else []
        if polys:
            attrs += ' cover="%s"' % ";".join(
                " ".join("%d,%d" % (px + ox, py + oy) for px, py in poly) for poly in polys)
        lines.append("  <SubTexture %s/>" % attrs)
    lines.append("</TextureAtlas>")
    page.save(out_png, optimize=True)
    with open(out_xml, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    return w, h
