"""The ring runner: its three sheets (items, roles, rings), the tutorial sheet, the ring
label's digits, the power counter's digits and the runner's death burst."""
import math

from PIL import Image, ImageFilter

from atlas import write_atlas
from common import save_png, write_plist
from draw import (CYAN, GOLD, GOLD_DARK, GREEN, INK, ORANGE, PINK, RED, VIOLET, WHITE, Canvas, ic_bolt,
                  ic_chevron, ic_star)
import art

# Ring radii by radius step (design pixels); each ring image is the 2r x 2r box of its ring.
RING_RADII = [108.5, 131.5, 148.5, 168.5, 189.0]
RING_BAND = 7          # the ring line's width, drawn just inside the radius
HERO_KINDS = 10
HERO_SIZE = (36, 44)   # the disc's reach is 80 % of the runner's height
HERO_COLOURS = [PINK, CYAN, GOLD, GREEN, VIOLET, ORANGE, RED, (90, 200, 190), (120, 140, 255), (240, 150, 200)]


def cv(w, h, s=4):
    return Canvas(w, h, s)


# ---------------------------------------------------------------- rings and the disc

def ring_image(radius):
    size = int(round(radius * 2))
    c = cv(size, size)
    r = size / 2.0
    c.circle(r, r, r - 0.5, None, WHITE, RING_BAND)
    return c.done()


def solid_disc():
    # White, so that the ring's colour tints it; the disc's scale divides by (width - 2) / 2.
    size = 258
    c = cv(size, size, 2)
    c.circle(size / 2.0, size / 2.0, size / 2.0 - 1, (255, 255, 255, 255))
    return c.done()


# ---------------------------------------------------------------- the runner and what it meets

def hero(colour):
    w, h = HERO_SIZE
    c = cv(w, h)
    dark = tuple(int(v * 0.72) for v in colour)
    # Feet on the bottom edge: the runner's anchor stands on the ring line.
    c.rrect((8, h - 8, 16, h - 1), 3, dark)
    c.rrect((20, h - 8, 28, h - 1), 3, dark)
    c.rrect((3, 6, w - 3, h - 6), 14, colour)
    c.rrect((3, 6, w - 3, 14), 6, dark)
    # Eyes look ahead (to the right); the sprite is mirrored for the other direction.
    c.circle(21, 20, 5.5, WHITE)
    c.circle(30, 20, 4.5, WHITE)
    c.circle(23, 21, 2.6, INK)
    c.circle(31, 21, 2.2, INK)
    c.rrect((18, 29, 30, 32), 1.5, dark)
    return c.done()


def shield():
    # A bubble round the runner; its anchor (0.5, 0.05) stands it on the ring line.
    w, h = 66, 70
    c = cv(w, h)
    c.ellipse((2, 2, w - 2, h - 2), (120, 215, 255, 90), (61, 190, 245, 220), 3)
    c.arc((12, 10, w - 12, h - 16), 200, 250, (255, 255, 255, 200), 4)
    return c.done()


def enemy():
    # A spiked dome standing on the ring line: its base is the sprite's bottom edge.
    w, h = 34, 32
    c = cv(w, h)
    cx, base, r = w / 2.0, h - 2.0, 11.0
    for k in range(7):
        a = math.pi * (k + 0.5) / 7.0
        tip = (cx - math.cos(a) * (r + 9), base - math.sin(a) * (r + 9))
        left = (cx - math.cos(a - 0.22) * (r - 1), base - math.sin(a - 0.22) * (r - 1))
        right = (cx - math.cos(a + 0.22) * (r - 1), base - math.sin(a + 0.22) * (r - 1))
        c.poly([left, tip, right], (150, 30, 45))
    c.ellipse((cx - r, base - r, cx + r, base + r), RED)
    c.rect((cx - r - 1, base, cx + r + 1, h), (0, 0, 0, 0))
    c.rrect((cx - r - 2, base - 2, cx + r + 2, base + 1.5), 1.5, (150, 30, 45))
    c.circle(cx - 4, base - 5, 2.6, WHITE)
    c.circle(cx + 4, base - 5, 2.6, WHITE)
    c.circle(cx - 3.5, base - 4.5, 1.2, INK)
    c.circle(cx + 4.5, base - 4.5, 1.2, INK)
    return c.done()


