"""Balloons: the white shaded balloon the code tints, and the colourful menu bunch."""
import math

from .draw import (INK, canvas, circle, darker, ellipse, grey, lighter, rgrad, set_col, to_image)


def balloon_path(c, cx, top, w, h):
    """Teardrop balloon body: widest a little above the middle, narrowing to the knot."""
    bx = w / 2.0
    bottom = top + h
    c.new_sub_path()
    c.move_to(cx, bottom)
    c.curve_to(cx - bx * 0.62, bottom - h * 0.07, cx - bx, bottom - h * 0.36, cx - bx, top + h * 0.45)
    c.curve_to(cx - bx, top + h * 0.18, cx - bx * 0.56, top, cx, top)
    c.curve_to(cx + bx * 0.56, top, cx + bx, top + h * 0.18, cx + bx, top + h * 0.45)
    c.curve_to(cx + bx, bottom - h * 0.36, cx + bx * 0.62, bottom - h * 0.07, cx, bottom)
    c.close_path()


def draw_balloon(c, cx, top, w, h, body, rim, outline, string_len=30, string_col=None, lw=2.5,
                 sway=1.0):
    bottom = top + h
    # string first, behind the knot
    if string_len > 0:
        c.move_to(cx, bottom + 4)
        c.curve_to(cx - 6 * sway, bottom + string_len * 0.35, cx + 6 * sway,
                   bottom + string_len * 0.7, cx - 2 * sway, bottom + string_len)
        set_col(c, string_col if string_col is not None else outline)
        c.set_line_width(max(1.6, lw * 0.8))
        c.stroke()
    # knot
    c.move_to(cx, bottom - 2)
    c.line_to(cx - w * 0.08, bottom + 6)
    c.line_to(cx + w * 0.08, bottom + 6)
    c.close_path()
    set_col(c, rim)
    c.fill_preserve()
    set_col(c, outline)
    c.set_line_width(lw)
    c.stroke()
    balloon_path(c, cx, top, w, h)
    c.set_source(rgrad(cx, top + h * 0.5, 0, cx - w * 0.2, top + h * 0.3, w * 0.62,
                       [(0, lighter(body, 0.5)), (0.45, body), (1, rim)]))
    c.fill_preserve()
    set_col(c, outline)
    c.set_line_width(lw)
    c.stroke()
    # glints
    ellipse(c, cx - w * 0.22, top + h * 0.27, w * 0.1, h * 0.15, 0.45)
    c.set_source_rgba(1, 1, 1, 0.9)
    c.fill()
    circle(c, cx - w * 0.3, top + h * 0.5, w * 0.035)
    c.set_source_rgba(1, 1, 1, 0.75)
    c.fill()
    # a soft reflected light on the far side
    ellipse(c, cx + w * 0.28, top + h * 0.62, w * 0.06, h * 0.14, -0.3)
    c.set_source_rgba(1, 1, 1, 0.25)
    c.fill()


def balloon_white(w=100, h=140):
    s, c = canvas(w, h)
    draw_balloon(c, w / 2, 4, w - 10, h * 0.72, 0xFFFFFF, grey(0.72), grey(0.5), string_len=h * 0.2,
                 string_col=grey(0.55), lw=2.6)
    return to_image(s)


BUNCH = [0xFF3B4E, 0xFFC21A, 0x2FBF4A, 0x1E8CFF, 0xA24BFF, 0xFF5FB0, 0x18C5D8]


def plimsy_balloons(w=280, h=220):
    """The main menu's balloon button: a bunch of bright balloons tied together."""
    s, c = canvas(w, h)
    knot = (w * 0.5, h * 0.93)
    spots = [(0.24, 0.06, 0), (0.5, 0.0, 3), (0.76, 0.08, 1), (0.36, 0.26, 4), (0.64, 0.27, 2),
             (0.13, 0.33, 5), (0.87, 0.35, 6)]
    bw, bh = w * 0.3, h * 0.46
    order = sorted(spots, key=lambda t: t[1])
    # strings to the knot
    for fx, fy, _ in order:
        cx, bottom = fx * w, fy * h + bh + 6
        c.move_to(cx, bottom)
        c.curve_to(cx, bottom + 20, knot[0], knot[1] - 30, knot[0], knot[1])
        set_col(c, INK)
        c.set_line_width(2)
        c.stroke()
    for fx, fy, ci in order:
        col = BUNCH[ci]
        draw_balloon(c, fx * w, fy * h + 2, bw, bh, col, darker(col, 0.25), INK, string_len=0,
                     lw=3)
    # a bow where the strings meet
    cx, cy = knot
    for sgn in (-1, 1):
        c.move_to(cx, cy)
        c.curve_to(cx + sgn * 16, cy - 12, cx + sgn * 20, cy + 8, cx, cy)
        set_col(c, 0xFF4FA3)
        c.fill_preserve()
        set_col(c, INK)
        c.set_line_width(2.4)
        c.stroke()
    circle(c, cx, cy, 3.6)
    set_col(c, 0xFF4FA3)
    c.fill_preserve()
    set_col(c, INK)
    c.set_line_width(2)
    c.stroke()
    return to_image(s)


def small_balloon(w=32, h=44):
    s, c = canvas(w, h)
    draw_balloon(c, w / 2, 1.5, w - 5, h * 0.74, 0xFFFFFF, grey(0.75), grey(0.6),
                 string_len=h * 0.16, string_col=grey(0.65), lw=1.4)
    return to_image(s)
