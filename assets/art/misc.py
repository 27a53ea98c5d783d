"""Windows, strips, hands, brushes and the other small pieces of the main atlas."""
import math
import random

import cairo

from .draw import (DISPLAY_FACE, ROUND_FACE, INK, canvas, circle, darker, ellipse, gloss, grey,
                   label, lighter, lgrad, rgrad, rrect, set_col, text_path, to_image, vgrad)

G_OUT = grey(0.34)  # outline of the tinted greys


def window_outside(w=940, h=520):
    """A rounded frame in light wood grain, all in greys so the tint gives the wood colour."""
    s, c = canvas(w, h)
    rrect(c, 4, 4, w - 8, h - 8, 46)
    c.set_source(vgrad(0, h, [(0, grey(0.98)), (0.5, grey(0.9)), (1, grey(0.8))]))
    c.fill_preserve()
    set_col(c, G_OUT)
    c.set_line_width(5)
    c.stroke()
    # wood grain: long soft wavy lines, clipped to the frame
    rnd = random.Random(7)
    c.save()
    rrect(c, 6, 6, w - 12, h - 12, 44)
    c.clip()
    for i in range(70):
        y = rnd.uniform(0, h)
        amp = rnd.uniform(2, 7)
        ph = rnd.uniform(0, 6.28)
        c.move_to(0, y)
        for x in range(0, w + 20, 20):
            c.line_to(x, y + amp * math.sin(x / rnd.uniform(60, 140) + ph))
        set_col(c, grey(rnd.uniform(0.7, 0.86)), rnd.uniform(0.25, 0.5))
        c.set_line_width(rnd.uniform(1, 3))
        c.stroke()
    for i in range(5):
        x, y = rnd.uniform(60, w - 60), rnd.choice([rnd.uniform(12, 34), rnd.uniform(h - 34, h - 12)])
        for k in range(3):
            ellipse(c, x, y, 14 - k * 4, 5 - k * 1.4)
            set_col(c, grey(0.7), 0.5)
            c.set_line_width(1.4)
            c.stroke()
    c.restore()
    # bevel: light top edge, dark inner lip around the opening
    rrect(c, 10, 10, w - 20, h - 20, 40)
    set_col(c, 0xFFFFFF, 0.8)
    c.set_line_width(3)
    c.stroke()
    rrect(c, 34, 34, w - 68, h - 68, 26)
    set_col(c, grey(0.6))
    c.fill_preserve()
    set_col(c, G_OUT)
    c.set_line_width(4)
    c.stroke()
    rrect(c, 40, 40, w - 80, h - 80, 22)
    set_col(c, grey(0.88))
    c.fill()
    # screws in the corners
    for (x, y) in ((22, 22), (w - 22, 22), (22, h - 22), (w - 22, h - 22)):
        circle(c, x, y, 6)
        c.set_source(rgrad(x, y, 0, x - 2, y - 2, 7, [(0, grey(1.0)), (1, grey(0.62))]))
        c.fill_preserve()
        set_col(c, G_OUT)
        c.set_line_width(1.6)
        c.stroke()
        c.move_to(x - 3.5, y - 3.5)
        c.line_to(x + 3.5, y + 3.5)
        set_col(c, G_OUT)
        c.set_line_width(1.6)
        c.stroke()
    return to_image(s)


def window_inside(w=870, h=450):
    s, c = canvas(w, h)
    rrect(c, 3, 3, w - 6, h - 6, 30)
    c.set_source(vgrad(0, h, [(0, grey(1.0)), (0.25, grey(0.95)), (1, grey(0.86))]))
    c.fill_preserve()
    set_col(c, grey(0.5))
    c.set_line_width(4)
    c.stroke()
    rrect(c, 8, 8, w - 16, h - 16, 26)
    set_col(c, 0xFFFFFF, 0.9)
    c.set_line_width(2.5)
    c.stroke()
    # a faint screen sheen across the top
    c.save()
    rrect(c, 8, 8, w - 16, h - 16, 26)
    c.clip()
    c.move_to(0, 0)
    c.line_to(w * 0.55, 0)
    c.line_to(w * 0.35, h * 0.45)
    c.line_to(0, h * 0.45)
    c.close_path()
    c.set_source_rgba(1, 1, 1, 0.22)
    c.fill()
    c.restore()
    return to_image(s)


