"""The pin shooter: its sheet (disc, pin head and shaft, pin digits, timer bar) and score digits."""
from PIL import Image

from art import DIGITS, digit_strip
from atlas import write_atlas
from common import save_png
from draw import Canvas, WHITE

SKY = (31, 191, 255)


def disc():
    # White, so that the scene's tint gives it its colour; a soft inner ring gives it depth.
    c = Canvas(200, 200)
    c.circle(100, 100, 99, WHITE + (255,))
    c.circle(100, 100, 82, None, (225, 232, 240, 255), 3)
    return c.done()


def head():
    # 32 wide: at the tall layout's scale the queued heads sit just clear of each other.
    c = Canvas(32, 32)
    c.circle(16, 16, 15.5, WHITE + (255,))
    return c.done()


def shaft():
    c = Canvas(6, 30)
    c.rrect((0, 0, 5.9, 29.9), 2.5, WHITE + (255,))
    return c.done()


def bar(w, h, col):
    c = Canvas(w, h)
    c.rrect((0, 0, w - 0.1, h - 0.1), h / 2, col)
    return c.done()


def build():
    write_atlas("littleGames/dian.plist", "littleGames/dian.png", {
        "chazheng_2.png": disc(),
        "chazheng_3.png": head(),
        "chazheng_4.png": shaft(),
        "chazheng_7.png": digit_strip(17, 25, DIGITS, WHITE),
        "tiao_1.png": bar(500, 24, SKY + (255,)),
        "tiao_2.png": bar(500, 24, (222, 228, 236, 255)),
    })
    save_png("img/number/challenge_pinit_score.png", digit_strip(46, 64, DIGITS, WHITE))
