"""The jumping ball: the ball with its shading and the three obstacles."""
from PIL import Image, ImageFilter

import draw
from common import save_png
from mini.common import ARM_SIZE, ARM_THICKNESS

BALL = 56
BALL_COLOUR = (236, 80, 86)
WALL = (70, 78, 110)
BAR = (142, 108, 239)
ARM = (32, 170, 150)


def lighter(colour, amount=0.35):
    return tuple(int(c + (255 - c) * amount) for c in colour)


def ball():
    c = draw.Canvas(BALL, BALL)
    c.circle(BALL / 2, BALL / 2, BALL / 2 - 1, fill=BALL_COLOUR + (255,))
    c.circle(BALL * 0.36, BALL * 0.34, BALL * 0.12, fill=(255, 255, 255, 150))
    return c.done()


def ball_shadow():
    """Drawn over the ball a little below its centre: a soft shade on its lower half."""
    img = Image.new("RGBA", (BALL, BALL), (0, 0, 0, 0))
    c = draw.Canvas(BALL, BALL)
    c.ellipse((BALL * 0.18, BALL * 0.52, BALL * 0.82, BALL * 0.86), fill=(40, 20, 30, 70))
    img.alpha_composite(c.done().filter(ImageFilter.GaussianBlur(3)))
    return img


def wall():
    """Stretched sideways to half the window, so its ends stay short."""
    w, h = 180, 40
    c = draw.Canvas(w, h)
    c.rrect((0, 0, w, h), 8, fill=WALL + (255,))
    c.rrect((4, 5, w - 4, 13), 4, fill=lighter(WALL) + (255,))
    return c.done()


def bar():
    w, h = 300, 26
    c = draw.Canvas(w, h)
    c.rrect((0, 0, w, h), h / 2, fill=BAR + (255,))
    c.circle(w / 2, h / 2, 7, fill=lighter(BAR, 0.6) + (255,))
    return c.done()


def arm():
    """A cross whose two bars are the arm's physics outline."""
    s, t = ARM_SIZE, ARM_THICKNESS
    c = draw.Canvas(s, s)
    c.rrect((0, (s - t) / 2, s, (s + t) / 2), t / 2, fill=ARM + (255,))
    c.rrect(((s - t) / 2, 0, (s + t) / 2, s), t / 2, fill=ARM + (255,))
    c.circle(s / 2, s / 2, t * 0.32, fill=lighter(ARM, 0.6) + (255,))
    return c.done()


def build():
    save_png("flysky/ball.png", ball())
    save_png("flysky/ball_shadow.png", ball_shadow())
    save_png("flysky/obstacle_one.png", wall())
    save_png("flysky/obstacle_two.png", bar())
    save_png("flysky/obstacle_three.png", arm())
