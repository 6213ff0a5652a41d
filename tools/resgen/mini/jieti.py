"""The stair climber: backdrop, board, step, ball, drop, arrow buttons, score digits and the end sound."""
import wave

import numpy as np
from art import DIGITS, digit_strip
from common import out_path, save_jpg, save_png
from draw import Canvas, GOLD, NIGHT, NIGHT2, WHITE, vgradient
from samples import RATE, notes, render, shape

BOARD = (48, 42, 96)
STEP = (120, 214, 255)
BALL = (255, 120, 150)
DROP = (90, 200, 255)


def backdrop():
    img = vgradient(720, 1280, NIGHT2, NIGHT)
    c = Canvas(720, 1280, 1)
    rng = np.random.RandomState(10)
    for _ in range(60):
        x, y, r = rng.randint(0, 720), rng.randint(0, 1280), rng.randint(1, 4)
        c.circle(x, y, r, (255, 255, 255, int(rng.randint(40, 120))))
    img.alpha_composite(c.done())
    return img


def board():
    # Room for eight columns 72 apart, with the first step 396 below the centre.
    c = Canvas(640, 860, 2)
    c.rrect((0, 0, 639, 859), 36, BOARD + (235,))
    c.rrect((6, 6, 633, 853), 32, None, (255, 255, 255, 40), 3)
    for i in range(8):
        x = 320 - 252 + 72 * i
        c.line([(x, 40), (x, 820)], (255, 255, 255, 14), 2)
    return c.done()


def step():
    c = Canvas(66, 18)
    c.rrect((0, 0, 65.9, 17.9), 8, STEP + (255,))
    c.rrect((0, 0, 65.9, 8), 6, (200, 240, 255, 255))
    return c.done()


def ball():
    c = Canvas(40, 40)
    c.circle(20, 20, 19.5, BALL + (255,))
    c.circle(14, 13, 6, (255, 200, 214, 255))
    return c.done()


def drop():
    c = Canvas(24, 34)
    c.poly([(12, 0), (22, 20), (2, 20)], DROP + (255,))
    c.circle(12, 23, 10.5, DROP + (255,))
    c.circle(9, 24, 3, (220, 245, 255, 255))
    return c.done()


def arrow_button(up):
    c = Canvas(150, 110)
    c.rrect((0, 6, 149, 109), 30, (24, 20, 52, 255))
    c.rrect((0, 0, 149, 100), 30, GOLD + (255,))
    if up:
        c.poly([(75, 18), (108, 60), (88, 60), (88, 84), (62, 84), (62, 60), (42, 60)], WHITE + (255,))
    else:
        # Up and to the left: the move it makes. The right button is this one mirrored.
        c.poly([(38, 22), (92, 22), (78, 38), (112, 72), (96, 88), (62, 54), (46, 70)], WHITE + (255,))
    return c.done()


def game_over_sound():
    pcm = shape(render(notes(0, [(0, .4, 67, 100), (.4, .4, 63, 95), (.8, 1.2, 60, 100), (.8, 1.2, 48, 80)]),
                       2.2), 2.0, 0.7, 0.5)
    with wave.open(out_path("audio/gameover.wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes((np.clip(pcm, -1, 1) * 32767).astype("<i2").tobytes())


def build():
    save_jpg("img/challenge/fun_stair_bg.jpg", backdrop())
    save_png("img/challenge/funstair/board.png", board())
    save_png("img/challenge/funstair/left.png", arrow_button(False))
    save_png("img/challenge/funstair/up.png", arrow_button(True))
    save_png("littleGames/funstair/baseline.png", step())
    save_png("littleGames/funstair/ball.png", ball())
    save_png("littleGames/funstair/drop.png", drop())
    save_png("img/number/challenge_score_num_funstair.png", digit_strip(57, 78, DIGITS, WHITE))
    game_over_sound()
