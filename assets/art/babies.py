"""The 26 baby pictures: one baby boy (blue) or girl (pink, with a bow) per pose or prop."""
import math

from .draw import (INK, canvas, circle, darker, ellipse, label, lighter, rgrad, rrect, set_col,
                   text_path, to_image, vgrad, DISPLAY_FACE)

SKIN, SKIN_SHADE, CHEEK = 0xFFD8B8, 0xF0B48E, 0xFF8E9E
LW = 3.0

GENDER = {
    "BB": {"cloth": 0x3D8BFF, "hair": 0x9A6330, "bow": None},
    "BG": {"cloth": 0xFF6FB5, "hair": 0xB8742E, "bow": 0xFF2F8E},
}


def _fill(c, col, lw=LW):
    if isinstance(col, int):
        set_col(c, col)
    else:
        c.set_source(col)
    c.fill_preserve()
    set_col(c, INK)
    c.set_line_width(lw)
    c.stroke()


def limb(c, x0, y0, x1, y1, w, col, cx=None, cy=None):
    """A thick rounded arm or leg: a dark stroke under a coloured one."""
    for width, colour in ((w + LW * 2, INK), (w, col)):
        c.move_to(x0, y0)
        if cx is None:
            c.line_to(x1, y1)
        else:
            c.curve_to(cx, cy, cx, cy, x1, y1)
        set_col(c, colour)
        c.set_line_width(width)
        c.stroke()


def hand(c, x, y, r=7.5):
    circle(c, x, y, r)
    _fill(c, SKIN)


def foot(c, x, y, rx=9, ry=7, a=0.0, col=SKIN):
    ellipse(c, x, y, rx, ry, a)
    _fill(c, col)


def cloth_grad(col, y0, y1):
    return vgrad(y0, y1, [(0, lighter(col, 0.25)), (0.6, col), (1, darker(col, 0.15))])


def bow(c, x, y, col, s=1.0):
    for sgn in (-1, 1):
        c.move_to(x, y)
        c.curve_to(x + sgn * 14 * s, y - 13 * s, x + sgn * 17 * s, y + 9 * s, x, y)
        c.close_path()
        _fill(c, col, 2.6)
        c.move_to(x + sgn * 4 * s, y - 1 * s)
        c.line_to(x + sgn * 9 * s, y - 3 * s)
        set_col(c, lighter(col, 0.55))
        c.set_line_width(2)
        c.stroke()
    circle(c, x, y, 4.2 * s)
    _fill(c, darker(col, 0.1), 2.4)


