"""Copies the TrueType faces and bakes the bitmap fonts (XML BMFont + page PNGs) for fonts/2x.

Glyphs a face lacks in Latin-1 / Latin Extended-A are composed from the base letter and the
face's own spacing accent; what cannot be composed comes from the fallback face.
"""
import json
import os
import shutil
import unicodedata
from xml.sax.saxutils import quoteattr

from fontTools.ttLib import TTFont, newTable
from fontTools.pens.cu2quPen import Cu2QuPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from PIL import Image, ImageDraw, ImageFont

CHARS = ([c for c in range(0x20, 0x7F)] + [c for c in range(0xA0, 0x180)]
         + [0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC])
KERN_CHARS = [chr(c) for c in range(0x21, 0x7F)]

# combining mark -> spacing accent, and whether it sits above the letter
MARKS = {0x0300: (0x0060, True), 0x0301: (0x00B4, True), 0x0302: (0x02C6, True),
         0x0303: (0x02DC, True), 0x0304: (0x00AF, True), 0x0306: (0x02D8, True),
         0x0307: (0x02D9, True), 0x0308: (0x00A8, True), 0x030A: (0x02DA, True),
         0x030B: (0x02DD, True), 0x030C: (0x02C7, True), 0x0327: (0x00B8, False),
         0x0328: (0x02DB, False)}
PAGE = 2048


def licence_for(package):
    return "/usr/share/doc/%s/copyright" % package


def cff_to_truetype(src, dst):
    """Quadratic outlines (glyf) from a CFF face, so the file is TrueType proper."""
    # keep the source's timestamps so the output is byte-identical from run to run
    font = TTFont(src, recalcTimestamp=False)
    order = font.getGlyphOrder()
    gs = font.getGlyphSet()
    glyf = newTable("glyf")
    glyf.glyphOrder = order
    glyf.glyphs = {}
    for name in order:
        pen = TTGlyphPen(gs)
        gs[name].draw(Cu2QuPen(pen, 1.0, reverse_direction=True))
        glyf.glyphs[name] = pen.glyph()
    font["glyf"] = glyf
    font["loca"] = newTable("loca")
    maxp = font["maxp"]
    maxp.tableVersion = 0x00010000
    for k in ("maxZones", "maxTwilightPoints", "maxStorage", "maxFunctionDefs",
              "maxInstructionDefs", "maxStackElements", "maxSizeOfInstructions",
              "maxComponentElements"):
        setattr(maxp, k, 0)
    maxp.maxZones = 1
    post = font["post"]
    post.formatType = 2.0
    post.extraNames = []
    post.mapping = {}
    post.glyphOrder = order
    for t in ("CFF ", "VORG"):
        if t in font:
            del font[t]
    font["head"].glyphDataFormat = 0
    font.sfntVersion = "\x00\x01\x00\x00"
    font.save(dst)


def hexcol(s):
    s = s.lstrip("#")
    return tuple(int(s[i:i + 2], 16) for i in (0, 2, 4)) + (255,)


