"""The block-placing puzzle: its sheet (squares, praise words, burst, guide), board, score
digits, warning and sounds."""
import math

from PIL import Image

import art
import draw
import samples
from atlas import write_atlas
from common import save_png
from draw import Canvas, GOLD, INK, WHITE

PITCH = 65
SQUARE = 62          # px; centred on col * 65 + 31, leaving 3 px between squares
BOARD = 647          # px; ten squares and nine gaps
BOARD_INK = (58, 45, 107)

# The nine square colours, numbered as the pieces name them.
CELL_COLOURS = [
    (252, 115, 161), (249, 128, 39), (255, 196, 60), (64, 201, 124), (61, 190, 245),
    (105, 132, 245), (142, 108, 239), (236, 80, 86), (32, 178, 170),
]


def square(colour):
    c = Canvas(SQUARE, SQUARE)
    c.rrect((0, 0, SQUARE - 1, SQUARE - 1), 10, colour)
    lip = tuple(int(v * 0.8) for v in colour)
    c.rrect((0, SQUARE - 12, SQUARE - 1, SQUARE - 1), 8, lip)
    c.rect((0, SQUARE - 20, SQUARE - 1, SQUARE - 9), colour)
    # A soft highlight in the top-left corner.
    c.rrect((7, 7, 25, 15), 4, (255, 255, 255, 90))
    return c.done()


def board(light):
    c = Canvas(BOARD, BOARD, 2)
    c.rrect((0, 0, BOARD - 1, BOARD - 1), 18, BOARD_INK)
    slot = (92, 76, 150) if light else (78, 64, 132)
    for row in range(10):
        for col in range(10):
            x = col * PITCH
            top = BOARD - 62 - row * PITCH - 1
            c.rrect((x + 1, top + 1, x + SQUARE - 1, top + SQUARE - 1), 8, slot)
    return c.done()


def praise(text, colour):
    word = draw.text_image(text, 96, colour, stroke=7, stroke_color=INK)
    # At its full swell (1.3) the longest word still fits on the board.
    return draw.fit(word, 460, 120)


def burst(frame):
    """Frame 1 to 8 of a ring of sparks that opens and fades behind a praise word."""
    w, h = 420, 240
    c = Canvas(w, h)
    t = (frame - 1) / 7.0
    alpha = int(255 * (1 - t) ** 0.8)
    reach = 40 + 160 * t
    for i in range(14):
        a = i * 2 * math.pi / 14 + 0.2
        r = reach * (0.85 + 0.15 * ((i * 7) % 3))
        x = w / 2 + math.cos(a) * r
        y = h / 2 + math.sin(a) * r * 0.55
        s = 14 * (1 - 0.6 * t) + 3
        col = GOLD if i % 2 == 0 else (252, 115, 161)
        draw.ic_star(c, x - s, y - s, 2 * s, col + (alpha,))
    return c.done()


def guide(frame):
    """Frame 1 to 8 of a turning arrow round a small piece: the rotate hint."""
    s = 180
    c = Canvas(s, s)
    turn = (frame - 1) * 45
    c.rrect((66, 66, 114, 114), 8, CELL_COLOURS[4])
    start = -90 + turn
    c.arc((24, 24, s - 24, s - 24), start, start + 270, WHITE, 10)
    end = math.radians(start + 270)
    cx, cy, r = s / 2, s / 2, s / 2 - 24
    tip = (cx + math.cos(end) * r, cy + math.sin(end) * r)
    tangent = end + math.pi / 2
    back = (math.cos(tangent), math.sin(tangent))
    normal = (math.cos(end), math.sin(end))
    pts = [(tip[0] + back[0] * 20, tip[1] + back[1] * 20),
           (tip[0] + normal[0] * 16, tip[1] + normal[1] * 16),
           (tip[0] - normal[0] * 16, tip[1] - normal[1] * 16)]
    c.poly(pts, WHITE)
    return c.done()