def head(c, x, y, r, g, face="smile", turn=0.0):
    """turn shifts the face sideways (-1 left .. 1 right) for three-quarter views."""
    info = GENDER[g]
    # ears
    for sgn in (-1, 1):
        ex = x + sgn * r * 0.95 - turn * r * 0.25
        if face != "back" and abs(turn) > 0.4 and sgn * turn > 0:
            continue
        circle(c, ex, y + r * 0.08, r * 0.22)
        _fill(c, SKIN)
        circle(c, ex, y + r * 0.08, r * 0.1)
        set_col(c, SKIN_SHADE)
        c.fill()
    circle(c, x, y, r)
    _fill(c, rgrad(x, y, 0, x - r * 0.3, y - r * 0.35, r * 1.1,
                   [(0, lighter(SKIN, 0.4)), (0.6, SKIN), (1, SKIN_SHADE)]))
    hair = info["hair"]
    if face == "back":
        # the back of the head is mostly hair
        c.save()
        circle(c, x, y, r - LW / 2)
        c.clip()
        ellipse(c, x, y - r * 0.1, r * 1.05, r * 0.95)
        set_col(c, hair)
        c.fill()
        for i in range(5):
            a = -2.5 + i * 0.55
            c.move_to(x, y - r * 0.2)
            c.curve_to(x + math.cos(a) * r * 0.4, y - r * 0.2 + math.sin(a) * r * 0.4,
                       x + math.cos(a + 0.6) * r * 0.7, y + math.sin(a + 0.6) * r * 0.7,
                       x + math.cos(a + 0.9) * r * 0.95, y + math.sin(a + 0.9) * r * 0.9)
            set_col(c, darker(hair, 0.25))
            c.set_line_width(2)
            c.stroke()
        c.restore()
        circle(c, x, y, r)
        set_col(c, INK)
        c.set_line_width(LW)
        c.stroke()
    else:
        # a curl of hair on top
        c.move_to(x - r * 0.15 + turn * r * 0.2, y - r * 0.98)
        c.curve_to(x - r * 0.1, y - r * 1.45, x + r * 0.5, y - r * 1.25, x + r * 0.3, y - r * 0.95)
        c.curve_to(x + r * 0.15, y - r * 0.78, x - r * 0.05, y - r * 0.95, x + r * 0.08,
                   y - r * 1.08)
        set_col(c, INK)
        c.set_line_width(5.5)
        c.stroke_preserve()
        set_col(c, hair)
        c.set_line_width(3)
        c.stroke()
        fx = x + turn * r * 0.35
        cheek_a = 0.55
        for sgn in (-1, 1):
            ellipse(c, fx + sgn * r * 0.56, y + r * 0.32, r * 0.17, r * 0.11)
            set_col(c, CHEEK, cheek_a)
            c.fill()
        ex = r * 0.34
        ey = y + r * 0.02
        if face in ("smile", "open", "bottle", "pick", "munch"):
            for sgn in (-1, 1):
                look = -r * 0.06 if face == "pick" else 0
                ellipse(c, fx + sgn * ex, ey + look, r * 0.1, r * 0.13)
                set_col(c, 0x2A1A33)
                c.fill()
                circle(c, fx + sgn * ex + r * 0.035, ey + look - r * 0.05, r * 0.04)
                c.set_source_rgba(1, 1, 1, 1)
                c.fill()
        elif face in ("sleep", "cry"):
            for sgn in (-1, 1):
                c.new_sub_path()
                if face == "sleep":
                    c.arc(fx + sgn * ex, ey - r * 0.02, r * 0.12, 0.15, math.pi - 0.15)
                else:
                    c.arc(fx + sgn * ex, ey + r * 0.1, r * 0.13, math.pi + 0.3, 2 * math.pi - 0.3)
                set_col(c, 0x2A1A33)
                c.set_line_width(2.6)
                c.stroke()
        if face == "cry":
            # eyebrows up in the middle, big open mouth, streaming tears
            for sgn in (-1, 1):
                c.move_to(fx + sgn * r * 0.18, ey - r * 0.22)
                c.line_to(fx + sgn * r * 0.48, ey - r * 0.12)
                set_col(c, 0x2A1A33)
                c.set_line_width(2.2)
                c.stroke()
            ellipse(c, fx, y + r * 0.48, r * 0.2, r * 0.17)
            _fill(c, 0xC0304A, 2.4)
            ellipse(c, fx, y + r * 0.58, r * 0.11, r * 0.06)
            set_col(c, 0xFF8FA0)
            c.fill()
            for sgn in (-1, 1):
                tx = fx + sgn * r * 0.42
                c.move_to(tx, ey + r * 0.18)
                c.curve_to(tx + sgn * r * 0.25, ey + r * 0.45, tx + sgn * r * 0.1, ey + r * 0.75,
                           tx + sgn * r * 0.18, ey + r * 0.8)
                c.set_source_rgba(0.35, 0.72, 1.0, 0.95)
                c.set_line_width(4.2)
                c.stroke()
            for sgn, dx, dy in ((-1, 1.15, 0.2), (1, 1.2, 0.45)):
                tx, ty = fx + sgn * r * dx, y + r * dy
                c.move_to(tx, ty - 7)
                c.curve_to(tx + 5, ty, tx + 4, ty + 5, tx, ty + 5)
                c.curve_to(tx - 4, ty + 5, tx - 5, ty, tx, ty - 7)
                _fill(c, 0x5EC4FF, 2)
        elif face == "open" or face == "munch":
            c.move_to(fx - r * 0.22, y + r * 0.36)
            c.curve_to(fx - r * 0.2, y + r * 0.72, fx + r * 0.2, y + r * 0.72, fx + r * 0.22,
                       y + r * 0.36)
            c.close_path()
            _fill(c, 0xC0304A, 2.4)
            ellipse(c, fx, y + r * 0.56, r * 0.1, r * 0.05)
            set_col(c, 0xFF8FA0)
            c.fill()
        elif face == "sleep":
            ellipse(c, fx, y + r * 0.45, r * 0.07, r * 0.06)
            set_col(c, 0xC0304A)
            c.fill()
        elif face == "pick":
            ellipse(c, fx + r * 0.1, y + r * 0.5, r * 0.1, r * 0.08)
            _fill(c, 0xC0304A, 2)
        elif face == "smile":
            c.new_sub_path()
            c.arc(fx, y + r * 0.3, r * 0.22, 0.35, math.pi - 0.35)
            set_col(c, 0x2A1A33)
            c.set_line_width(2.6)
            c.stroke()
        # nose
        if face != "bottle":
            ellipse(c, fx, y + r * 0.22, r * 0.06, r * 0.045)
            set_col(c, SKIN_SHADE)
            c.fill()
    if info["bow"] is not None:
        bx = x + r * 0.55 - (turn * r * 0.3 if face != "back" else 0)
        bow(c, bx, y - r * 0.8, info["bow"], r / 22.0)