class Baker:
    def __init__(self, entry, fallback):
        self.entry = entry
        self.size = entry["size"]
        self.font = ImageFont.truetype(entry["source"], self.size)
        self.fallback = ImageFont.truetype(fallback, int(self.size * 0.86))
        self.cmap = TTFont(entry["source"]).getBestCmap()
        self.sw = entry["outlineWidth"] or 0
        self.fill = hexcol(entry["fill"])
        self.outline = hexcol(entry["outline"]) if entry["outline"] else None

    def has(self, ch):
        return ord(ch) in self.cmap

    def plan(self, ch):
        """A list of (text, font, dx, dy) pieces that make up the glyph, and its advance."""
        f = self.font
        if ch in self.entry.get("fallbackChars", ""):
            # the face has these, but drawn wrongly (a bar missing)
            return [(ch, self.fallback, 0, 0)], self.fallback.getlength(ch), "fallback"
        if self.has(ch):
            return [(ch, f, 0, 0)], f.getlength(ch), "own"
        nfd = unicodedata.normalize("NFD", ch)
        if len(nfd) == 2 and self.has(nfd[0]) and ord(nfd[1]) in MARKS:
            acc_cp, above = MARKS[ord(nfd[1])]
            acc = chr(acc_cp)
            if self.has(acc):
                base = nfd[0]
                bx0, by0, bx1, by1 = f.getbbox(base, anchor="ls")
                ax0, ay0, ax1, ay1 = f.getbbox(acc, anchor="ls")
                gap = self.size * 0.04
                if above:
                    dx = (bx0 + bx1) / 2 - (ax0 + ax1) / 2
                    dy = min(0, by0 - gap - ay1)
                else:
                    dx = (bx1 - (ax1 - ax0) * 0.9 - ax0) if acc_cp == 0x02DB else \
                        (bx0 + bx1) / 2 - (ax0 + ax1) / 2
                    dy = max(0, by1 - ay0 - self.size * 0.12) if by1 > 2 else 0
                return [(base, f, 0, 0), (acc, f, dx, dy)], f.getlength(base), "composed"
        nfkd = unicodedata.normalize("NFKD", ch)
        if len(nfkd) > 1 and all(self.has(x) for x in nfkd):
            return [(nfkd, f, 0, 0)], f.getlength(nfkd), "composed"
        return [(ch, self.fallback, 0, 0)], self.fallback.getlength(ch), "fallback"

    def render(self, ch):
        pieces, adv, how = self.plan(ch)
        s = self.size
        w, h = int(s * 3 + len(ch) * s), int(s * 3)
        ox, oy = s, int(s * 2)
        img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
        d = ImageDraw.Draw(img)
        if self.outline is not None and self.sw:
            for text, font, dx, dy in pieces:
                d.text((ox + dx, oy + dy), text, font=font, anchor="ls", fill=self.outline,
                       stroke_width=self.sw, stroke_fill=self.outline)
        for text, font, dx, dy in pieces:
            d.text((ox + dx, oy + dy), text, font=font, anchor="ls", fill=self.fill)
        box = img.getchannel("A").getbbox()
        if box is None:
            return None, 0, 0, adv, how
        return img.crop(box), box[0] - ox, box[1] - oy, adv, how


def shelf_pack(glyphs, pad=2):
    """glyphs: list of (cp, img). Returns {cp: (page, x, y)} and the number of pages."""
    order = sorted(glyphs, key=lambda g: (-g[1].height, g[0]))
    pos, page, x, y, row = {}, 0, pad, pad, 0
    for cp, img in order:
        if x + img.width + pad > PAGE:
            x, y, row = pad, y + row + pad, 0
        if y + img.height + pad > PAGE:
            page, x, y, row = page + 1, pad, pad, 0
        pos[cp] = (page, x, y)
        x += img.width + pad
        row = max(row, img.height)
    return pos, page + 1