def header_bg(w=760, h=70):
    """Heading strip: a deep plum band so bright green lettering reads on it."""
    s, c = canvas(w, h)
    rrect(c, 3, 3, w - 6, h - 6, (h - 6) / 2)
    c.set_source(vgrad(0, h, [(0, 0x5A3A8C), (1, 0x2E1B52)]))
    c.fill_preserve()
    set_col(c, 0x1A0F30)
    c.set_line_width(3)
    c.stroke()
    rrect(c, 18, 7, w - 36, h * 0.36, h * 0.18)
    c.set_source(vgrad(7, 7 + h * 0.36, [(0, 0xFFFFFF, 0.35), (1, 0xFFFFFF, 0.02)]))
    c.fill()
    for x in (26, w - 26):
        circle(c, x, h / 2, 5)
        set_col(c, 0xFFC21A)
        c.fill()
    return to_image(s)


def wood_strip(w=760, h=72):
    s, c = canvas(w, h)
    rrect(c, 3, 3, w - 6, h - 6, 14)
    c.set_source(vgrad(0, h, [(0, 0xE8B877), (0.5, 0xC98A47), (1, 0xA86A30)]))
    c.fill()
    rnd = random.Random(11)
    c.save()
    rrect(c, 3, 3, w - 6, h - 6, 14)
    c.clip()
    for i in range(22):
        y = rnd.uniform(4, h - 4)
        ph = rnd.uniform(0, 6)
        c.move_to(0, y)
        for x in range(0, w + 20, 20):
            c.line_to(x, y + 2.5 * math.sin(x / 90 + ph))
        set_col(c, 0x7A4A1E, rnd.uniform(0.15, 0.35))
        c.set_line_width(rnd.uniform(1, 2.5))
        c.stroke()
    c.restore()
    rrect(c, 3, 3, w - 6, h - 6, 14)
    set_col(c, 0x5C3512)
    c.set_line_width(3)
    c.stroke()
    rrect(c, 8, 7, w - 16, 10, 5)
    set_col(c, 0xFFFFFF, 0.25)
    c.fill()
    return to_image(s)


def handle(w=300, h=110):
    """A grip handle with ridges (shown turned and small by the slide-out menu)."""
    s, c = canvas(w, h)
    rrect(c, 4, 8, w - 8, h - 12, (h - 12) / 2)
    set_col(c, darker(0xFF8A1F, 0.45))
    c.fill_preserve()
    set_col(c, INK)
    c.set_line_width(4)
    c.stroke()
    rrect(c, 4, 4, w - 8, h - 14, (h - 14) / 2)
    c.set_source(vgrad(4, h - 10, [(0, 0xFFC46B), (0.55, 0xFF8A1F), (1, 0xD9600A)]))
    c.fill_preserve()
    set_col(c, INK)
    c.set_line_width(4)
    c.stroke()
    for i in range(7):
        x = w / 2 + (i - 3) * 26
        rrect(c, x - 5, 22, 10, h - 50, 5)
        set_col(c, darker(0xFF8A1F, 0.35))
        c.fill()
        rrect(c, x - 5, 20, 6, h - 52, 3)
        set_col(c, 0xFFE2B0, 0.8)
        c.fill()
    gloss(c, 30, 8, w - 60, 26, 0.45)
    return to_image(s)


def touch_to_close(w=400, h=56):
    s, c = canvas(w, h)
    rrect(c, 3, 3, w - 6, h - 6, (h - 6) / 2)
    c.set_source(vgrad(0, h, [(0, 0xFFE36B), (1, 0xFFB000)]))
    c.fill_preserve()
    set_col(c, INK)
    c.set_line_width(3)
    c.stroke()
    gloss(c, 24, 5, w - 48, 20, 0.5)
    label(c, "touch to close", DISPLAY_FACE, 30, w / 2, h / 2 + 1, fill=0xFFFFFF, stroke=INK,
          width=2.8)
    return to_image(s)


def text_bubble(w=300, h=190):
    """Speech bubble with its tail at the lower left, white with grey shading."""
    s, c = canvas(w, h)

    def path():
        c.new_path()
        c.move_to(60, 150)
        c.curve_to(56, 168, 36, 180, 16, 184)
        c.curve_to(40, 172, 42, 160, 36, 148)
        c.curve_to(14, 136, 6, 112, 6, 84)
        c.curve_to(6, 36, 70, 6, 150, 6)
        c.curve_to(230, 6, 294, 36, 294, 84)
        c.curve_to(294, 132, 230, 160, 150, 160)
        c.curve_to(116, 160, 84, 157, 60, 150)
        c.close_path()

    path()
    c.set_source(vgrad(6, 184, [(0, grey(1.0)), (0.7, grey(0.97)), (1, grey(0.84))]))
    c.fill_preserve()
    set_col(c, grey(0.4))
    c.set_line_width(4)
    c.stroke()
    ellipse(c, 110, 34, 70, 14, -0.1)
    c.set_source_rgba(1, 1, 1, 0.9)
    c.fill()
    return to_image(s)


