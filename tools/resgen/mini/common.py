"""The mini-games' shared files: block palettes, the tinted slab, score digit strips and the
physics outlines of the obstacle arms."""
import colorsys

from PIL import Image, ImageFilter

import art
import draw
from common import save_png, write_plist, write_text

# ---------------------------------------------------------------- palettes

# Top palette: strong flat colours that read on the light mini-game backgrounds, each dark
# enough for white digits. Entry 0 is the "plain look" cell of the colour choice.
TOP = [
    (42, 42, 42), (236, 80, 86), (249, 128, 39), (240, 170, 30), (64, 201, 124),
    (32, 170, 150), (61, 160, 235), (70, 110, 225), (142, 108, 239), (190, 90, 220),
    (252, 100, 150), (120, 130, 150), (225, 95, 60), (90, 180, 80), (40, 140, 200),
    (160, 80, 200), (230, 60, 120), (80, 90, 120), (200, 140, 40), (20, 150, 110),
]


def bottom_palette():
    """Entry 0 is the "random" cell; then 120 hues at three strengths, in hue order."""
    colours = [(128, 128, 128)]
    for i in range(120):
        hue = (i % 40) / 40.0
        sat, val = ((0.75, 0.90), (0.55, 0.80), (0.85, 0.65))[i // 40]
        r, g, b = colorsys.hsv_to_rgb(hue, sat, val)
        colours.append((int(round(r * 255)), int(round(g * 255)), int(round(b * 255))))
    return colours


def palette_xml(colours):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', "<color>"]
    lines += ['    <item r="%d" g="%d" b="%d"/>' % c for c in colours]
    lines.append("</color>")
    return "\n".join(lines) + "\n"


# ---------------------------------------------------------------- slab and digits

def slab():
    """A white 20 x 20 block with 1-pixel rounded corners, cut as a nine-slice and tinted."""
    c = draw.Canvas(20, 20, s=8)
    c.rrect((0, 0, 20, 20), 2, fill=(255, 255, 255, 255))
    return c.done()


# Score digits sit on pale game screens and on darker boards alike: dark slate faces with a
# thin white rim read on both.
DIGIT_FACE = (58, 64, 92)


def score_strip(w, h, cells):
    face = art.digit_strip(w, h, cells, DIGIT_FACE)
    alpha = face.getchannel("A").filter(ImageFilter.MaxFilter(5))
    rim = Image.new("RGBA", face.size, (255, 255, 255, 0))
    rim.putalpha(alpha)
    rim.alpha_composite(face)
    return rim


DIGITS = "0123456789"
# (path, cell width, cell height, cells); num_blue.png already ships with the game's art.
STRIPS = [
    ("img/number/challenge_score_num_1.png", 49, 80, DIGITS),
    ("img/number/challenge_score_num_2.png", 54, 68, DIGITS),
    # From the full stop; the slash cell shows a minus sign.
    ("img/number/challenge_score_num_3.png", 49, 80, ".-" + DIGITS),
]


# ---------------------------------------------------------------- physics outlines

# The jumping ball's turning arm ("flysky/obstacle_three.png") is a cross ARM_SIZE points
# across with bars ARM_THICKNESS thick; its body is the two bars, each a convex polygon, about
# the image centre (the sprite's anchor). Masks and tag are set by the game.
ARM_SIZE = 200
ARM_THICKNESS = 36


def point(x, y):
    return "{%d,%d}" % (x, y)


def box_points(hw, hh):
    return [point(-hw, -hh), point(hw, -hh), point(hw, hh), point(-hw, hh)]


def rotate_shapes():
    half, bar = ARM_SIZE // 2, ARM_THICKNESS // 2
    fixture = {
        "density": 0.1, "restitution": 0.5, "friction": 0.5,
        "tag": 4, "group": 0,
        "category_mask": 2, "collision_mask": 65534, "contact_test_mask": 3,
        "fixture_type": "POLYGON",
        "polygons": [box_points(half, bar), box_points(bar, half)],
    }
    body = {
        "anchorpoint": "{0.5,0.5}",
        "is_dynamic": True,
        "affected_by_gravity": False,
        "allows_rotation": False,
        "linear_damping": 0.0,
        "angular_damping": 0.0,
        "velocity_limit": 0.0,
        "angular_velocity_limit": 0.0,
        "fixtures": [fixture],
    }
    return {"bodies": {"obstacle_three": body}, "metadata": {"format": 1}}


def build():
    write_text("littleGames/config/colorTop.xml", palette_xml(TOP))
    write_text("littleGames/config/colorBottom.xml", palette_xml(bottom_palette()))
    save_png("lunhui_hero.png", slab())
    write_plist("img/physical/rotateShape.plist", rotate_shapes())
    for path, w, h, cells in STRIPS:
        save_png(path, score_strip(w, h, cells))
