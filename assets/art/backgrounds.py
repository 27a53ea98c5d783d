"""Full-screen backgrounds (960 x 540), the colour palette and the particle pictures."""
import colorsys
import math
import random

import numpy as np
from PIL import Image, ImageFilter

from .draw import (INK, canvas, circle, darker, ellipse, from_image, grey, lighter, lgrad,
                   paste, rgb, rgrad, rrect, set_col, star_path, to_image, vgrad)

W, H = 960, 540


def _grid(w=W, h=H):
    y, x = np.mgrid[0:h, 0:w].astype(np.float32)
    return x, y


def caustics(w, h, scale=1.0, seed=3, sharp=6.0):
    """Bright network of pool-light lines, 0..1, tileable enough for a calm look."""
    rnd = np.random.RandomState(seed)
    x, y = _grid(w, h)
    f = np.zeros((h, w), np.float32)
    for i in range(5):
        a = rnd.uniform(0, math.pi)
        k = rnd.uniform(0.018, 0.03) / scale
        ph = rnd.uniform(0, 6.28)
        warp = 14 * np.sin((x * math.sin(a) - y * math.cos(a)) * k * 0.7 + ph * 2)
        f += np.sin((x * math.cos(a) + y * math.sin(a) + warp) * k + ph)
    f = np.abs(f) / 5.0
    return np.clip(1.0 - f * 3.2, 0, 1) ** sharp


def _rgb_arr(col):
    r, g, b, _ = rgb(col)
    return np.array([r, g, b], np.float32)


def _vertical(h, w, top, bottom):
    t = np.linspace(0, 1, h, dtype=np.float32)[:, None, None]
    return _rgb_arr(top)[None, None, :] * (1 - t) + _rgb_arr(bottom)[None, None, :] * t \
        + np.zeros((1, w, 1), np.float32)


def _to_img(arr):
    return Image.fromarray(np.clip(arr * 255 + 0.5, 0, 255).astype(np.uint8), "RGB").convert("RGBA")


def cloud(c, x, y, s, shade=0xD6E9F7):
    puffs = [(-60, 8, 34), (-28, -14, 42), (14, -22, 48), (54, -4, 38), (78, 14, 26),
             (-84, 18, 22), (0, 12, 40), (40, 16, 34)]
    for dx, dy, r in puffs:
        circle(c, x + dx * s, y + dy * s + 5 * s, r * s)
    set_col(c, shade, 0.9)
    c.fill()
    for dx, dy, r in puffs:
        circle(c, x + dx * s, y + dy * s, r * s)
    c.set_source(vgrad(y - 70 * s, y + 50 * s, [(0, 0xFFFFFF), (1, 0xF2F8FF)]))
    c.fill()


def startup_hd():
    s, c = canvas(W, H)
    c.rectangle(0, 0, W, H)
    c.set_source(vgrad(0, H, [(0, 0x4DB8F5), (0.6, 0x9FDBFF), (1, 0xE3F6FF)]))
    c.fill()
    c.rectangle(0, 0, W, H)
    c.set_source(rgrad(120, 60, 0, 120, 60, 360, [(0, 0xFFFBE0, 0.8), (0.3, 0xFFF6C8, 0.3),
                                                  (1, 0xFFFFFF, 0.0)]))
    c.fill()
    for (x, y, sc) in ((170, 150, 0.9), (520, 90, 1.2), (820, 190, 1.0), (330, 330, 0.7),
                       (700, 390, 0.85), (90, 440, 0.6), (930, 470, 0.7)):
        cloud(c, x, y, sc)
    # soft far hills along the bottom
    c.move_to(0, H)
    c.line_to(0, 500)
    c.curve_to(200, 455, 330, 520, 480, 495)
    c.curve_to(640, 470, 800, 520, 960, 485)
    c.line_to(960, H)
    c.close_path()
    c.set_source(vgrad(460, H, [(0, 0xA8E6A0), (1, 0x7FD07A)]))
    c.fill()
    return to_image(s)


def blue_burst():
    s, c = canvas(W, H)
    cx, cy = 480, 290
    c.rectangle(0, 0, W, H)
    set_col(c, 0x1670E0)
    c.fill()
    n = 24
    for i in range(n):
        a0 = i * 2 * math.pi / n
        c.move_to(cx, cy)
        c.arc(cx, cy, 1200, a0, a0 + math.pi / n)
        c.close_path()
        set_col(c, 0x3D9BFF)
        c.fill()
    c.rectangle(0, 0, W, H)
    c.set_source(rgrad(cx, cy, 0, cx, cy, 620, [(0, 0xFFFFFF, 0.55), (0.25, 0xBFE4FF, 0.25),
                                                (0.7, 0x0A3C9A, 0.0), (1, 0x082E78, 0.55)]))
    c.fill()
    return to_image(s)


