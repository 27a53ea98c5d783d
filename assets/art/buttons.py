"""Round glossy toy buttons with bold white pictograms, the pill and the big button."""
import math

import cairo

from .draw import (INK, canvas, circle, darker, ellipse, gloss, lighter, rgb, rrect, set_col,
                   text_path, to_image, vgrad, rgrad, DISPLAY_FACE, grey)


class Pen:
    """Draws a pictogram in one of three passes: shadow, outline or white fill."""

    def __init__(self, c, mode, col, extra):
        self.c, self.mode, self.col, self.extra = c, mode, col, extra

    def _src(self):
        if self.mode == "shadow":
            self.c.set_source_rgba(0, 0, 0, 0.30)
        elif self.mode == "outline":
            set_col(self.c, self.col)
        else:
            self.c.set_source_rgba(1, 1, 1, 1)

    def fill(self, even_odd=False):
        c = self.c
        c.set_fill_rule(cairo.FILL_RULE_EVEN_ODD if even_odd else cairo.FILL_RULE_WINDING)
        self._src()
        if self.mode == "fill":
            c.fill()
        else:
            c.set_line_width(self.extra * 2)
            c.stroke_preserve()
            c.fill()
        c.set_fill_rule(cairo.FILL_RULE_WINDING)

    def stroke(self, w):
        c = self.c
        self._src()
        c.set_line_width(w + (0 if self.mode == "fill" else self.extra * 2))
        c.stroke()

    def red(self):
        """The red 'not' slash goes over everything, in its own colours."""
        c = self.c
        if self.mode == "shadow":
            return
        c.move_to(-14, -14)
        c.line_to(14, 14)
        if self.mode == "outline":
            c.set_source_rgba(1, 1, 1, 1)
            c.set_line_width(10)
        else:
            set_col(c, 0xE8202E)
            c.set_line_width(5.5)
        c.stroke()


# --- pictograms, drawn in a box of about -16..16 -------------------------------------------------

def p_house(p):
    c = p.c
    c.move_to(-16, -1)
    c.line_to(0, -15)
    c.line_to(16, -1)
    c.close_path()
    p.fill()
    rrect(c, -10.5, -3, 21, 17, 2.5)
    rrect(c, -3.5, 4, 7, 10, 1.5)
    p.fill(even_odd=True)
    rrect(c, 6, -14, 5, 8, 1)
    p.fill()


def _speaker(p):
    c = p.c
    rrect(c, -15, -6, 9, 12, 2)
    p.fill()
    c.move_to(-8, -6)
    c.line_to(3, -14)
    c.line_to(3, 14)
    c.line_to(-8, 6)
    c.close_path()
    p.fill()


def p_sound(p):
    _speaker(p)
    c = p.c
    for r in (7, 13):
        c.new_sub_path()
        c.arc(4, 0, r, -0.85, 0.85)
        p.stroke(3.8)


def p_sound_no(p):
    _speaker(p)
    c = p.c
    c.move_to(7, -6)
    c.line_to(16, 5)
    c.move_to(16, -6)
    c.line_to(7, 5)
    p.stroke(4)


def _note(p):
    c = p.c
    ellipse(c, -8, 10, 6, 4.6, -0.35)
    p.fill()
    ellipse(c, 9, 6, 6, 4.6, -0.35)
    p.fill()
    c.move_to(-3, 9)
    c.line_to(-3, -10)
    p.stroke(3.6)
    c.move_to(14, 5)
    c.line_to(14, -14)
    p.stroke(3.6)
    c.move_to(-4.8, -12)
    c.line_to(15.8, -17)
    c.line_to(15.8, -10.5)
    c.line_to(-4.8, -5.5)
    c.close_path()
    p.fill()


def p_music(p):
    _note(p)


def p_music_no(p):
    _note(p)
    p.red()


def p_sound_mute(p):
    p_sound(p)
    p.red()


def _lock_body(p):
    c = p.c
    rrect(c, -13, -3, 26, 19, 4.5)
    circle(c, 0, 5, 3.2)
    rrect(c, -1.5, 6, 3, 6, 1.2)
    p.fill(even_odd=True)


