"""Small drawing kit on top of cairo shared by every picture family.

Everything is drawn as vectors at one picture pixel per stage unit, so edges are anti-aliased by
cairo and the alpha channel is real. Colours are given as 0xRRGGBB integers.
"""
import math

import cairo
import numpy as np
from PIL import Image

# Outline colour of the coloured (untinted) art: a deep plum reads softer than black.
INK = 0x3B2452
# Fonts resolved through fontconfig; the build checks they map to the expected files.
DISPLAY_FACE = "Cherry Bomb"
ROUND_FACE = "Lemonada"
COMIC_FACE = "Comic Neue"


def rgb(col, a=1.0):
    return ((col >> 16) & 255) / 255.0, ((col >> 8) & 255) / 255.0, (col & 255) / 255.0, a


def mix(c1, c2, t):
    r1, g1, b1, _ = rgb(c1)
    r2, g2, b2, _ = rgb(c2)
    r, g, b = r1 + (r2 - r1) * t, g1 + (g2 - g1) * t, b1 + (b2 - b1) * t
    return (int(round(r * 255)) << 16) | (int(round(g * 255)) << 8) | int(round(b * 255))


def lighter(col, t):
    return mix(col, 0xFFFFFF, t)


def darker(col, t):
    return mix(col, 0x000000, t)


def grey(v):
    v = int(round(v * 255))
    return (v << 16) | (v << 8) | v


def canvas(w, h):
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(w), int(h))
    c = cairo.Context(s)
    c.set_line_join(cairo.LINE_JOIN_ROUND)
    c.set_line_cap(cairo.LINE_CAP_ROUND)
    return s, c


def to_image(surface):
    """Cairo's premultiplied BGRA to a straight-alpha PIL RGBA image."""
    surface.flush()
    w, h = surface.get_width(), surface.get_height()
    stride = surface.get_stride()
    buf = np.frombuffer(surface.get_data(), dtype=np.uint8).reshape(h, stride)[:, : w * 4]
    bgra = buf.reshape(h, w, 4).astype(np.float32)
    a = bgra[:, :, 3:4]
    safe = np.where(a > 0, a, 1.0)
    rgb_ = np.where(a > 0, bgra[:, :, :3] * 255.0 / safe, 0.0)
    out = np.concatenate([rgb_[:, :, 2:3], rgb_[:, :, 1:2], rgb_[:, :, 0:1], a], axis=2)
    return Image.fromarray(np.clip(np.round(out), 0, 255).astype(np.uint8), "RGBA")


def from_image(img):
    """A PIL RGBA image as a cairo surface (for compositing finished pieces)."""
    arr = np.asarray(img.convert("RGBA")).astype(np.float32)
    a = arr[:, :, 3:4] / 255.0
    pm = arr[:, :, :3] * a
    bgra = np.concatenate([pm[:, :, 2:3], pm[:, :, 1:2], pm[:, :, 0:1], arr[:, :, 3:4]], axis=2)
    bgra = np.ascontiguousarray(np.clip(np.round(bgra), 0, 255).astype(np.uint8))
    h, w = bgra.shape[:2]
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    stride = s.get_stride()
    data = np.frombuffer(s.get_data(), dtype=np.uint8).reshape(h, stride)
    data[:, : w * 4] = bgra.reshape(h, w * 4)
    s.mark_dirty()
    return s


def paste(c, img, x, y, alpha=1.0):
    s = from_image(img)
    c.save()
    c.set_source_surface(s, x, y)
    c.paint_with_alpha(alpha)
    c.restore()


def set_col(c, col, a=1.0):
    c.set_source_rgba(*rgb(col, a))


