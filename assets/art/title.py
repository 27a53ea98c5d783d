"""The "Plimsy Baby" title in eight pieces, the maker's marks, the app icon and banners."""
import math

import cairo

from .draw import (DISPLAY_FACE, ROUND_FACE, INK, canvas, circle, darker, ellipse, gloss, grey,
                   label, lighter, lgrad, rgrad, rrect, set_col, text_path, to_image, vgrad,
                   paste)

TITLE_W, TITLE_H = 700, 180
PIECES = [("Pl", "Pl"), ("im", "im"), ("s", "s"), ("y", "y"), ("B2", "B"), ("a", "a"),
          ("b1", "b"), ("y1", "y")]
WORD_GAP = 0.32  # of the font size, between "Plimsy" and "Baby"


SQUEEZE = 0.8  # narrower letters let the title stand taller in its frame


def _set_title_font(c, size):
    c.select_font_face(DISPLAY_FACE)
    c.set_font_matrix(cairo.Matrix(xx=size * SQUEEZE, yy=size))


def _title_layout(c, size):
    _set_title_font(c, size)
    xs, x = [], 0.0
    for i, (_, text) in enumerate(PIECES):
        if i == 4:
            x += size * WORD_GAP
        xs.append(x)
        x += c.text_extents(text).x_advance
    return xs, x


def title_pieces():
    s, c = canvas(TITLE_W, TITLE_H)
    size = 150.0
    xs, total = _title_layout(c, size)
    fe = c.font_extents()
    # fit the whole line with room for the outline
    ink = c.text_extents("Plimsy Baby")
    k = min((TITLE_W - 30) / total, (TITLE_H - 24) / ink.height)
    size *= k
    xs, total = _title_layout(c, size)
    ext = c.text_extents("Plimsy Baby")
    x0 = (TITLE_W - total) / 2
    base = TITLE_H / 2 - ext.y_bearing / 2 - (ext.height + ext.y_bearing) / 2 + 2
    out = {}
    for (name, text), px in zip(PIECES, xs):
        s, c = canvas(TITLE_W, TITLE_H)
        _set_title_font(c, size)
        # outline, then white-to-grey body, then a glossy band on the upper half
        c.move_to(x0 + px, base)
        c.text_path(text)
        path = c.copy_path()
        set_col(c, grey(0.42))
        c.set_line_width(11)
        c.stroke()
        c.append_path(path)
        c.set_source(vgrad(base - size * 0.75, base + size * 0.05,
                           [(0, 0xFFFFFF), (0.55, grey(0.95)), (1, grey(0.74))]))
        c.fill()
        c.save()
        c.append_path(path)
        c.clip()
        c.rectangle(0, 0, TITLE_W, base - size * 0.42)
        c.set_source(vgrad(base - size * 0.8, base - size * 0.42,
                           [(0, 0xFFFFFF, 0.0), (1, 0xFFFFFF, 0.0)]))
        c.fill()
        ellipse(c, x0 + px + c.text_extents(text).x_advance / 2, base - size * 0.62,
                c.text_extents(text).x_advance * 0.42, size * 0.12)
        c.set_source_rgba(1, 1, 1, 0.85)
        c.fill()
        c.restore()
        out[name] = to_image(s)
    return out


def _extruded(c, text, face, size, x, y, front, side, depth=6, outline=INK, lw=3.2):
    for i in range(depth, 0, -1):
        text_path(c, text, face, size, x + i * 0.8, y + i)
        set_col(c, outline)
        c.set_line_width(lw * 2)
        c.stroke_preserve()
        set_col(c, side)
        c.fill()
    text_path(c, text, face, size, x, y)
    set_col(c, outline)
    c.set_line_width(lw * 2)
    c.stroke_preserve()
    c.set_source(front)
    c.fill()


def vd_3ds():
    """Maker mark "Vandrel" in chunky 3D letters, in the upper part of its frame."""
    s, c = canvas(300, 110)
    _extruded(c, "Vandrel", DISPLAY_FACE, 64, 148, 34,
              vgrad(10, 60, [(0, 0xFFE36B), (0.5, 0xFFB52E), (1, 0xFF7A1A)]), 0xC2410C, depth=6)
    text_path(c, "Vandrel", DISPLAY_FACE, 64, 148, 34)
    c.save()
    c.clip()
    ellipse(c, 148, 18, 120, 9)
    c.set_source_rgba(1, 1, 1, 0.55)
    c.fill()
    c.restore()
    return to_image(s)


KIN_COLS = [0xFF3B4E, 0xFF8A1F, 0xFFC21A, 0x2FBF4A, 0x1E8CFF, 0xA24BFF, 0xFF4FA3]


def kinlets_3ds():
    """Family mark "Kinlets", one colour per letter, in the lower part of its frame."""
    s, c = canvas(300, 80)
    word = "Kinlets"
    size = 38
    c.select_font_face(DISPLAY_FACE)
    c.set_font_size(size)
    total = c.text_extents(word).x_advance
    x = 150 - total / 2
    for i, ch in enumerate(word):
        adv = c.text_extents(ch).x_advance
        col = KIN_COLS[i]
        dy = -3 if i % 2 else 2
        _extruded(c, ch, DISPLAY_FACE, size, x + adv / 2, 60 + dy,
                  vgrad(44, 76, [(0, lighter(col, 0.4)), (1, col)]), darker(col, 0.4), depth=4,
                  lw=2.6)
        c.select_font_face(DISPLAY_FACE)
        c.set_font_size(size)
        x += adv
    return to_image(s)