def water_sun_beams():
    arr = _vertical(H, W, 0x5FE0F5, 0x0A4AA0)
    img = _to_img(arr)
    s = from_image(img)
    import cairo
    c = cairo.Context(s)
    rnd = random.Random(5)
    # light beams fanning down from above the surface
    for i in range(9):
        x = 60 + i * 110 + rnd.uniform(-30, 30)
        wtop, wbot = rnd.uniform(20, 50), rnd.uniform(90, 170)
        lean = rnd.uniform(-80, 20)
        c.move_to(x - wtop / 2, -10)
        c.line_to(x + wtop / 2, -10)
        c.line_to(x + lean + wbot / 2, H)
        c.line_to(x + lean - wbot / 2, H)
        c.close_path()
        c.set_source(vgrad(0, H * 0.9, [(0, 0xFFFFFF, rnd.uniform(0.16, 0.28)),
                                        (1, 0xFFFFFF, 0.0)]))
        c.fill()
    # surface shimmer
    for i in range(40):
        x = rnd.uniform(0, W)
        ellipse(c, x, rnd.uniform(4, 30), rnd.uniform(20, 60), rnd.uniform(2, 4))
        c.set_source_rgba(1, 1, 1, rnd.uniform(0.2, 0.45))
        c.fill()
    # sandy floor with weeds and pebbles
    for i in range(8):
        x = rnd.uniform(0, W)
        hgt = rnd.uniform(70, 150)
        for k in range(3):
            c.move_to(x + k * 10, H)
            c.curve_to(x + k * 10 - 25, H - hgt * 0.35, x + k * 10 + 25, H - hgt * 0.7,
                       x + k * 10 - 5, H - hgt)
            set_col(c, 0x1E9E6A if k % 2 else 0x2DBE7A, 0.85)
            c.set_line_width(9)
            c.stroke()
    c.move_to(0, H)
    c.line_to(0, 505)
    c.curve_to(240, 480, 420, 520, 620, 498)
    c.curve_to(780, 484, 880, 505, 960, 492)
    c.line_to(960, H)
    c.close_path()
    c.set_source(vgrad(480, H, [(0, 0xF5DB9A), (1, 0xD9B46A)]))
    c.fill()
    for i in range(18):
        ellipse(c, rnd.uniform(0, W), rnd.uniform(512, 536), rnd.uniform(5, 12), rnd.uniform(3, 6))
        set_col(c, rnd.choice([0xC99A52, 0xE8C987, 0xB88A4A]))
        c.fill()
    for i in range(26):
        x, y, r = rnd.uniform(0, W), rnd.uniform(60, 480), rnd.uniform(3, 9)
        circle(c, x, y, r)
        c.set_source_rgba(1, 1, 1, 0.35)
        c.set_line_width(1.5)
        c.stroke()
        circle(c, x - r * 0.35, y - r * 0.35, r * 0.25)
        c.set_source_rgba(1, 1, 1, 0.6)
        c.fill()
    return to_image(s)


def water_from_above():
    base = _vertical(H, W, 0x2FD0E8, 0x14A0D8)
    ca = caustics(W, H, 1.0, seed=3)
    ca2 = caustics(W, H, 0.55, seed=8, sharp=4)
    arr = base * (1 - 0.22 * ca2[:, :, None]) + (ca[:, :, None] * 0.55) * (1 - base) \
        + ca2[:, :, None] * 0.12
    img = _to_img(arr).filter(ImageFilter.GaussianBlur(0.7))
    return img