def p_lock(p):
    c = p.c
    c.move_to(-8, -2)
    c.line_to(-8, -7)
    c.arc(0, -7, 8, math.pi, 2 * math.pi)
    c.line_to(8, -2)
    p.stroke(4.6)
    _lock_body(p)


def p_lock_open(p):
    c = p.c
    c.move_to(-8, -2)
    c.line_to(-8, -12)
    c.arc(0, -12, 8, math.pi, 2 * math.pi)
    c.line_to(8, -8)
    p.stroke(4.6)
    _lock_body(p)


def _glyph(p, ch, size=40, dy=0):
    c = p.c
    text_path(c, ch, DISPLAY_FACE, size, 0, dy)
    p.fill()


def p_help(p):
    _glyph(p, "?", 38, 0)


def p_info(p):
    c = p.c
    circle(c, 0, -11.5, 4.4)
    p.fill()
    c.move_to(-6, -3)
    c.line_to(3, -3)
    c.line_to(3, 11)
    c.line_to(6, 11)
    c.line_to(6, 15)
    c.line_to(-6, 15)
    c.line_to(-6, 11)
    c.line_to(-3, 11)
    c.line_to(-3, 1)
    c.line_to(-6, 1)
    c.close_path()
    p.fill()


def p_gear(p):
    c = p.c
    teeth = 8
    c.new_sub_path()
    for i in range(teeth * 4):
        a = (i / (teeth * 4)) * 2 * math.pi - math.pi / 2
        r = 15.5 if (i % 4) in (1, 2) else 11.0
        x, y = r * math.cos(a), r * math.sin(a)
        c.line_to(x, y) if i else c.move_to(x, y)
    c.close_path()
    circle(c, 0, 0, 4.8)
    p.fill(even_odd=True)


def _person(c, x, y, s):
    circle(c, x, y - 7 * s, 5.8 * s)
    c.new_sub_path()
    c.move_to(x - 10 * s, y + 12 * s)
    c.curve_to(x - 10 * s, y - 1 * s, x - 6 * s, y + 0 * s, x, y + 0 * s)
    c.curve_to(x + 6 * s, y + 0 * s, x + 10 * s, y - 1 * s, x + 10 * s, y + 12 * s)
    c.close_path()


def p_users(p):
    c = p.c
    _person(c, 6, -1, 0.85)
    p.fill()
    _person(c, -5, 3, 1.0)
    p.fill()


def p_user(p):
    c = p.c
    _person(c, 0, 1, 1.2)
    p.fill()


def p_x(p):
    c = p.c
    c.move_to(-10, -10)
    c.line_to(10, 10)
    c.move_to(10, -10)
    c.line_to(-10, 10)
    p.stroke(7.5)


def p_menu(p):
    c = p.c
    for y in (-9, 0, 9):
        c.move_to(-12, y)
        c.line_to(12, y)
    p.stroke(5.5)


def _arrow(p, angle):
    c = p.c
    c.save()
    c.rotate(angle)
    c.move_to(-13, -4.5)
    c.line_to(1, -4.5)
    c.line_to(1, -12)
    c.line_to(14, 0)
    c.line_to(1, 12)
    c.line_to(1, 4.5)
    c.line_to(-13, 4.5)
    c.close_path()
    c.restore()
    p.fill()


def _tri(p, angle):
    c = p.c
    c.save()
    c.rotate(angle)
    c.move_to(12, 0)
    c.line_to(-7, -12)
    c.line_to(-7, 12)
    c.close_path()
    c.restore()
    c.set_line_width(5)
    p.fill()
    c.save()
    c.rotate(angle)
    c.move_to(12, 0)
    c.line_to(-7, -12)
    c.line_to(-7, 12)
    c.close_path()
    c.restore()
    p.stroke(5)


def p_grid(p):
    c = p.c
    for i in range(3):
        for j in range(3):
            rrect(c, -13.5 + i * 9.5, -13.5 + j * 9.5, 8, 8, 2)
    p.fill()


def p_trash(p):
    c = p.c
    rrect(c, -14, -12, 28, 5, 2)
    p.fill()
    rrect(c, -5, -16, 10, 5, 2)
    p.fill()
    c.move_to(-11, -5)
    c.line_to(11, -5)
    c.line_to(9, 15)
    c.line_to(-9, 15)
    c.close_path()
    for x in (-5, 0, 5):
        rrect(c, x - 1.2, -1, 2.4, 12, 1.2)
    p.fill(even_odd=True)