def warning():
    """Some dealt pieces fit nowhere: a red glow at the screen's edges and a warning sign."""
    w, h = 720, 1280
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    px = img.load()
    for y in range(h):
        for x in range(w):
            edge = min(x, y, w - 1 - x, h - 1 - y)
            if edge < 90:
                px[x, y] = (236, 80, 86, int(150 * (1 - edge / 90.0) ** 2))
    c = Canvas(300, 270)
    c.poly([(150, 8), (292, 262), (8, 262)], (236, 80, 86))
    c.poly([(150, 40), (262, 242), (38, 242)], (255, 196, 60))
    c.rrect((136, 95, 164, 185), 10, INK)
    c.circle(150, 215, 15, INK)
    sign = c.done()
    img.alpha_composite(sign, ((w - sign.width) // 2, (h - sign.height) // 2))
    return img


def sheet():
    frames = {}
    for i, colour in enumerate(CELL_COLOURS, start=1):
        frames["blockten/cells/cell_%02d.png" % i] = square(colour)
    for name, text, colour in (("good", "Good!", (64, 201, 124)), ("great", "Great!", (61, 190, 245)),
                               ("amazing", "Amazing!", (252, 115, 161)),
                               ("unbelievable", "Unbelievable!", GOLD)):
        frames["blockten/rewards/reward_%s.png" % name] = praise(text, colour)
    for i in range(1, 9):
        frames["reward_play_%d.png" % i] = burst(i)
        frames["rotate_guide_%d.png" % i] = guide(i)
    write_atlas("blockten/blockten.plist", "blockten/blockten.png", frames)


def sounds():
    def sound(rel, program, notes, seconds, peak=0.75, fade=0.2, length=None):
        pcm = samples.render(samples.notes(program, notes), seconds)
        samples.encode(rel, samples.shape(pcm, length or seconds, peak, fade))

    # A refused drop: a dull wood knock.
    sound("audio/blockten/put1.mp3", 115, [(0, .2, 60, 110)], 0.5, 0.7, 0.2, 0.35)
    # A new tray slides in: three quick rising notes on the celesta.
    sound("audio/blockten/appear.mp3", 8, [(0, .15, 79, 100), (.06, .15, 84, 100), (.12, .3, 88, 105)], 0.8,
          0.65, 0.25, 0.6)
    # Lines cleared: a bright glockenspiel run.
    sound("audio/blockten/erase.mp3", 9, [(0, .2, 84, 110), (.05, .2, 88, 110), (.1, .2, 91, 110),
                                          (.15, .4, 96, 115)], 1.0, 0.8, 0.3, 0.8)
    # Pieces that fit nowhere: two low warning tones.
    sound("audio/blockten/warn.mp3", 80, [(0, .18, 64, 100), (.22, .25, 60, 100)], 0.7, 0.6, 0.15, 0.55)
    # The praise voices: sung chords, bigger for every line more.
    chords = {
        "good": [(0, .6, 72, 105), (0, .6, 76, 95)],
        "great": [(0, .3, 72, 105), (.18, .7, 76, 105), (.18, .7, 79, 95)],
        "amazing": [(0, .25, 72, 105), (.15, .25, 76, 105), (.3, .8, 79, 110), (.3, .8, 84, 100)],
        "unbelievable": [(0, .2, 72, 105), (.12, .2, 76, 105), (.24, .2, 79, 110), (.36, 1.0, 84, 115),
                         (.36, 1.0, 88, 105), (.36, 1.0, 91, 100)],
    }
    for name, notes in chords.items():
        sound("audio/blockten/%s.mp3" % name, 53, notes, 1.8, 0.8, 0.4, 1.4)


def build():
    sheet()
    save_png("img/play/play_gamebord.png", board(False))
    save_png("img/challenge/blockten/board_right_light.png", board(True))
    save_png("img/bg_warning.png", warning())
    sounds()