def pool_floor():
    x, y = _grid()
    tile = 48
    gx = np.minimum(np.mod(x, tile), tile - np.mod(x, tile))
    gy = np.minimum(np.mod(y, tile), tile - np.mod(y, tile))
    grout = np.clip(1.6 - np.minimum(gx, gy), 0, 1)
    base = _vertical(H, W, 0x7FDDF2, 0x3AB0E0)
    # tile bevel: each tile a little lighter at its upper left
    shade = (np.mod(x, tile) + np.mod(y, tile)) / (2 * tile)
    arr = base * (1.04 - 0.1 * shade[:, :, None])
    arr = arr * (1 - grout[:, :, None]) + np.array([0.86, 0.97, 1.0]) * grout[:, :, None]
    # a dark blue lane line across the floor
    lane = ((y > 4 * tile + 6) & (y < 6 * tile - 6)).astype(np.float32)
    lane_col = np.array([0.1, 0.33, 0.72], np.float32)
    arr = arr * (1 - 0.85 * lane[:, :, None]) + lane_col * 0.85 * lane[:, :, None]
    ca = caustics(W, H, 0.8, seed=12, sharp=5)
    arr = arr + (1 - arr) * ca[:, :, None] * 0.55
    # water depth tint
    arr = arr * 0.8 + np.array([0.05, 0.4, 0.7], np.float32) * 0.2
    return _to_img(arr).filter(ImageFilter.GaussianBlur(0.8))