def p_check(p):
    c = p.c
    c.move_to(-11, 1)
    c.line_to(-4, 9)
    c.line_to(12, -9)
    p.stroke(7)


def p_minus(p):
    c = p.c
    c.move_to(-11, 0)
    c.line_to(11, 0)
    p.stroke(7)


def p_plus(p):
    c = p.c
    c.move_to(-11, 0)
    c.line_to(11, 0)
    c.move_to(0, -11)
    c.line_to(0, 11)
    p.stroke(7)


def p_equals(p):
    c = p.c
    for y in (-5.5, 5.5):
        c.move_to(-11, y)
        c.line_to(11, y)
    p.stroke(6)


def p_refresh(p):
    c = p.c
    c.new_sub_path()
    c.arc(0, 1, 11, math.radians(-50), math.radians(235))
    p.stroke(5)
    a = math.radians(-50)
    x, y = 11 * math.cos(a), 1 + 11 * math.sin(a)
    c.move_to(x + 7, y - 4)
    c.line_to(x + 2.5, y + 8)
    c.line_to(x - 8, y - 4)
    c.close_path()
    p.fill()


def _double_arrow(p, angle):
    c = p.c
    c.save()
    c.rotate(angle)
    c.move_to(-7, 0)
    c.line_to(7, 0)
    c.restore()
    p.stroke(5.5)
    for s in (1, -1):
        c.save()
        c.rotate(angle)
        c.move_to(s * 16, 0)
        c.line_to(s * 5, -10)
        c.line_to(s * 5, 10)
        c.close_path()
        c.restore()
        p.fill()


def p_shop(p):
    c = p.c
    c.new_sub_path()
    c.arc(0, -5, 6.5, math.pi, 2 * math.pi)
    p.stroke(3.8)
    c.move_to(-13, -4)
    c.line_to(13, -4)
    c.line_to(11, 15)
    c.line_to(-11, 15)
    c.close_path()
    p.fill()


def p_thumbs(p):
    c = p.c
    rrect(c, -15, -1, 6, 16, 2)
    p.fill()
    c.new_sub_path()
    c.move_to(-7, 0)
    c.line_to(-3, -5)
    c.curve_to(-2, -9, -2, -14, 1, -15)
    c.curve_to(5, -16, 6, -10, 4, -3)
    c.line_to(11, -3)
    c.curve_to(15, -3, 15, 2, 12, 3)
    c.curve_to(15, 4, 15, 8, 11.5, 8.5)
    c.curve_to(14, 10, 13, 14, 10, 14)
    c.line_to(-7, 15)
    c.close_path()
    p.fill()


def p_tree(p):
    c = p.c
    rrect(c, -3.2, 3, 6.4, 13, 1.5)
    p.fill()
    circle(c, 0, -7, 9.5)
    circle(c, -7.5, 1, 7)
    circle(c, 7.5, 1, 7)
    p.fill()


def p_power(p):
    c = p.c
    c.new_sub_path()
    c.arc(0, 1, 12, math.radians(-55), math.radians(235))
    p.stroke(5)
    c.move_to(0, -14)
    c.line_to(0, -1)
    p.stroke(5)


ARROWS = {"R": 0.0, "D": math.pi / 2, "L": math.pi, "U": -math.pi / 2}

ORANGE, GREEN, PURPLE, AMBER, BLUE = 0xFF8A1F, 0x2DBE4E, 0xA24BFF, 0xFFB000, 0x1E8CFF
CYAN, INDIGO, PINK, RED, SKY = 0x00B2D6, 0x5B63F0, 0xFF4FA3, 0xF2364B, 0x29B0F0
LIME, TEAL, CORAL, FOREST = 0x7ACB22, 0x12B3A2, 0xFF6A3D, 0x35B53A