def vd_logo():
    """The maker's logo: a balloon badge with a V, the name and a short line."""
    s, c = canvas(300, 110)
    circle(c, 55, 57, 44)
    set_col(c, darker(0x1E8CFF, 0.45))
    c.fill_preserve()
    set_col(c, INK)
    c.set_line_width(3)
    c.stroke()
    circle(c, 55, 53, 44)
    c.set_source(rgrad(55, 53, 0, 42, 38, 50, [(0, 0x8CC8FF), (0.6, 0x1E8CFF), (1, 0x1260C8)]))
    c.fill_preserve()
    set_col(c, INK)
    c.set_line_width(3)
    c.stroke()
    label(c, "V", DISPLAY_FACE, 62, 55, 55, fill=0xFFFFFF, stroke=0x0B3F8A, width=3)
    gloss(c, 25, 14, 60, 28, 0.5)
    label(c, "Vandrel", DISPLAY_FACE, 46, 200, 44, fill=vgrad(24, 64, [(0, 0xFFE36B), (1, 0xFF8A1F)]),
          stroke=INK, width=3.2)
    label(c, "apps for little hands", ROUND_FACE, 15, 200, 86, fill=0xFFFFFF, stroke=INK, width=2.4,
          shadow=False)
    return to_image(s)


def app_icon(size=114, head_fn=None):
    s, c = canvas(size, size)
    k = size / 114.0
    c.scale(k, k)
    rrect(c, 1, 1, 112, 112, 24)
    c.set_source(vgrad(0, 114, [(0, 0x7FD3FF), (1, 0x2D8CF0)]))
    c.fill()
    # sun rays
    c.save()
    rrect(c, 1, 1, 112, 112, 24)
    c.clip()
    for i in range(12):
        a0 = i * math.pi / 6
        c.move_to(57, 70)
        c.arc(57, 70, 120, a0, a0 + math.pi / 12)
        c.close_path()
        c.set_source_rgba(1, 1, 1, 0.12)
        c.fill()
    c.restore()
    from .balloons import draw_balloon
    from .bubbles import bubble_white
    draw_balloon(c, 88, 8, 30, 40, 0xFF3B4E, darker(0xFF3B4E, 0.25), INK, string_len=18, lw=2.2)
    if head_fn is not None:
        head_fn(c, 52, 66, 34)
    bub = bubble_white(34)
    paste(c, bub, 6, 10)
    rrect(c, 1, 1, 112, 112, 24)
    set_col(c, 0xFFFFFF, 0.9)
    c.set_line_width(2)
    c.stroke()
    return to_image(s)


def banner(variant):
    """The maker's in-house banner, 440 by 80."""
    s, c = canvas(440, 80)
    cols = [(0x5B63F0, 0x29B0F0), (0xFF4FA3, 0xFF8A1F)][variant]
    rrect(c, 2, 2, 436, 76, 16)
    c.set_source(lgrad(0, 0, 440, 80, [(0, cols[0]), (1, cols[1])]))
    c.fill_preserve()
    set_col(c, INK)
    c.set_line_width(3)
    c.stroke()
    gloss(c, 20, 5, 400, 30, 0.35)
    # devices: a monitor, a tablet and a phone, the same page on each
    def device(x, y, w, h, r):
        rrect(c, x, y, w, h, r)
        set_col(c, 0x2A2238)
        c.fill_preserve()
        set_col(c, 0xFFFFFF)
        c.set_line_width(2)
        c.stroke()
        rrect(c, x + 3, y + 3, w - 6, h - 6, 2)
        set_col(c, 0xFFFFFF)
        c.fill()
        rrect(c, x + 5, y + 5, w - 10, (h - 10) * 0.3, 1)
        set_col(c, cols[0])
        c.fill()
        for i in range(2):
            rrect(c, x + 5, y + 8 + (h - 10) * 0.3 + i * 5, (w - 10) * (0.8 - i * 0.25), 2.5, 1)
            set_col(c, 0xB8B8C8)
            c.fill()
    device(16, 14, 58, 40, 4)
    rrect(c, 39, 54, 12, 8, 1)
    set_col(c, 0xFFFFFF)
    c.fill()
    device(64, 28, 30, 40, 5)
    device(90, 38, 18, 32, 4)
    if variant == 0:
        label(c, "Vandrel Web Design", DISPLAY_FACE, 27, 272, 30, fill=0xFFFFFF, stroke=INK, width=2.6)
        label(c, "sites that fit every screen", ROUND_FACE, 16, 272, 60, fill=0xFFF3A0,
              stroke=INK, width=2.2, shadow=False)
    else:
        label(c, "Responsive Websites", DISPLAY_FACE, 26, 272, 30, fill=0xFFFFFF, stroke=INK,
              width=2.6)
        label(c, "phone, tablet and desktop", ROUND_FACE, 16, 272, 60, fill=0xFFF3A0, stroke=INK,
              width=2.2, shadow=False)
    return to_image(s)