def arrow_tip(w=60, h=32):
    """Chunky downward chevron, white with grey shading."""
    s, c = canvas(w, h)
    c.move_to(6, 5)
    c.line_to(30, 24)
    c.line_to(54, 5)
    set_col(c, grey(0.38))
    c.set_line_width(15)
    c.stroke()
    c.move_to(6, 5)
    c.line_to(30, 24)
    c.line_to(54, 5)
    c.set_source(vgrad(0, 30, [(0, grey(1.0)), (1, grey(0.82))]))
    c.set_line_width(9)
    c.stroke()
    return to_image(s)


def _glove_fill(c, y0, y1):
    c.set_source(vgrad(y0, y1, [(0, grey(1.0)), (1, grey(0.86))]))


def hand_point(w=100, h=130):
    """White cartoon glove, index finger pointing up."""
    s, c = canvas(w, h)
    ol = grey(0.16)

    def part(fn):
        fn()
        set_col(c, ol)
        c.set_line_width(7)
        c.stroke_preserve()
        _glove_fill(c, 0, h)
        c.fill()

    part(lambda: rrect(c, 38, 6, 20, 66, 10))                       # index finger
    part(lambda: rrect(c, 22, 50, 58, 56, 20))                      # palm with folded fingers
    for i, y in enumerate((58, 72, 86)):
        part(lambda y=y: rrect(c, 56, y, 28, 15, 7.5))              # folded fingers
    part(lambda: ellipse(c, 28, 78, 12, 20, 0.5))                   # thumb
    rrect(c, 38, 6, 20, 66, 10)
    _glove_fill(c, 0, h)
    c.fill()
    rrect(c, 24, 102, 52, 22, 8)                                    # cuff
    set_col(c, ol)
    c.set_line_width(7)
    c.stroke_preserve()
    set_col(c, grey(0.93))
    c.fill()
    for x in (38, 50, 62):
        c.move_to(x, 106)
        c.line_to(x, 120)
        set_col(c, grey(0.7))
        c.set_line_width(2)
        c.stroke()
    # knuckle creases and a shine
    for y in (64, 78):
        c.move_to(64, y + 6)
        c.line_to(74, y + 6)
        set_col(c, grey(0.65))
        c.set_line_width(1.6)
        c.stroke()
    ellipse(c, 44, 22, 3.5, 9)
    c.set_source_rgba(1, 1, 1, 1)
    c.fill()
    return to_image(s)


def hand_drag_up(w=100, h=130):
    """The glove pointing, with an arrow above and motion lines below: drag upward."""
    base = hand_point(w, h)
    s, c = canvas(w, h)
    from .draw import paste
    paste(c, base.resize((int(w * 0.8), int(h * 0.8))), int(w * 0.12), int(h * 0.22))
    # arrow above the fingertip
    c.move_to(47, 24)
    c.line_to(47, 8)
    set_col(c, grey(0.16))
    c.set_line_width(8)
    c.stroke()
    c.move_to(35, 14)
    c.line_to(47, 2)
    c.line_to(59, 14)
    c.close_path()
    set_col(c, grey(0.16))
    c.set_line_width(5)
    c.stroke_preserve()
    c.fill()
    c.move_to(47, 22)
    c.line_to(47, 10)
    set_col(c, grey(0.97))
    c.set_line_width(3.5)
    c.stroke()
    for x, l in ((16, 30), (84, 26), (22, 20)):
        c.move_to(x, 70)
        c.line_to(x, 70 + l)
        set_col(c, grey(0.45), 0.9)
        c.set_line_width(4)
        c.stroke()
    return to_image(s)


def brush_dab(i):
    """Soft round white dab; Brush0 about 8 px, Brush9 about 80 px."""
    d = int(round(8 + i * 8))
    s, c = canvas(d, d)
    r = d / 2.0
    c.set_source(rgrad(r, r, 0, r, r, r, [(0, 0xFFFFFF, 1.0), (0.55, 0xFFFFFF, 0.95),
                                          (0.85, 0xFFFFFF, 0.45), (1, 0xFFFFFF, 0.0)]))
    circle(c, r, r, r)
    c.fill()
    return to_image(s)


