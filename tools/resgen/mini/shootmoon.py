"""Moon shooting: the night backdrop, the moon's faces, the rocket, its launch flash, the launch
line, the gain digits, and the songs, laugh and hit sounds."""
import math
import random

import numpy as np
from PIL import Image

from common import save_png
from draw import Canvas, INK, WHITE, vgradient
from samples import RATE, encode, notes, render, shape

MOON = 200  # the width sets the points of a hit: up to MOON / 10
MOON_FILL = (255, 236, 160)
MOON_EDGE = (236, 196, 92)


def backdrop():
    img = vgradient(720, 1280, (12, 16, 46), (46, 40, 104))
    c = Canvas(720, 1280, 2)
    c.img.paste(img.resize((1440, 2560)), (0, 0))
    rnd = random.Random(5)
    for _ in range(110):
        x, y, r = rnd.uniform(0, 720), rnd.uniform(0, 1000), rnd.uniform(1.0, 3.0)
        c.circle(x, y, r, (255, 255, 255, rnd.randint(70, 200)))
    # Rooftops under the launch line.
    rnd = random.Random(8)
    x = 0
    while x < 720:
        w = rnd.randint(60, 130)
        top = rnd.randint(1060, 1150)
        c.rect((x, top, x + w, 1280), (24, 22, 54, 255))
        for wy in range(top + 18, 1260, 34):
            for wx in range(x + 12, x + w - 14, 26):
                if rnd.random() < 0.35:
                    c.rect((wx, wy, wx + 10, wy + 14), (255, 214, 120, 200))
        x += w
    return c.done()


