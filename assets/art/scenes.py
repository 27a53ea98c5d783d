"""Composed pictures: main-menu buttons, chooser cards, the settings help sheet, folder textures."""
import math
import random

import cairo

from . import babies, bubbles, buttons
from .backgrounds import water_from_above, water_sun_beams
from .draw import (DISPLAY_FACE, ROUND_FACE, INK, canvas, circle, darker, ellipse, from_image,
                   gloss, grey, label, lighter, lgrad, paste, rgrad, rrect, set_col, to_image,
                   vgrad)

BUBBLE_COLS = [0x2FBF4A, 0x1E8CFF, 0xFFC21A, 0xFF4FA3, 0xA24BFF, 0xFF8A1F]


def tinted(img, col):
    """Multiplies a white picture by a colour, as the engine's tint does."""
    from PIL import ImageChops, Image
    r, g, b = (col >> 16) & 255, (col >> 8) & 255, col & 255
    solid = Image.new("RGBA", img.size, (r, g, b, 255))
    out = ImageChops.multiply(img, solid)
    out.putalpha(img.getchannel("A"))
    return out


def bubble_with(inside, size, col=None, inside_scale=0.7):
    """A bubble picture with a baby inside, as the bubble games show it."""
    s, c = canvas(size, size)
    if inside is not None:
        k = size / 200.0 * inside_scale
        im = inside.resize((int(inside.width * k), int(inside.height * k)))
        paste(c, im, (size - im.width) // 2, (size - im.height) // 2)
    shell = bubbles.bubble_clear(size) if col is None else tinted(bubbles.bubble_white(size), col)
    paste(c, shell, 0, 0)
    if col is not None:
        paste(c, bubbles.bubble_highlights(size), 0, 0)
    return to_image(s)


def plimsy_bubbles(w=280, h=220):
    s, c = canvas(w, h)
    b = bubble_with(babies.baby("BG", "Sit"), 150, 0xFF4FA3)
    spots = [(0, 40, 86, 0x1E8CFF), (196, 18, 70, 0x2FBF4A), (190, 120, 84, 0xFFC21A),
             (36, 140, 62, 0xA24BFF), (120, 0, 50, 0x18C5D8), (240, 96, 40, 0xFF8A1F)]
    for x, y, d, col in spots:
        paste(c, tinted(bubbles.bubble_white(d), col), x, y)
        paste(c, bubbles.bubble_highlights(d), x, y)
    paste(c, b, 64, 48)
    return to_image(s)


def ten_finger_paint(w=300, h=220):
    s, c = canvas(w, h)
    c.save()
    c.translate(w / 2, h / 2 + 6)
    c.rotate(-0.08)
    rrect(c, -130, -88, 260, 176, 14)
    set_col(c, 0x8A5A2B)
    c.fill_preserve()
    set_col(c, INK)
    c.set_line_width(3.5)
    c.stroke()
    rrect(c, -118, -76, 236, 152, 8)
    c.set_source(vgrad(-76, 76, [(0, 0x356B48), (1, 0x24503A)]))
    c.fill()
    rnd = random.Random(2)
    cols = [0xFF3B4E, 0xFF8A1F, 0xFFD21F, 0x3DDC5A, 0x2FA8FF, 0xB45CFF]
    # a rainbow painted with a finger
    for i, col in enumerate(cols):
        c.new_sub_path()
        c.arc(-10, 60, 100 - i * 11, math.pi * 1.08, math.pi * 1.92)
        set_col(c, col)
        c.set_line_width(10)
        c.stroke()
    for (x, y, col) in ((-90, 50, 0xFF4FA3), (-70, 62, 0x2FA8FF), (80, 55, 0xFFD21F),
                        (96, 30, 0x3DDC5A)):
        circle(c, x, y, 7)
        set_col(c, col)
        c.fill()
    c.restore()
    # the child's hand, finger on the end of the last stroke
    c.save()
    c.translate(196, 78)
    c.rotate(0.55)
    skin, shade = 0xFFD8B8, 0xF0B48E

    def part(fn):
        fn()
        set_col(c, INK)
        c.set_line_width(7)
        c.stroke_preserve()
        c.set_source(vgrad(-40, 90, [(0, lighter(skin, 0.3)), (1, shade)]))
        c.fill()

    part(lambda: rrect(c, -9, -46, 18, 62, 9))
    part(lambda: rrect(c, -24, 4, 54, 56, 20))
    for y in (10, 24, 38):
        part(lambda y=y: rrect(c, 12, y, 26, 14, 7))
    part(lambda: ellipse(c, -20, 28, 11, 18, 0.5))
    rrect(c, -9, -46, 18, 62, 9)
    c.set_source(vgrad(-40, 90, [(0, lighter(skin, 0.3)), (1, shade)]))
    c.fill()
    ellipse(c, 0, -40, 8, 6)
    set_col(c, 0xB45CFF)
    c.fill()
    c.restore()
    return to_image(s)


def _card(w, h):
    s, c = canvas(w, h)
    return s, c


def _frame_card(c, w, h, img):
    """A rounded photo card with a thick white border."""
    c.save()
    rrect(c, 8, 8, w - 16, h - 16, 22)
    c.clip()
    paste(c, img, 8, 8)
    c.restore()
    rrect(c, 8, 8, w - 16, h - 16, 22)
    set_col(c, 0xFFFFFF)
    c.set_line_width(8)
    c.stroke()
    rrect(c, 3, 3, w - 6, h - 6, 26)
    set_col(c, INK)
    c.set_line_width(3)
    c.stroke()


def ss_bubble_pop(w=300, h=220):
    bg = water_sun_beams().resize((int(960 * (h - 16) / 540) + 1, h - 16))
    bg = bg.crop((60, 0, 60 + w - 16, h - 16))
    s, c = canvas(w - 16, h - 16)
    paste(c, bg, 0, 0)
    for (x, y, d, col, kid) in ((30, 100, 80, 0x1E8CFF, ("BB", "Bath")), (150, 40, 96, 0xFF4FA3,
                                ("BG", "Bunny")), (108, 134, 56, 0x2FBF4A, None),
                               (220, 130, 48, 0xFFC21A, None), (20, 20, 40, 0xA24BFF, None)):
        inside = babies.baby(*kid) if kid else None
        paste(c, bubble_with(inside, d, col), x, y)
    inner = to_image(s)
    s, c = canvas(w, h)
    _frame_card(c, w, h, inner)
    return to_image(s)


def ss_bubble_pop_top(w=300, h=220):
    bg = water_from_above().crop((100, 60, 100 + w - 16, 60 + h - 16))
    s, c = canvas(w - 16, h - 16)
    paste(c, bg, 0, 0)
    for (x, y, d, col, kid) in ((20, 24, 90, 0xFF8A1F, ("BB", "Crawl")), (150, 70, 110, 0x1E8CFF,
                                ("BG", "Lay")), (100, 4, 50, 0x2FBF4A, None),
                               (40, 128, 60, 0xFF4FA3, None), (236, 10, 40, 0xFFC21A, None)):
        # seen from above: a soft round shadow on the water first
        ellipse(c, x + d / 2 + 6, y + d / 2 + 8, d * 0.46, d * 0.42)
        c.set_source_rgba(0, 0.2, 0.35, 0.25)
        c.fill()
        inside = babies.baby(*kid) if kid else None
        paste(c, bubble_with(inside, d, col), x, y)
    inner = to_image(s)
    s, c = canvas(w, h)
    _frame_card(c, w, h, inner)
    return to_image(s)


def ss_bubble_match(w=300, h=220):
    from .backgrounds import pool_floor
    bg = pool_floor().crop((200, 100, 200 + w - 16, 100 + h - 16))
    s, c = canvas(w - 16, h - 16)
    paste(c, bg, 0, 0)
    d = 62
    for j in range(3):
        for i in range(4):
            x, y = 10 + i * 66, 6 + j * 66
            if (i, j) in ((1, 1), (3, 0)):
                kid = ("BG", "Cookie") if i == 1 else ("BB", "Cookie")
                paste(c, bubble_with(babies.baby(*kid), d, 0xFFC21A), x, y)
            else:
                b = bubble_with(None, d, 0x1E8CFF)
                paste(c, b, x, y)
                label(c, "?", DISPLAY_FACE, 30, x + d / 2, y + d / 2, fill=0xFFFFFF,
                      stroke=0x1456B8, width=2.4, shadow=False)
    inner = to_image(s)
    s, c = canvas(w, h)
    _frame_card(c, w, h, inner)
    return to_image(s)


# The settings hub's buttons: picture, top-left position, caption, where the caption sits.
HELP_ITEMS = [
    ("BtnHomeUp", (10, 10), "Back to the games", "r"),
    ("BtnSoundUp", (90, 80), "Sound on / off", "r"),
    ("BtnMusic", (75, 160), "Music (always off)", "r"),
    ("BtnUsersUp", (65, 240), "Your child's profile", "r"),
    ("BtnSettingsUp", (75, 320), "Quick or advanced settings", "r"),
    ("BtnRight", (90, 400), "Replay the welcome", "r"),
    ("BtnHelpUp", (886, 10), "This help", "l"),
    ("BtnInfoUp", (886, 466), "About and support", "l"),
]


def settings_help(btn_pictures, w=960, h=540):
    s, c = canvas(w, h)
    c.rectangle(0, 0, w, h)
    set_col(c, 0x10204A, 0.62)
    c.fill()
    label(c, "Settings help", DISPLAY_FACE, 52, 690, 230, fill=0xFFE36B, stroke=INK, width=3.5)
    label(c, "touch anywhere to close", ROUND_FACE, 22, 690, 290, fill=0xFFFFFF, stroke=INK,
          width=2.6)
    for name, (x, y), text, side in HELP_ITEMS:
        img = btn_pictures[name]
        # a bright ring marks the button
        circle(c, x + 32, y + 31, 36)
        set_col(c, 0xFFE36B)
        c.set_line_width(5)
        c.stroke()
        paste(c, img, x, y)
        cy = y + 31
        if side == "r":
            x0, x1 = x + 74, x + 150
            tx, anchor = x1 + 10, "l"
        else:
            x0, x1 = x - 10, x - 86
            tx, anchor = x1 - 10, "r"
        # chunky arrow from the caption to the button
        for col, wd in ((INK, 11), (0xFFE36B, 6)):
            c.move_to(x1, cy)
            c.line_to(x0 + (6 if side == "r" else -6), cy)
            set_col(c, col)
            c.set_line_width(wd)
            c.stroke()
        sg = 1 if side == "r" else -1
        c.move_to(x0, cy)
        c.line_to(x0 + sg * 16, cy - 12)
        c.line_to(x0 + sg * 16, cy + 12)
        c.close_path()
        set_col(c, INK)
        c.set_line_width(5)
        c.stroke_preserve()
        set_col(c, 0xFFE36B)
        c.fill()
        if anchor == "l":
            label(c, text, DISPLAY_FACE, 30, tx, cy, fill=0xFFFFFF, stroke=INK, width=3, anchor="l")
        else:
            c.select_font_face(DISPLAY_FACE)
            c.set_font_size(30)
            tw = c.text_extents(text).width
            label(c, text, DISPLAY_FACE, 30, tx - tw, cy, fill=0xFFFFFF, stroke=INK, width=3,
                  anchor="l")
    return to_image(s)


# --- folder textures, drawn at twice their stage size ---------------------------------------------

def tex_brush(k=2):
    """Brush preview: a round soft dab on a small chalk swatch."""
    size = 64 * k
    s, c = canvas(size, size)
    rrect(c, 2 * k, 2 * k, 60 * k, 60 * k, 14 * k)
    c.set_source(vgrad(0, size, [(0, 0x356B48), (1, 0x24503A)]))
    c.fill_preserve()
    set_col(c, INK)
    c.set_line_width(2.5 * k)
    c.stroke()
    r = 22 * k
    circle(c, size / 2, size / 2, r)
    c.set_source(rgrad(size / 2, size / 2, 0, size / 2, size / 2, r,
                       [(0, 0xFFFFFF, 1), (0.6, 0xFFFFFF, 0.9), (1, 0xFFFFFF, 0.0)]))
    c.fill()
    return to_image(s)


def tex_button(w, h, col, k=2):
    s, c = canvas(w * k, h * k)
    c.scale(k, k)
    r = h / 2 - 2
    rrect(c, 2, 4, w - 4, h - 6, r)
    set_col(c, darker(col, 0.45))
    c.fill_preserve()
    set_col(c, INK)
    c.set_line_width(2)
    c.stroke()
    rrect(c, 2, 2, w - 4, h - 7, r)
    c.set_source(vgrad(2, h - 5, [(0, lighter(col, 0.35)), (0.6, col), (1, darker(col, 0.15))]))
    c.fill_preserve()
    set_col(c, INK)
    c.set_line_width(2)
    c.stroke()
    rrect(c, 10, 4, w - 20, (h - 7) * 0.42, (h - 7) * 0.21)
    c.set_source(vgrad(4, 4 + (h - 7) * 0.42, [(0, 0xFFFFFF, 0.55), (1, 0xFFFFFF, 0.05)]))
    c.fill()
    return to_image(s)


def tex_benchmark_object(k=2):
    """A happy little star: many of them are drawn at once by the benchmark."""
    from .draw import star_path
    size = 64 * k
    s, c = canvas(size, size)
    c.scale(k, k)
    star_path(c, 32, 34, 29, 14)
    c.set_source(rgrad(32, 30, 0, 26, 22, 32, [(0, 0xFFF3A0), (0.6, 0xFFC21A), (1, 0xFF9A00)]))
    c.fill_preserve()
    set_col(c, INK)
    c.set_line_width(2.6)
    c.stroke()
    for sx in (25, 39):
        ellipse(c, sx, 33, 2.4, 3.2)
        set_col(c, INK)
        c.fill()
    c.new_sub_path()
    c.arc(32, 38, 5, 0.3, math.pi - 0.3)
    set_col(c, INK)
    c.set_line_width(2)
    c.stroke()
    gloss(c, 20, 12, 18, 10, 0.6)
    return to_image(s)