def brush_icon(w=80, h=80):
    s, c = canvas(w, h)
    c.save()
    c.translate(40, 40)
    c.rotate(math.radians(40))
    # handle
    rrect(c, -5, -38, 10, 44, 5)
    c.set_source(lgrad(-5, 0, 5, 0, [(0, 0xFF9F43), (1, 0xD9600A)]))
    c.fill_preserve()
    set_col(c, INK)
    c.set_line_width(2.6)
    c.stroke()
    # ferrule
    rrect(c, -7, 4, 14, 12, 2)
    c.set_source(lgrad(-7, 0, 7, 0, [(0, 0xF2F2F2), (0.5, 0xB8B8C8), (1, 0x8A8A9A)]))
    c.fill_preserve()
    set_col(c, INK)
    c.stroke()
    # bristles dipped in paint
    c.move_to(-7, 16)
    c.curve_to(-9, 28, -4, 36, 0, 40)
    c.curve_to(4, 36, 9, 28, 7, 16)
    c.close_path()
    set_col(c, 0xFF3B8E)
    c.fill_preserve()
    set_col(c, INK)
    c.stroke()
    c.restore()
    # a fresh stroke of paint
    c.move_to(8, 70)
    c.curve_to(18, 60, 26, 76, 36, 66)
    set_col(c, INK)
    c.set_line_width(8)
    c.stroke()
    c.move_to(8, 70)
    c.curve_to(18, 60, 26, 76, 36, 66)
    set_col(c, 0xFF3B8E)
    c.set_line_width(5)
    c.stroke()
    gloss(c, 20, 12, 8, 18, 0.5)
    return to_image(s)


def eraser_icon(w=80, h=80):
    s, c = canvas(w, h)
    c.save()
    c.translate(40, 42)
    c.rotate(math.radians(-35))
    rrect(c, -30, -14, 60, 28, 7)
    set_col(c, INK)
    c.set_line_width(5.2)
    c.stroke()
    rrect(c, -30, -14, 34, 28, 7)
    c.rectangle(-8, -14, 12, 28)
    c.set_source(vgrad(-14, 14, [(0, 0xFF9FC4), (1, 0xF0628F)]))
    c.fill()
    rrect(c, -4, -14, 34, 28, 7)
    c.rectangle(-4, -14, 10, 28)
    c.set_source(vgrad(-14, 14, [(0, 0x8CD2FF), (1, 0x3D8BFF)]))
    c.fill()
    rrect(c, -30, -14, 60, 28, 7)
    set_col(c, INK)
    c.set_line_width(2.6)
    c.stroke()
    c.move_to(-4, -14)
    c.line_to(-4, 14)
    c.stroke()
    rrect(c, -24, -10, 48, 6, 3)
    c.set_source_rgba(1, 1, 1, 0.5)
    c.fill()
    c.restore()
    for (x, y, r) in ((14, 70, 3), (22, 74, 2.2), (8, 62, 2)):
        circle(c, x, y, r)
        set_col(c, 0xF0628F)
        c.fill()
    return to_image(s)


def spacer():
    s, c = canvas(4, 4)
    return to_image(s)


# credited software and art: logo name -> (badge colour, emblem text, caption)
CREDITS = [
    ("Credit-SDL", 0x1E5FB8, "SDL", "Simple DirectMedia Layer"),
    ("Credit-GCC", 0xE0A800, "GCC", "GNU Compiler Collection"),
    ("Credit-CMake", 0x2FA84F, "CMake", "CMake"),
    ("Credit-OpenGLES", 0x5B6B7A, "GL ES", "OpenGL ES"),
    ("Credit-FreeType", 0xD6312B, "FT", "FreeType + HarfBuzz"),
    ("Credit-pugixml", 0x7A4BCF, "xml", "pugixml"),
    ("Credit-SQLite", 0x0F80CC, "SQL", "SQLite"),
    ("Credit-Cairo", 0xF26B1D, "cairo", "cairo + Pillow"),
    ("Credit-OFL", 0x2E9E8F, "Aa", "SIL Open Font License fonts"),
]


def credit_badge(col, emblem):
    """A round-cornered badge 84 high with the item's short mark."""
    s, c = canvas(84, 84)
    rrect(c, 3, 5, 78, 78, 20)
    set_col(c, darker(col, 0.45))
    c.fill_preserve()
    set_col(c, INK)
    c.set_line_width(3)
    c.stroke()
    rrect(c, 3, 2, 78, 76, 20)
    c.set_source(vgrad(2, 78, [(0, lighter(col, 0.35)), (1, col)]))
    c.fill_preserve()
    set_col(c, INK)
    c.set_line_width(3)
    c.stroke()
    size = 34 if len(emblem) <= 3 else 24
    label(c, emblem, DISPLAY_FACE, size, 42, 41, fill=0xFFFFFF, stroke=darker(col, 0.55), width=2.6)
    gloss(c, 12, 6, 60, 26, 0.45)
    return to_image(s)