def moon_face(mood, kind, frame):
    """kind 0-2 changes the face a little; frame 1-2 is the two steps of its animation."""
    c = Canvas(MOON, MOON)
    c.circle(100, 100, 97, MOON_FILL, MOON_EDGE, 5)
    for cx, cy, r in ((58, 54, 14), (140, 150, 18), (150, 66, 9), (52, 140, 8)):
        c.circle(cx, cy, r, (240, 214, 130))
    # Cheeks.
    c.ellipse((30, 112, 62, 132), (255, 160, 150, 150))
    c.ellipse((138, 112, 170, 132), (255, 160, 150, 150))
    eye_y = 88 + (3 if frame == 2 else 0)
    if mood == "happy":
        if kind == 1 and frame == 2:  # a wink
            c.line([(56, eye_y), (80, eye_y)], INK, 6)
        else:
            c.arc((54, eye_y - 14, 82, eye_y + 12), 180, 360, INK, 6)
        c.arc((118, eye_y - 14, 146, eye_y + 12), 180, 360, INK, 6)
        open_ = 30 if frame == 1 else 40
        c.ellipse((70, 120 - 4, 130, 120 + open_), INK)
        c.ellipse((84, 128 + open_ // 3, 116, 120 + open_), (236, 96, 110))
        if kind == 2:
            c.rect((70, 112, 130, 122), MOON_FILL)
    else:
        c.circle(68, eye_y, 8, INK)
        c.circle(132, eye_y, 8, INK)
        # Brows raised at the inner ends.
        c.line([(52, eye_y - 14), (80, eye_y - 26 - kind * 2)], INK, 5)
        c.line([(120, eye_y - 26 - kind * 2), (148, eye_y - 14)], INK, 5)
        drop = 4 if frame == 2 else 0
        c.arc((72, 138 + drop, 128, 176 + drop), 200, 340, INK, 6)
        if kind != 1:  # a tear
            ty = 104 + (10 if frame == 2 else 0)
            c.poly([(60, ty), (54, ty + 14), (66, ty + 14)], (120, 190, 255))
            c.circle(60, ty + 15, 6, (120, 190, 255))
    return c.done()


def rocket(frame):
    c = Canvas(44, 110)
    flame = 26 if frame == 1 else 36
    c.poly([(12, 80), (32, 80), (22, 80 + flame)], (255, 150, 40))
    c.poly([(16, 80), (28, 80), (22, 76 + flame * 0.7)], (255, 232, 120))
    c.poly([(6, 62), (14, 44), (14, 80), (6, 84)], (236, 80, 86))
    c.poly([(38, 62), (30, 44), (30, 80), (38, 84)], (236, 80, 86))
    c.rrect((12, 16, 32, 82), 8, (240, 242, 250))
    c.poly([(12, 22), (22, 0), (32, 22)], (236, 80, 86))
    c.circle(22, 40, 6, (61, 190, 245), INK, 2)
    return c.done()


def flash(frame):
    c = Canvas(120, 120)
    r = 16 + frame * 12
    a = 255 - frame * 50
    c.circle(60, 60, r, None, (255, 230, 140, a), 6)
    for k in range(8):
        ang = k * math.pi / 4
        r0, r1 = r * 0.5, r + 8
        c.line([(60 + r0 * math.cos(ang), 60 + r0 * math.sin(ang)),
                (60 + r1 * math.cos(ang), 60 + r1 * math.sin(ang))], (255, 255, 255, a), 4)
    if frame < 3:
        c.circle(60, 60, 14 - frame * 4, (255, 250, 220, 255))
    return c.done()


def launch_line():
    c = Canvas(720, 10)
    for x in range(0, 720, 40):
        c.rrect((x + 6, 2, x + 30, 8), 3, (255, 255, 255, 160))
    return c.done()


def gain_digits():
    # White, so the scene's yellow tint shows.
    strip = Image.new("RGBA", (200, 24), (0, 0, 0, 0))
    from draw import text_image
    for i in range(10):
        g = text_image(str(i), 22, WHITE)
        strip.alpha_composite(g.crop((0, 0, min(20, g.width), min(24, g.height))),
                              (i * 20 + max(0, (20 - g.width) // 2), max(0, (24 - g.height) // 2)))
    return strip


def songs():
    # Two short tunes in the manner of a lullaby and a march, played once per run.
    lullaby = [60, 64, 67, 72, 71, 67, 64, 65, 69, 72, 77, 76, 72, 69, 67, 64, 60, 62, 64, 60]
    spec = [(i * 0.5, 0.5, n, 80) for i, n in enumerate(lullaby)]
    spec += [(i * 2.0, 2.0, n, 55) for i, n in enumerate([48, 53, 48, 55, 48])]
    encode("img/challenge/shoot_moon/songPt1.mp3", shape(render(notes(10, spec), 11.0), 10.5, 0.6, 1.2))
    march = [67, 67, 72, 72, 74, 74, 76, 72, 77, 76, 74, 72, 71, 74, 67, 67, 72, 76, 79, 72]
    spec = [(i * 0.4, 0.35, n, 90) for i, n in enumerate(march)]
    spec += [(i * 0.8, 0.3, n, 60) for i, n in enumerate([48, 55, 48, 55, 53, 48, 55, 43, 48, 55])]
    encode("img/challenge/shoot_moon/songPt2.mp3", shape(render(notes(73, spec), 9.0), 8.6, 0.6, 1.0))


def laugh():
    # "Ha-ha-ha-ha": falling staccato syllables on a voice patch, with a wobble.
    spec = [(i * 0.16, 0.12, n, 120) for i, n in enumerate([76, 74, 72, 70, 67])]
    pcm = render(notes(53, spec), 1.4)
    t = np.arange(len(pcm)) / RATE
    pcm = pcm * (1 + 0.3 * np.sin(2 * np.pi * 9 * t))
    encode("img/challenge/shoot_moon/haha1.mp3", shape(pcm, 1.2, 0.8, 0.3))


def hits():
    # Fourteen bright pops: a woodblock knock over a bell note, each a step higher.
    scale = [72, 74, 76, 79, 81, 84, 86, 88, 91, 93, 96, 98, 100, 103]
    for i, n in enumerate(scale):
        spec = [(0, 0.2, n, 120), (0, 0.2, n + 7, 90)]
        encode("img/challenge/shoot_moon/hit%d.mp3" % (i + 1), shape(render(notes(115, spec) + notes(14, [(0, 0.5, n, 100)], 1), 0.8), 0.6, 0.8, 0.3))


def build():
    save_png("img/challenge/shoot_moom_bg.png", backdrop())
    for mood in ("happy", "sad"):
        for kind in range(3):
            for frame in (1, 2):
                save_png("img/challenge/shoot_moon/%s_%d_%d.png" % (mood, kind, frame), moon_face(mood, kind, frame))
    for frame in (1, 2):
        save_png("img/challenge/shoot_moon/rocket_%d.png" % frame, rocket(frame))
    for frame in range(1, 5):
        save_png("img/challenge/shoot_moon/rocket_point_%d.png" % frame, flash(frame))
    save_png("img/challenge/shoot_moon/line.png", launch_line())
    save_png("img/challenge/shoot_moon/shootnum.png", gain_digits())
    songs()
    laugh()
    hits()
