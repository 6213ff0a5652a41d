"""The number-merging puzzle: its board, tile colours, back button and merge sound."""
import draw
from common import save_png
from draw import Canvas, INK, WHITE
import samples

BOARD = 376          # px; the tile grid inside it is centred at a 90 px pitch
TILE = 84            # px; a tile square, 6 px of gap at the 90 px pitch
PITCH = 90

# Tile colours from 2 to 4096, deep enough everywhere for the white digits to read: cool
# blues and violets for small values, warming through pink and orange to gold, then teal.
TILE_COLOURS = [
    (120, 132, 220), (96, 110, 210), (142, 108, 239), (178, 92, 220),
    (232, 92, 160), (236, 80, 86), (249, 128, 39), (236, 164, 30),
    (214, 140, 20), (52, 176, 110), (36, 156, 200), (30, 33, 52),
]


def board():
    c = Canvas(BOARD, BOARD)
    c.rrect((0, 0, BOARD - 1, BOARD - 1), 26, (58, 45, 107))
    first = BOARD / 2 - 1.5 * PITCH - TILE / 2
    for r in range(4):
        for k in range(4):
            x = first + k * PITCH
            y = first + r * PITCH
            c.rrect((x, y, x + TILE, y + TILE), 14, (84, 70, 140))
    return c.done()


def tile(colour):
    c = Canvas(TILE, TILE)
    c.rrect((0, 0, TILE - 1, TILE - 1), 14, colour)
    # A darker lip at the bottom edge gives the flat square a little body.
    lip = tuple(int(v * 0.82) for v in colour)
    c.rrect((0, TILE - 10, TILE - 1, TILE - 1), 10, lip)
    c.rect((0, TILE - 18, TILE - 1, TILE - 8), colour)
    return c.done()


def back_button():
    s = 88
    c = Canvas(s, s)
    c.circle(s / 2, s / 2, s / 2 - 2, (58, 45, 107))
    draw.ic_chevron(c, s / 2 - 20, s / 2 - 17, 34, WHITE, left=True, w=9)
    return c.done()


def build():
    save_png("merge/bjtwo.png", board())
    for i, colour in enumerate(TILE_COLOURS, start=1):
        save_png("merge/yanse%d.png" % i, tile(colour))
    save_png("merge/tuchumerge.png", back_button())
    # Two tiles become one: a quick rising pair on the marimba.
    samples.encode("audio/merge.mp3", samples.shape(samples.render(samples.notes(12, [(0, .2, 72, 110),
                                                                                    (.06, .3, 79, 115)]), 0.6),
                                                    0.45, 0.75, 0.2))