def chalkboard():
    rnd = np.random.RandomState(4)
    board = np.zeros((H, W, 3), np.float32) + _rgb_arr(0x2C5A3E)
    noise = rnd.rand(H // 8 + 1, W // 8 + 1).astype(np.float32)
    noise = np.asarray(Image.fromarray((noise * 255).astype(np.uint8)).resize((W, H), Image.BICUBIC),
                       np.float32) / 255.0
    fine = rnd.rand(H, W).astype(np.float32)
    board = board * (0.9 + 0.16 * noise[:, :, None]) + 0.025 * fine[:, :, None]
    img = _to_img(board)
    s = from_image(img)
    import cairo
    c = cairo.Context(s)
    c.set_line_cap(cairo.LINE_CAP_ROUND)
    r = random.Random(9)
    # old wiped chalk marks
    for i in range(14):
        x, y = r.uniform(80, 880), r.uniform(80, 430)
        c.new_sub_path()
        c.arc(x, y, r.uniform(40, 110), r.uniform(0, 6), r.uniform(0, 6) + r.uniform(1, 2.5))
        c.set_source_rgba(1, 1, 1, r.uniform(0.03, 0.07))
        c.set_line_width(r.uniform(18, 40))
        c.stroke()
    # wooden frame
    fw = 26
    c.rectangle(0, 0, W, H)
    c.rectangle(fw, fw, W - 2 * fw, H - 2 * fw - 10)
    c.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    c.set_source(vgrad(0, H, [(0, 0xD9A05B), (0.5, 0xB8773A), (1, 0x9A5E28)]))
    c.fill()
    c.set_fill_rule(cairo.FILL_RULE_WINDING)
    for i in range(30):
        y = r.uniform(0, H)
        c.move_to(0, y)
        c.line_to(fw, y + r.uniform(-4, 4))
        c.move_to(W - fw, y)
        c.line_to(W, y + r.uniform(-4, 4))
        set_col(c, 0x6E3F14, 0.25)
        c.set_line_width(1.2)
        c.stroke()
    for i in range(40):
        x = r.uniform(0, W)
        c.move_to(x, 0)
        c.line_to(x + r.uniform(-30, 30), fw)
        c.move_to(x, H - fw - 10)
        c.line_to(x + r.uniform(-30, 30), H)
        set_col(c, 0x6E3F14, 0.18)
        c.set_line_width(1.2)
        c.stroke()
    c.rectangle(fw, fw, W - 2 * fw, H - 2 * fw - 10)
    set_col(c, 0x1A3322)
    c.set_line_width(4)
    c.stroke()
    c.rectangle(2, 2, W - 4, H - 4)
    set_col(c, 0x5C3512)
    c.set_line_width(4)
    c.stroke()
    # chalk tray with three sticks
    rrect(c, 180, H - 34, 600, 20, 6)
    c.set_source(vgrad(H - 34, H - 14, [(0, 0xE3AE6A), (1, 0xA86A30)]))
    c.fill_preserve()
    set_col(c, 0x5C3512)
    c.set_line_width(2.5)
    c.stroke()
    for (x, col, l) in ((240, 0xFFFFFF, 60), (330, 0xFF9FC4, 46), (400, 0xFFF08A, 52)):
        rrect(c, x, H - 44, l, 11, 5.5)
        set_col(c, col)
        c.fill_preserve()
        set_col(c, 0x5C3512, 0.6)
        c.set_line_width(1.5)
        c.stroke()
    return to_image(s)


def palette(w=240, h=200, grey_w=20):
    """Hue across, brightness down (white, full colour, black); a grey ramp down the right."""
    arr = np.zeros((h, w, 3), np.float32)
    cw = w - grey_w
    for xi in range(cw):
        hue = xi / float(cw)
        r, g, b = colorsys.hsv_to_rgb(hue, 1, 1)
        col = np.array([r, g, b], np.float32)
        for yi in range(h):
            t = yi / float(h - 1)
            if t < 0.5:
                k = t / 0.5
                arr[yi, xi] = 1 + (col - 1) * k
            else:
                k = (t - 0.5) / 0.5
                arr[yi, xi] = col * (1 - k)
    ramp = 1 - np.linspace(0, 1, h, dtype=np.float32)
    arr[:, cw:, :] = ramp[:, None, None]
    return Image.fromarray(np.clip(arr * 255 + 0.5, 0, 255).astype(np.uint8), "RGB")


# --- particle pictures (white, the particle colours tint them) ----------------------------------

def radial(size, stops):
    s, c = canvas(size, size)
    r = size / 2.0
    circle(c, r, r, r)
    c.set_source(rgrad(r, r, 0, r, r, r, stops))
    c.fill()
    return to_image(s)


def sun_particle(size=64):
    return radial(size, [(0, 0xFFFFFF, 1), (0.25, 0xFFFFFF, 0.75), (0.55, 0xFFFFFF, 0.25),
                         (1, 0xFFFFFF, 0.0)])


def dot_texture(size=32):
    return radial(size, [(0, 0xFFFFFF, 1), (0.45, 0xFFFFFF, 0.85), (1, 0xFFFFFF, 0.0)])


def star(size=32):
    s, c = canvas(size, size)
    r = size / 2.0
    circle(c, r, r, r)
    c.set_source(rgrad(r, r, 0, r, r, r, [(0, 0xFFFFFF, 0.5), (1, 0xFFFFFF, 0.0)]))
    c.fill()
    star_path(c, r, r, r * 0.82, r * 0.38)
    c.set_source(rgrad(r, r * 0.8, 0, r, r, r, [(0, 0xFFFFFF), (1, grey(0.86))]))
    c.fill()
    return to_image(s)


def sparkle(size=32):
    s, c = canvas(size, size)
    r = size / 2.0
    circle(c, r, r, r * 0.5)
    c.set_source(rgrad(r, r, 0, r, r, r * 0.5, [(0, 0xFFFFFF, 0.9), (1, 0xFFFFFF, 0.0)]))
    c.fill()
    star_path(c, r, r, r * 0.98, r * 0.18, points=4)
    set_col(c, 0xFFFFFF)
    c.fill()
    star_path(c, r, r, r * 0.55, r * 0.12, points=4, rot=-math.pi / 4)
    set_col(c, 0xFFFFFF, 0.8)
    c.fill()
    return to_image(s)


def smoke(size=64):
    rnd = random.Random(21)
    s, c = canvas(size, size)
    r = size / 2.0
    for i in range(9):
        a = rnd.uniform(0, 6.28)
        d = rnd.uniform(0, r * 0.35)
        x, y = r + math.cos(a) * d, r + math.sin(a) * d
        pr = rnd.uniform(r * 0.35, r * 0.6)
        circle(c, x, y, pr)
        c.set_source(rgrad(x, y, 0, x, y, pr, [(0, 0xFFFFFF, 0.35), (0.6, grey(0.94), 0.18),
                                               (1, 0xFFFFFF, 0.0)]))
        c.fill()
    return to_image(s)


def colorful_spiral(size=64):
    """A candy spiral of rainbow arms; the particles turn it."""
    s, c = canvas(size, size)
    r = size / 2.0
    cols = [0xFF3B4E, 0xFFC21A, 0x2FBF4A, 0x1E8CFF, 0xA24BFF]
    for k, col in enumerate(cols):
        c.new_path()
        for i in range(60):
            t = i / 59.0
            a = t * 2.6 * math.pi + k * 2 * math.pi / len(cols)
            rr = r * 0.92 * t
            x, y = r + math.cos(a) * rr, r + math.sin(a) * rr
            c.line_to(x, y) if i else c.move_to(x, y)
        set_col(c, col, 0.95)
        c.set_line_width(size * 0.09)
        c.stroke()
    circle(c, r, r, r)
    c.set_source(rgrad(r, r, 0, r, r, r, [(0, 0xFFFFFF, 0.65), (0.35, 0xFFFFFF, 0.0)]))
    c.fill()
    return to_image(s)