def onesie(c, x, top, w, h, col):
    """Rounded pear-shaped body in the clothes colour, with a collar and two snap buttons."""
    c.new_sub_path()
    c.move_to(x - w * 0.32, top)
    c.curve_to(x - w * 0.6, top + h * 0.3, x - w * 0.55, top + h, x, top + h)
    c.curve_to(x + w * 0.55, top + h, x + w * 0.6, top + h * 0.3, x + w * 0.32, top)
    c.close_path()
    _fill(c, cloth_grad(col, top, top + h))
    for i in range(2):
        circle(c, x, top + h * (0.35 + i * 0.25), 2.4)
        set_col(c, lighter(col, 0.7))
        c.fill()


def new():
    return canvas(140, 140)


# --- poses --------------------------------------------------------------------------------------

def sitting(c, g, hands, face="smile", legs=True, head_pos=(70, 46), r=28):
    col = GENDER[g]["cloth"]
    if legs:
        limb(c, 56, 104, 40, 122, 17, col)
        limb(c, 84, 104, 100, 122, 17, col)
        foot(c, 35, 126, 10, 7.5, -0.4)
        foot(c, 105, 126, 10, 7.5, 0.4)
    for (hx, hy) in hands:
        sx = 52 if hx < 70 else 88
        limb(c, sx, 82, hx, hy, 13, col)
    onesie(c, 70, 70, 60, 52, col)
    for (hx, hy) in hands:
        hand(c, hx, hy)
    head(c, head_pos[0], head_pos[1], r, g, face)


def pose_sit(c, g):
    sitting(c, g, [(34, 100), (106, 100)])


def pose_stand(c, g):
    col = GENDER[g]["cloth"]
    limb(c, 60, 100, 58, 126, 16, col)
    limb(c, 80, 100, 82, 126, 16, col)
    foot(c, 54, 130, 11, 6.5)
    foot(c, 86, 130, 11, 6.5)
    limb(c, 55, 72, 30, 52, 12, col)
    limb(c, 85, 72, 110, 52, 12, col)
    onesie(c, 70, 64, 50, 46, col)
    hand(c, 29, 50)
    hand(c, 111, 50)
    head(c, 70, 38, 26, g, "open")


