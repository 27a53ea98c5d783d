"""Soap bubbles: tintable white shell, clear untinted bubble, glints, and bubble scenes."""
import math

from .draw import canvas, circle, ellipse, grey, rgrad, set_col, to_image


def _shell(c, cx, cy, r, rim_col, inner_alpha=0.10, rim_alpha=0.9):
    # body: almost clear in the middle, denser toward the rim like a real film
    circle(c, cx, cy, r)
    c.set_source(rgrad(cx, cy, 0, cx, cy, r, [(0, rim_col, inner_alpha), (0.62, rim_col, inner_alpha + 0.08),
                                          (0.86, rim_col, 0.45), (0.97, rim_col, rim_alpha),
                                          (1, rim_col, rim_alpha * 0.6)]))
    c.fill()


def glints(c, cx, cy, r, alpha=1.0):
    # a curved window reflection at the upper left and a small dot below it
    c.save()
    c.new_sub_path()
    c.arc(cx, cy, r * 0.78, math.radians(200), math.radians(258))
    c.set_line_width(r * 0.13)
    c.set_source_rgba(1, 1, 1, 0.95 * alpha)
    c.stroke()
    circle(c, cx - r * 0.62, cy - r * 0.05, r * 0.065)
    c.set_source_rgba(1, 1, 1, 0.9 * alpha)
    c.fill()
    ellipse(c, cx + r * 0.45, cy + r * 0.52, r * 0.16, r * 0.07, -0.75)
    c.set_source_rgba(1, 1, 1, 0.6 * alpha)
    c.fill()
    c.restore()


def bubble_white(size):
    s, c = canvas(size, size)
    r = size / 2 - 2
    _shell(c, size / 2, size / 2, r, 0xFFFFFF, 0.08, 0.95)
    circle(c, size / 2, size / 2, r - 0.8)
    set_col(c, grey(0.78), 0.9)
    c.set_line_width(max(1.2, size / 90))
    c.stroke()
    glints(c, size / 2, size / 2, r)
    return to_image(s)


def bubble_clear(size):
    s, c = canvas(size, size)
    cx = cy = size / 2
    r = size / 2 - 2
    _shell(c, cx, cy, r, 0xBFE6FF, 0.06, 0.9)
    # faint rainbow film at the rim
    for col, a0, a1 in ((0xFFA6D8, 20, 110), (0xA6FFE0, 150, 230), (0xFFF2A6, 250, 320)):
        c.new_sub_path()
        c.arc(cx, cy, r * 0.9, math.radians(a0), math.radians(a1))
        set_col(c, col, 0.45)
        c.set_line_width(r * 0.1)
        c.stroke()
    circle(c, cx, cy, r - 0.8)
    set_col(c, 0x7CC4F2, 0.95)
    c.set_line_width(max(1.4, size / 80))
    c.stroke()
    glints(c, cx, cy, r)
    return to_image(s)


def bubble_highlights(size):
    s, c = canvas(size, size)
    glints(c, size / 2, size / 2, size / 2 - 2)
    return to_image(s)


def small_bubble(size=32):
    s, c = canvas(size, size)
    r = size / 2 - 1.5
    _shell(c, size / 2, size / 2, r, 0xFFFFFF, 0.15, 1.0)
    glints(c, size / 2, size / 2, r)
    return to_image(s)