def gad_pickup():
    s = 34
    c = cv(s, s)
    c.circle(s / 2, s / 2, s / 2 - 1, (61, 190, 245, 255))
    c.poly([(s / 2, 6), (s - 8, 10), (s - 9, 20), (s / 2, s - 5), (9, 20), (8, 10)], WHITE)
    c.poly([(s / 2, 10), (s - 12, 13), (s - 13, 20), (s / 2, s - 10)], (61, 190, 245, 255))
    return c.done()


def power_pickup(s=34):
    c = cv(s, s)
    c.circle(s / 2, s / 2, s / 2 - 1, GOLD_DARK)
    c.circle(s / 2, s / 2, s / 2 - 3, GOLD)
    ic_bolt(c, s * 0.15, s * 0.12, s * 0.72, WHITE)
    return c.done()


def star(s=30):
    c = cv(s, s)
    ic_star(c, 0, 0, s, GOLD)
    ic_star(c, s * 0.25, s * 0.28, s * 0.5, (255, 224, 130))
    return c.done()


def tap_hint():
    w, h = 150, 150
    c = cv(w, h)
    for k, a in enumerate((200, 140, 80)):
        c.circle(w / 2, 52, 20 + k * 14, None, (61, 190, 245, a), 4)
    # A finger pointing at the ring of waves.
    c.rrect((w / 2 - 12, 52, w / 2 + 12, 118), 12, (255, 214, 180))
    c.rrect((w / 2 - 26, 92, w / 2 + 26, 146), 18, (255, 214, 180))
    c.rrect((w / 2 - 12, 52, w / 2 + 12, 118), 12, None, (200, 150, 120), 2)
    return c.done()


def black_bar():
    # The nine-slice bar of the counters: caps of 30 x 5 round a 105 x 42 middle.
    w, h = 165, 52
    c = cv(w, h)
    c.rrect((0, 0, w - 1, h - 1), 24, (30, 33, 52, 190))
    return c.done()


def pause_button():
    s = 64
    c = cv(s, s)
    c.circle(s / 2, s / 2, s / 2 - 1, (30, 33, 52, 200))
    c.rrect((20, 18, 28, 46), 3, WHITE)
    c.rrect((36, 18, 44, 46), 3, WHITE)
    return c.done()


def items():
    return {
        "youxijiemian_1.png": enemy(),
        "youxijiemian_2.png": power_pickup(),
        "youxijiemian_2_2.png": power_pickup(40),
        "youxijiemian_3.png": star(40),
        "youxijiemian_3_1.png": star(),
        "youxijiemian_4.png": tap_hint(),
        "youxijiemian_5_2.png": gad_pickup(),
        "youxijiemian_7.png": shield(),
        "youxijiemian_zanting.png": pause_button(),
        "shouye_heitiao.png": black_bar(),
        "circle_solid.png": solid_disc(),
    }


def roles():
    frames = {"goumai_%d_4.png" % (k + 1): hero(HERO_COLOURS[k]) for k in range(HERO_KINDS)}
    frames["hero.png"] = hero(PINK)
    return frames


def circles():
    return {"circle_%d.png" % (i + 1): ring_image(r) for i, r in enumerate(RING_RADII)}


# ---------------------------------------------------------------- the tutorial