def page_heights(pos, images, pages, pad=2):
    """Each page only as high as its glyphs and their padding (a multiple of 4): the app holds
    every page in GPU memory, and empty rows cost as much as full ones."""
    heights = [pad] * pages
    for cp, (pg, x, y) in pos.items():
        heights[pg] = max(heights[pg], y + images[cp].height + pad)
    return [min(PAGE, (h + 3) // 4 * 4) for h in heights]


def bake(entry, fallback, dst):
    b = Baker(entry, fallback)
    rendered, stats = {}, {"own": 0, "composed": 0, "fallback": 0}
    for cp in CHARS:
        img, xo, yo, adv, how = b.render(chr(cp))
        rendered[cp] = (img, xo, yo, adv)
        stats[how] += 1
    # line metrics from the glyphs themselves (some faces carry odd vertical metrics)
    tops = [-yo for img, xo, yo, adv in rendered.values() if img is not None]
    bottoms = [yo + img.height for img, xo, yo, adv in rendered.values() if img is not None]
    asc = int(round(sorted(tops)[int(len(tops) * 0.98)]))
    desc = int(round(sorted(bottoms)[int(len(bottoms) * 0.98)]))
    base = asc + 1
    line_h = asc + desc + 2
    pos, pages = shelf_pack([(cp, v[0]) for cp, v in rendered.items() if v[0] is not None])
    page_h = page_heights(pos, {cp: v[0] for cp, v in rendered.items()}, pages)
    page_imgs = [Image.new("RGBA", (PAGE, page_h[i]), (0, 0, 0, 0)) for i in range(pages)]
    name = entry["name"]
    chars = []
    for cp in CHARS:
        img, xo, yo, adv = rendered[cp]
        advance = int(round(adv + b.sw * 0.5))
        if img is None:
            chars.append((cp, 0, 0, 0, 0, 0, 0, advance, 0))
            continue
        pg, x, y = pos[cp]
        page_imgs[pg].paste(img, (x, y))
        chars.append((cp, x, y, img.width, img.height, xo, base + yo, advance, pg))
    kern = []
    f = b.font
    widths = {ch: f.getlength(ch) for ch in KERN_CHARS}
    for a in KERN_CHARS:
        for c in KERN_CHARS:
            k = f.getlength(a + c) - widths[a] - widths[c]
            if abs(k) >= 1.0:
                kern.append((ord(a), ord(c), int(round(k))))
    files = []
    for i, im in enumerate(page_imgs):
        fn = "%s_%d.png" % (name, i) if pages > 1 else "%s.png" % name
        im.save(os.path.join(dst, fn), optimize=True)
        files.append(fn)
    out = ['<?xml version="1.0" encoding="UTF-8"?>', "<font>",
           '  <info face=%s size="%d" bold="0" italic="0" charset="" unicode="1" stretchH="100" '
           'smooth="1" aa="1" padding="0,0,0,0" spacing="2,2" outline="%d"/>'
           % (quoteattr(name), entry["size"], b.sw),
           '  <common lineHeight="%d" base="%d" scaleW="%d" scaleH="%d" pages="%d" packed="0"/>'
           % (line_h, base, PAGE, max(page_h), pages), "  <pages>"]
    for i, fn in enumerate(files):
        out.append('    <page id="%d" file=%s/>' % (i, quoteattr(fn)))
    out.append("  </pages>")
    out.append('  <chars count="%d">' % len(chars))
    for cp, x, y, w, h, xo, yo, adv, pg in chars:
        out.append('    <char id="%d" x="%d" y="%d" width="%d" height="%d" xoffset="%d" '
                   'yoffset="%d" xadvance="%d" page="%d" chnl="15"/>'
                   % (cp, x, y, w, h, xo, yo, adv, pg))
    out.append("  </chars>")
    out.append('  <kernings count="%d">' % len(kern))
    for a, c, k in kern:
        out.append('    <kerning first="%d" second="%d" amount="%d"/>' % (a, c, k))
    out.append("  </kernings>")
    out.append("</font>")
    with open(os.path.join(dst, name + ".fnt"), "w", encoding="utf-8") as fh:
        fh.write("\n".join(out) + "\n")
    print("  bitmap font %s: %d glyphs (%d composed, %d fallback), %d kerning pairs, %d page(s)"
          % (name, len(chars), stats["composed"], stats["fallback"], len(kern), pages))


def build(root, out):
    with open(os.path.join(root, "assets", "fonts.json"), encoding="utf-8") as f:
        conf = json.load(f)
    tdir = os.path.join(out, "fonts")
    bdir = os.path.join(out, "fonts", "2x")
    os.makedirs(bdir, exist_ok=True)
    for t in conf["truetype"]:
        dst = os.path.join(tdir, t["file"])
        if t.get("convert") == "cff-to-truetype":
            cff_to_truetype(t["source"], dst)
        else:
            shutil.copyfile(t["source"], dst)
        shutil.copyfile(licence_for(t["package"]),
                        os.path.join(tdir, os.path.splitext(t["file"])[0] + "-LICENSE.txt"))
    for entry in conf["bitmap"]:
        bake(entry, conf["fallback"], bdir)
        shutil.copyfile(licence_for(entry["package"]),
                        os.path.join(bdir, entry["name"] + "-LICENSE.txt"))