def pose_cry(c, g):
    sitting(c, g, [(36, 72), (104, 72)], face="cry")


def pose_back(c, g):
    col = GENDER[g]["cloth"]
    foot(c, 38, 124, 10, 7, 0.4)
    foot(c, 102, 124, 10, 7, -0.4)
    limb(c, 52, 82, 38, 108, 13, col)
    limb(c, 88, 82, 102, 108, 13, col)
    onesie(c, 70, 70, 62, 54, col)
    # seat seam and back snaps
    c.move_to(52, 112)
    c.curve_to(62, 118, 78, 118, 88, 112)
    set_col(c, darker(col, 0.3))
    c.set_line_width(2.2)
    c.stroke()
    hand(c, 38, 110)
    hand(c, 102, 110)
    head(c, 70, 46, 28, g, "back")


def pose_crawl(c, g):
    col = GENDER[g]["cloth"]
    # far limbs first, a shade darker
    far = darker(col, 0.18)
    limb(c, 48, 92, 34, 116, 15, far)
    limb(c, 34, 116, 14, 116, 13, far)
    limb(c, 88, 90, 96, 118, 12, far)
    hand(c, 98, 121)
    ellipse(c, 62, 88, 36, 21, -0.1)
    _fill(c, cloth_grad(col, 66, 110))
    limb(c, 56, 96, 48, 120, 15, col)
    limb(c, 48, 120, 24, 122, 13, col)
    foot(c, 18, 121, 8, 6.5)
    limb(c, 78, 94, 82, 122, 12, col)
    hand(c, 84, 125)
    head(c, 104, 62, 26, g, "open", turn=0.6)


def pose_lay(c, g):
    col = GENDER[g]["cloth"]
    # the mat the baby lies on
    rrect(c, 6, 104, 128, 18, 9)
    _fill(c, vgrad(104, 122, [(0, 0xFFF1A8), (1, 0xF7D36A)]))
    for i in range(6):
        circle(c, 18 + i * 21, 113, 3)
        set_col(c, 0xFFB84D)
        c.fill()
    limb(c, 96, 92, 112, 58, 15, col)
    limb(c, 104, 96, 126, 70, 15, col)
    foot(c, 112, 52, 8, 10, 0.3)
    foot(c, 128, 64, 8, 10, 0.6)
    limb(c, 64, 90, 62, 58, 12, col)
    ellipse(c, 80, 94, 34, 16)
    _fill(c, cloth_grad(col, 78, 110))
    hand(c, 62, 55)
    head(c, 36, 84, 26, g, "open")


def pose_sleep(c, g):
    col = GENDER[g]["cloth"]
    rrect(c, 8, 78, 56, 30, 14)
    _fill(c, vgrad(78, 108, [(0, 0xFFFFFF), (1, 0xDCE6F5)]))
    head(c, 40, 76, 26, g, "sleep")
    # blanket over the body
    c.new_sub_path()
    c.move_to(52, 96)
    c.curve_to(60, 70, 120, 68, 132, 92)
    c.curve_to(134, 110, 130, 124, 120, 126)
    c.line_to(58, 126)
    c.curve_to(50, 122, 48, 108, 52, 96)
    c.close_path()
    _fill(c, cloth_grad(lighter(col, 0.15), 70, 126))
    for (sx, sy) in ((74, 92), (96, 86), (116, 98), (86, 110), (108, 116), (66, 114)):
        circle(c, sx, sy, 4)
        set_col(c, 0xFFFFFF, 0.85)
        c.fill()
    for i, (zx, zy, zs) in enumerate(((84, 50, 20), (102, 34, 26), (124, 16, 30))):
        label(c, "z", DISPLAY_FACE, zs, zx, zy, fill=0x8FB8FF if g == "BB" else 0xD9A0FF,
              stroke=INK, width=2.2, shadow=False)


