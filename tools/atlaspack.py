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


def _try_pack(items, w, h):
    mr = MaxRects(w, h)
    placed = {}
    for name, img, _ in items:
        r = mr.insert(img.width + PAD, img.height + PAD)
        if r is None:
            return None
        placed[name] = (r[0], r[1])
    return placed


def pack(name, pictures, out_png, out_xml):
    """pictures: dict name -> RGBA image. Returns (page width, page height)."""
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
        lines.append("  <SubTexture %s/>" % attrs)
    lines.append("</TextureAtlas>")
    page.save(out_png, optimize=True)
    with open(out_xml, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    return w, h