def rrect(c, x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    c.new_sub_path()
    c.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    c.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    c.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    c.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    c.close_path()


def circle(c, x, y, r):
    c.new_sub_path()
    c.arc(x, y, r, 0, 2 * math.pi)
    c.close_path()


def ellipse(c, x, y, rx, ry, angle=0.0):
    c.save()
    c.translate(x, y)
    c.rotate(angle)
    c.scale(rx, ry)
    c.new_sub_path()
    c.arc(0, 0, 1, 0, 2 * math.pi)
    c.close_path()
    c.restore()


def vgrad(y0, y1, stops):
    g = cairo.LinearGradient(0, y0, 0, y1)
    for t, col, *a in stops:
        g.add_color_stop_rgba(t, *rgb(col, a[0] if a else 1.0))
    return g


def lgrad(x0, y0, x1, y1, stops):
    g = cairo.LinearGradient(x0, y0, x1, y1)
    for t, col, *a in stops:
        g.add_color_stop_rgba(t, *rgb(col, a[0] if a else 1.0))
    return g


def rgrad(cx, cy, r0, fx, fy, r1, stops):
    g = cairo.RadialGradient(fx, fy, r0, cx, cy, r1)
    for t, col, *a in stops:
        g.add_color_stop_rgba(t, *rgb(col, a[0] if a else 1.0))
    return g


def fill_stroke(c, fill, stroke=INK, width=3.0):
    """Fills the current path (colour or pattern) and strokes it with a round outline."""
    if isinstance(fill, int):
        set_col(c, fill)
    else:
        c.set_source(fill)
    if stroke is None:
        c.fill()
        return
    c.fill_preserve()
    set_col(c, stroke)
    c.set_line_width(width)
    c.stroke()


def outline_first(c, path_fn, fill, stroke=INK, width=3.0):
    """Strokes below the fill so the outline stays fully outside thin shapes (bold look)."""
    path_fn()
    set_col(c, stroke)
    c.set_line_width(width * 2)
    c.stroke()
    path_fn()
    if isinstance(fill, int):
        set_col(c, fill)
    else:
        c.set_source(fill)
    c.fill()


def gloss(c, x, y, w, h, alpha=0.55):
    """Soft white highlight ellipse of the toy look, its top edge at y."""
    g = cairo.LinearGradient(0, y, 0, y + h)
    g.add_color_stop_rgba(0, 1, 1, 1, alpha)
    g.add_color_stop_rgba(1, 1, 1, 1, 0.0)
    ellipse(c, x + w / 2, y + h / 2, w / 2, h / 2)
    c.set_source(g)
    c.fill()


def text_path(c, text, face, size, x, y, bold=False, anchor="c"):
    """Adds the outline of a line of text; anchor 'c' centres it on (x, y) by its ink box."""
    c.select_font_face(face, cairo.FONT_SLANT_NORMAL,
                       cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    c.set_font_size(size)
    ext = c.text_extents(text)
    if anchor == "c":
        px = x - ext.x_bearing - ext.width / 2
        py = y - ext.y_bearing - ext.height / 2
    elif anchor == "l":
        px = x - ext.x_bearing
        py = y - ext.y_bearing - ext.height / 2
    else:  # baseline origin
        px, py = x, y
    c.move_to(px, py)
    c.text_path(text)
    return ext


def text_width(c, text, face, size, bold=False):
    c.select_font_face(face, cairo.FONT_SLANT_NORMAL,
                       cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    c.set_font_size(size)
    return c.text_extents(text).x_advance


def label(c, text, face, size, x, y, fill=0xFFFFFF, stroke=INK, width=4.0, anchor="c",
          shadow=True):
    """Sticker-style lettering: a soft drop shadow, a thick round outline, then the fill."""
    if shadow:
        c.save()
        c.translate(0, max(1.5, size * 0.06))
        text_path(c, text, face, size, x, y, anchor=anchor)
        set_col(c, 0x000000, 0.28)
        c.set_line_width(width * 2)
        c.stroke_preserve()
        c.fill()
        c.restore()
    text_path(c, text, face, size, x, y, anchor=anchor)
    if stroke is not None:
        set_col(c, stroke)
        c.set_line_width(width * 2)
        c.stroke_preserve()
    if isinstance(fill, int):
        set_col(c, fill)
    else:
        c.set_source(fill)
    c.fill()


def star_path(c, cx, cy, r_out, r_in, points=5, rot=-math.pi / 2):
    c.new_sub_path()
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rot + i * math.pi / points
        if i == 0:
            c.move_to(cx + r * math.cos(a), cy + r * math.sin(a))
        else:
            c.line_to(cx + r * math.cos(a), cy + r * math.sin(a))
    c.close_path()


def soft_shadow(img, radius=4, offset=(0, 3), alpha=0.35):
    """A blurred dark copy of an image's alpha placed under it (same size)."""
    from PIL import ImageFilter

    a = img.split()[3]
    sh = Image.new("RGBA", img.size, (0, 0, 0, 0))
    blur = a.filter(ImageFilter.GaussianBlur(radius))
    blur = blur.point(lambda v: int(v * alpha))
    sh.putalpha(blur)
    out = Image.new("RGBA", img.size, (0, 0, 0, 0))
    out.alpha_composite(sh, offset if offset[0] >= 0 and offset[1] >= 0 else (0, 0))
    out.alpha_composite(img)
    return out