def pose_bath(c, g):
    tub = 0x4FB2FF if g == "BB" else 0xFF8CC6
    hand(c, 28, 62)
    hand(c, 112, 62)
    limb(c, 44, 92, 30, 66, 12, SKIN)
    limb(c, 96, 92, 110, 66, 12, SKIN)
    hand(c, 28, 62)
    hand(c, 112, 62)
    ellipse(c, 70, 96, 26, 16)
    _fill(c, SKIN)
    head(c, 70, 58, 26, g, "open")
    # foam
    for (fx, fy, fr) in ((26, 96, 10), (42, 92, 12), (60, 96, 11), (80, 94, 12), (98, 92, 11),
                         (114, 96, 10)):
        circle(c, fx, fy, fr)
        _fill(c, rgrad(fx, fy, 0, fx - 3, fy - 4, fr, [(0, 0xFFFFFF), (1, 0xDDEEFF)]), 2.2)
    # tub
    c.new_sub_path()
    c.move_to(10, 100)
    c.line_to(130, 100)
    c.curve_to(130, 124, 118, 132, 100, 132)
    c.line_to(40, 132)
    c.curve_to(22, 132, 10, 124, 10, 100)
    c.close_path()
    _fill(c, vgrad(100, 132, [(0, lighter(tub, 0.3)), (1, darker(tub, 0.1))]))
    rrect(c, 6, 96, 128, 9, 4.5)
    _fill(c, lighter(tub, 0.55))
    for x in (32, 108):
        rrect(c, x - 5, 130, 10, 7, 3)
        _fill(c, darker(tub, 0.2), 2.2)
    # rubber duck on the rim
    ellipse(c, 116, 88, 11, 8)
    _fill(c, 0xFFD21F, 2.4)
    circle(c, 121, 77, 6.5)
    _fill(c, 0xFFD21F, 2.4)
    c.move_to(126, 76)
    c.line_to(133, 78)
    c.line_to(126, 80)
    c.close_path()
    _fill(c, 0xFF8A1F, 1.8)
    circle(c, 122.5, 75.5, 1.4)
    set_col(c, INK)
    c.fill()


def block(c, x, y, s, col, letter):
    rrect(c, x, y, s, s, 4)
    _fill(c, vgrad(y, y + s, [(0, lighter(col, 0.25)), (1, darker(col, 0.1))]))
    label(c, letter, DISPLAY_FACE, s * 0.72, x + s / 2, y + s / 2 + 1, fill=0xFFFFFF, stroke=INK,
          width=1.6, shadow=False)


def pose_blocks(c, g):
    sitting(c, g, [(34, 100), (84, 96)], head_pos=(56, 46), r=27)
    block(c, 92, 104, 28, 0xFF4A3D, "A")
    block(c, 108, 76, 26, 0xFFC21A, "B")
    block(c, 86, 50, 24, 0x2FBF4A, "C")


def pose_bottle(c, g):
    col = GENDER[g]["cloth"]
    sitting(c, g, [(46, 84), (94, 70)], face="bottle")
    # bottle tilted into the mouth, held by the right hand
    c.save()
    c.translate(90, 68)
    c.rotate(-0.75)
    rrect(c, -4, -9, 36, 18, 7)
    _fill(c, vgrad(-9, 9, [(0, 0xFFFFFF), (1, 0xE6EEF5)]))
    rrect(c, 12, -9, 20, 18, 6)
    set_col(c, 0xFFFFFF)
    c.fill()
    for i in range(3):
        c.move_to(4 + i * 8, -9)
        c.line_to(4 + i * 8, -4)
        set_col(c, 0x9FB3C8)
        c.set_line_width(1.6)
        c.stroke()
    rrect(c, -12, -10, 10, 20, 3)
    _fill(c, col, 2.4)
    c.move_to(-12, -5)
    c.curve_to(-24, -6, -24, 6, -12, 5)
    c.close_path()
    _fill(c, 0xFFC98A, 2.4)
    c.restore()
    hand(c, 94, 70)
    hand(c, 106, 58, 7)


