"""The mini-games' shared files: block palettes, the tinted slab, score digit strips and the
physics outlines of the obstacle arms."""
import colorsys

from PIL import Image

import art
import draw
from common import save_png, write_text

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


DIGITS = "0123456789"
# (path, cell width, cell height, cells); num_blue.png already ships with the game's art.
STRIPS = [
    ("img/number/challenge_score_num_1.png", 49, 80, DIGITS),
    ("img/number/challenge_score_num_2.png", 54, 68, DIGITS),
    # From the full stop; the slash cell shows a minus sign.
    ("img/number/challenge_score_num_3.png", 49, 80, ".-" + DIGITS),
]


def build():
    write_text("littleGames/config/colorTop.xml", palette_xml(TOP))
    write_text("littleGames/config/colorBottom.xml", palette_xml(bottom_palette()))
    save_png("lunhui_hero.png", slab())
    for path, w, h, cells in STRIPS:
        save_png(path, art.digit_strip(w, h, cells, draw.WHITE))