# name stem -> (colour, pictogram)
FAMILY = {
    "Home": (ORANGE, p_house),
    "Sound": (GREEN, p_sound),
    "Help": (BLUE, p_help),
    "Info": (CYAN, p_info),
    "Settings": (INDIGO, p_gear),
    "Users": (PINK, p_users),
    "Menu": (SKY, p_menu),
    "Refresh": (TEAL, p_refresh),
    "Check": (GREEN, p_check),
}

SINGLE = {
    "BtnSoundNo": (GREEN, p_sound_no),
    "BtnMusic": (PURPLE, p_music),
    "BtnMusicNo": (PURPLE, p_music_no),
    "BtnLock": (AMBER, p_lock),
    "BtnLockNo": (AMBER, p_lock_open),
    "BtnX": (RED, p_x),
    "BtnRight": (LIME, lambda p: _arrow(p, ARROWS["R"])),
    "BtnGrid": (CORAL, p_grid),
    "BtnTrash": (TEAL, p_trash),
    "BtnArrowDown": (LIME, lambda p: _arrow(p, ARROWS["D"])),
    "BtnArrowLeft": (LIME, lambda p: _arrow(p, ARROWS["L"])),
    "BtnArrowRight": (LIME, lambda p: _arrow(p, ARROWS["R"])),
    "BtnArrowUp": (LIME, lambda p: _arrow(p, ARROWS["U"])),
    "BtnDown": (SKY, lambda p: _tri(p, ARROWS["D"])),
    "BtnUp": (SKY, lambda p: _tri(p, ARROWS["U"])),
    "BtnLeft": (SKY, lambda p: _tri(p, ARROWS["L"])),
    "BtnEquals": (BLUE, p_equals),
    "BtnMinus": (RED, p_minus),
    "BtnPlus": (GREEN, p_plus),
    "BtnRefresh": (TEAL, p_refresh),
    "BtnRightleft": (AMBER, lambda p: _double_arrow(p, 0.0)),
    "BtnUpDown": (AMBER, lambda p: _double_arrow(p, math.pi / 2)),
    "BtnShop": (PINK, p_shop),
    "BtnThumbsUp": (BLUE, p_thumbs),
    "BtnTree": (FOREST, p_tree),
    "BtnUser": (PINK, p_user),
}

# state -> (body lightening, pressed)
STATES = {"Up": (0.0, False), "Down": (-0.2, True), "Hit": (0.28, False), "Hover": (0.14, False)}


def _body_colour(col, shift):
    return lighter(col, shift) if shift >= 0 else darker(col, -shift)


def round_button(col, picto, state="Up", size=64):
    shift, pressed = STATES[state]
    body = _body_colour(col, shift)
    s, c = canvas(size, size)
    k = size / 64.0
    c.scale(k, k)
    cx, r = 32.0, 27.5
    cy = 32.0 if pressed else 30.0
    # the toy's thick side, seen below the face
    circle(c, cx, 33.5, r)
    set_col(c, darker(col, 0.45))
    c.fill_preserve()
    set_col(c, INK)
    c.set_line_width(2.6)
    c.stroke()
    # face
    circle(c, cx, cy, r)
    c.set_source(rgrad(cx, cy, 0, cx - 8, cy - 12, r + 4,
                       [(0, lighter(body, 0.45)), (0.55, body), (1, darker(body, 0.25))]))
    c.fill_preserve()
    set_col(c, INK)
    c.set_line_width(2.6)
    c.stroke()
    if pressed:
        # inset: a shade from the top rim
        circle(c, cx, cy, r - 1.3)
        c.set_source(vgrad(cy - r, cy + 4, [(0, 0x000000, 0.35), (1, 0x000000, 0.0)]))
        c.fill()
    # pictogram: drop shadow, coloured outline, white fill
    for mode in ("shadow", "outline", "fill"):
        c.save()
        c.translate(cx, cy + (1.8 if mode == "shadow" else 0))
        picto(Pen(c, mode, darker(body, 0.5), 2.0))
        c.restore()
    gloss(c, cx - 19, cy - r + 2.5, 38, 20, 0.22 if pressed else 0.5)
    return to_image(s)