def pose_bunny(c, g):
    col = GENDER[g]["cloth"]
    sitting(c, g, [(44, 100), (96, 100)])
    bun, inner = 0xF4F1F6, 0xFFB3C8
    cx, cy = 70, 100
    for sgn in (-1, 1):
        ellipse(c, cx + sgn * 8, cy - 30, 6.5, 17, sgn * 0.2)
        _fill(c, bun, 2.6)
        ellipse(c, cx + sgn * 8, cy - 30, 3, 12, sgn * 0.2)
        set_col(c, inner)
        c.fill()
    ellipse(c, cx, cy + 12, 18, 16)
    _fill(c, bun, 2.6)
    circle(c, cx, cy - 6, 14)
    _fill(c, rgrad(cx, cy - 6, 0, cx - 4, cy - 10, 15, [(0, 0xFFFFFF), (1, 0xDCD6E2)]), 2.6)
    for sgn in (-1, 1):
        circle(c, cx + sgn * 5, cy - 8, 2.2)
        set_col(c, INK)
        c.fill()
    ellipse(c, cx, cy - 3, 2.8, 2)
    set_col(c, 0xFF6F9C)
    c.fill()
    hand(c, 50, 104)
    hand(c, 90, 104)


def pose_cookie(c, g):
    sitting(c, g, [(40, 96), (100, 96)], face="munch")
    x, y, r = 70, 104, 19
    # a bite taken out of it: clip the cookie by the bite's circle
    c.save()
    c.rectangle(0, 0, 140, 140)
    circle(c, x + r * 0.85, y - r * 0.75, 7)
    c.set_fill_rule(1)  # EVEN_ODD
    c.clip()
    c.set_fill_rule(0)
    circle(c, x, y, r)
    _fill(c, rgrad(x, y, 0, x - 4, y - 6, r, [(0, 0xF2C37A), (1, 0xD89444)]))
    for (dx, dy) in ((-8, -6), (6, -9), (9, 4), (-4, 7), (-10, 4), (2, -1)):
        ellipse(c, x + dx, y + dy, 3, 2.4, dx * 0.1)
        set_col(c, 0x6B3A1E)
        c.fill()
    c.restore()
    for (cx, cy) in ((44, 124), (96, 126), (84, 130)):
        circle(c, cx, cy, 2.2)
        set_col(c, 0xD89444)
        c.fill()
    hand(c, 52, 102)
    hand(c, 88, 102)


def pose_nosepick(c, g):
    col = GENDER[g]["cloth"]
    sitting(c, g, [(34, 100)], face="pick")
    limb(c, 88, 82, 86, 74, 13, col)
    limb(c, 86, 74, 74, 60, 9, SKIN)
    hand(c, 80, 66, 7)
    c.move_to(76, 62)
    c.line_to(71, 55)
    set_col(c, INK)
    c.set_line_width(7.5)
    c.stroke()
    c.move_to(76, 62)
    c.line_to(71, 55)
    set_col(c, SKIN)
    c.set_line_width(4)
    c.stroke()


POSES = {
    "Back": pose_back, "Bath": pose_bath, "Blocks": pose_blocks, "Bottle": pose_bottle,
    "Bunny": pose_bunny, "Cookie": pose_cookie, "Crawl": pose_crawl, "Cry": pose_cry,
    "Lay": pose_lay, "NosePick": pose_nosepick, "Sit": pose_sit, "Sleep": pose_sleep,
    "Stand": pose_stand,
}


def baby(g, pose):
    s, c = new()
    POSES[pose](c, g)
    return to_image(s)


def pictures():
    return {"%s-%s" % (g, p): baby(g, p) for g in ("BB", "BG") for p in POSES}