def tip(step):
    """One instruction per step, drawn as a picture: a card with the runner, its ring and the
    tap that the step teaches."""
    w, h = 560, 190
    c = cv(w, h, 2)
    c.rrect((0, 0, w - 1, h - 1), 30, (30, 33, 52, 225))
    # The step's number as dots along the bottom.
    for k in range(5):
        col = GOLD if k < step else (90, 94, 120)
        c.circle(w / 2 - 60 + k * 30, h - 22, 7, col)
    cx, cy, r = 150, 82, 52
    c.circle(cx, cy, r, None, WHITE, 5)
    if step >= 2:
        c.circle(cx + 2 * r + 6, cy, r, None, (130, 200, 255), 5)
    inside = step != 3
    img = c.done()
    body = hero(PINK).resize((28, 34), Image.LANCZOS)
    if not inside:
        body = body.transpose(Image.FLIP_TOP_BOTTOM)
        img.alpha_composite(body, (cx - 14, cy + r + 2))
    else:
        img.alpha_composite(body, (cx - 14, cy + r - 36))
    if step == 4:
        img.alpha_composite(power_pickup(28), (cx + 30, cy - 14))
    if step == 5:
        img.alpha_composite(gad_pickup().resize((28, 28), Image.LANCZOS), (cx + 30, cy - 14))
    hint = tap_hint().resize((100, 100), Image.LANCZOS)
    img.alpha_composite(hint, (w - 150, 30))
    c2 = Canvas(w, h, 2)
    ic_chevron(c2, w - 240, 60, 60, WHITE)
    img.alpha_composite(c2.done())
    return img


def close_button():
    s = 120
    c = cv(s, s)
    c.circle(s / 2, s / 2, s / 2 - 2, GREEN)
    c.line([(s * .28, s * .52), (s * .45, s * .70), (s * .74, s * .34)], WHITE, s * .1)
    return c.done()


def back_button():
    s = 72
    c = cv(s, s)
    c.circle(s / 2, s / 2, s / 2 - 2, (30, 33, 52, 200))
    ic_chevron(c, s * 0.18, s * 0.18, s * 0.64, WHITE, left=True)
    return c.done()


def title_badge():
    w, h = 260, 80
    c = cv(w, h)
    c.rrect((0, 0, w - 1, h - 1), 40, (30, 33, 52, 225))
    c.circle(50, h / 2, 24, GOLD)
    c.line([(42, 30), (50, 24), (58, 30), (50, 40), (50, 46)], INK, 6)
    c.circle(50, 56, 3.5, INK)
    for k in range(3):
        c.rrect((96 + k * 52, h / 2 - 8, 132 + k * 52, h / 2 + 8), 8, WHITE)
    return c.done()


def help_sheet():
    frames = {"bangzhu_%d.png" % s: tip(s) for s in range(1, 6)}
    frames["bangzhu_7.png"] = close_button()
    frames["fanhui.png"] = back_button()
    frames["jiaoxue.png"] = title_badge()
    return frames


# ---------------------------------------------------------------- build

def build():
    write_atlas("littleGames/huan/items.plist", "littleGames/huan/items.png", items())
    write_atlas("littleGames/huan/roles.plist", "littleGames/huan/roles.png", roles())
    write_atlas("littleGames/huan/circles.plist", "littleGames/huan/circles.png", circles())
    write_atlas("littleGames/helpLayer.plist", "littleGames/helpLayer.png", help_sheet())
    # The ring's serial label: 32 x 42 cells from the full stop; the power counter: 20 x 33
    # from "0", with ":" after "9".
    save_png("littleGames/number.png", art.digit_strip(32, 42, "./0123456789", WHITE))
    save_png("img/shuzi.png", art.digit_strip(20, 33, "0123456789:", WHITE))
    write_plist("particle/particle_explode.plist",
                art.emitter("dot.png", angle=90.0, angleVariance=180.0, speed=240.0, speedVariance=90.0,
                            duration=0.2, maxParticles=60, particleLifespan=0.8, particleLifespanVariance=0.3,
                            startParticleSize=26.0, startParticleSizeVariance=10.0, finishParticleSize=4.0,
                            startColorAlpha=1.0, startColorRed=0.99, startColorGreen=0.45, startColorBlue=0.63,
                            finishColorRed=1.0, finishColorGreen=0.77, finishColorBlue=0.24,
                            gravityy=-200.0, emissionRate=300.0))