def pill(col, w=200, h=64, pressed=False):
    s, c = canvas(w, h)
    x, y, bw, bh = 3, 3 if not pressed else 5, w - 6, h - 10
    rrect(c, x, 8, bw, bh, bh / 2)
    set_col(c, darker(col, 0.45))
    c.fill_preserve()
    set_col(c, INK)
    c.set_line_width(2.6)
    c.stroke()
    rrect(c, x, y, bw, bh, bh / 2)
    c.set_source(vgrad(y, y + bh, [(0, lighter(col, 0.35)), (0.6, col), (1, darker(col, 0.2))]))
    c.fill_preserve()
    set_col(c, INK)
    c.set_line_width(2.6)
    c.stroke()
    rrect(c, x + 14, y + 4, bw - 28, bh * 0.42, bh * 0.21)
    c.set_source(vgrad(y + 4, y + 4 + bh * 0.42, [(0, 0xFFFFFF, 0.6), (1, 0xFFFFFF, 0.08)]))
    c.fill()
    return to_image(s)


def big_button(pressed=False, w=290, h=90):
    """Light grey so the code's brown tint colours it; all shading stays in the greys."""
    s, c = canvas(w, h)
    dy = 4 if pressed else 0
    rrect(c, 3, 9, w - 6, h - 13, 22)
    set_col(c, grey(0.55))
    c.fill_preserve()
    set_col(c, grey(0.3))
    c.set_line_width(3)
    c.stroke()
    rrect(c, 3, 3 + dy, w - 6, h - 13, 22)
    top = 0.82 if pressed else 1.0
    c.set_source(vgrad(3 + dy, h - 10 + dy, [(0, grey(top)), (0.55, grey(top - 0.1)),
                                             (1, grey(top - 0.24))]))
    c.fill_preserve()
    set_col(c, grey(0.3))
    c.set_line_width(3)
    c.stroke()
    if pressed:
        rrect(c, 5, 5 + dy, w - 10, h - 17, 20)
        c.set_source(vgrad(5 + dy, 30 + dy, [(0, 0x000000, 0.25), (1, 0x000000, 0.0)]))
        c.fill()
    else:
        rrect(c, 18, 8, w - 36, 28, 14)
        c.set_source(vgrad(8, 36, [(0, 0xFFFFFF, 0.9), (1, 0xFFFFFF, 0.1)]))
        c.fill()
    return to_image(s)


def pictures():
    out = {}
    for stem, (col, picto) in FAMILY.items():
        for state in STATES:
            out["Btn%s%s" % (stem, state)] = round_button(col, picto, state)
    for name, (col, picto) in SINGLE.items():
        out[name] = round_button(col, picto, "Up")
    # the catalogue's odd ones out: a plain "BtnRefresh" beside the Refresh states
    out["BtnPill0000"] = pill(BLUE)
    out["BigButton"] = big_button(False)
    out["BigButtonDown"] = big_button(True)
    return out


def power(on):
    s, c = canvas(80, 80)
    col = 0x2BD14B if on else 0x8E1B22
    circle(c, 40, 43, 35)
    set_col(c, darker(col, 0.5))
    c.fill_preserve()
    set_col(c, INK)
    c.set_line_width(3)
    c.stroke()
    circle(c, 40, 40, 35)
    c.set_source(rgrad(40, 40, 0, 32, 28, 40, [(0, lighter(col, 0.5 if on else 0.2)), (0.6, col),
                                                (1, darker(col, 0.3))]))
    c.fill_preserve()
    set_col(c, INK)
    c.set_line_width(3)
    c.stroke()
    if on:
        circle(c, 40, 40, 30)
        c.set_source(rgrad(40, 40, 0, 40, 40, 30, [(0, 0xFFFFFF, 0.0), (0.8, 0xB8FFB0, 0.0),
                                                  (1, 0xE8FFE0, 0.5)]))
        c.fill()
    for mode in ("shadow", "outline", "fill"):
        c.save()
        c.translate(40, 40 + (2 if mode == "shadow" else 0))
        c.scale(1.3, 1.3)
        if mode == "fill" and not on:
            pen = Pen(c, "outline", 0xD9A0A4, 0.0)
        else:
            pen = Pen(c, mode, darker(col, 0.5), 1.6)
        p_power(pen)
        c.restore()
    gloss(c, 16, 8, 48, 26, 0.5 if on else 0.3)
    return to_image(s)
