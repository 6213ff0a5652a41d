"""Rotating rings: the ball and its shading in a sheet of their own, and the tip text."""
from atlas import write_atlas
from common import save_png
from draw import Canvas, WHITE, text_image

BALL = 96  # six balls at radius 240, scaled 1.2 on the outer ring, leave room for this size


def ball():
    # Near white, so the tint gives the colour; a slightly darker rim rounds it.
    c = Canvas(BALL, BALL)
    c.circle(48, 48, 46, (232, 232, 236))
    c.circle(46, 45, 40, WHITE)
    return c.done()


def shading():
    # Drawn behind the ball and a little lower: a darker, tinted rim that reads as depth.
    c = Canvas(BALL, BALL)
    c.circle(48, 48, 47, (110, 110, 120, 255))
    return c.done()


def build():
    write_atlas("img/challenge/rotation/rotation.plist", "img/challenge/rotation/rotation.png",
                {"rotation/ball.png": ball(), "rotation/ball_shadow.png": shading()})
    save_png("tsn_t_8.png", text_image("Tap the ball of another colour!", 38, WHITE, max_width=440))
