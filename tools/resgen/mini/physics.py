"""The one-tap physics games: the swing arrow, the tap hint, the two halves of a ring and the five
cars of the road crossing."""
from common import save_png
from draw import Canvas, INK, CYAN, GOLD, GOLD_DARK, GREEN, RED, VIOLET, ORANGE, WHITE

RING_W, RING_H = 240, 500  # rims at 0.207 and 0.793 of the height, the sensor at 0.587 of the width
RIM = 38             # the rims' diameter


def ball_arrow():
    """A chevron pointing to smaller x; the right arrow is the same frame mirrored."""
    c = Canvas(30, 40)
    c.line([(22, 6), (8, 20), (22, 34)], fill=VIOLET + (255,), width=7)
    return c.done()


def guide():
    """The tap hint above the ball: a finger tip in its ripples, with the way the ball goes."""
    c = Canvas(120, 150)
    c.circle(60, 100, 44, outline=CYAN + (90,), width=5)
    c.circle(60, 100, 30, outline=CYAN + (170,), width=6)
    c.circle(60, 100, 17, fill=CYAN + (255,))
    c.circle(60, 100, 7, fill=WHITE + (255,))
    c.line([(42, 30), (60, 12), (78, 30)], fill=VIOLET + (255,), width=8)
    c.line([(42, 48), (60, 30), (78, 48)], fill=VIOLET + (150,), width=8)
    return c.done()


def _ring_half(front):
    """One half of a ring seen from its side: the right arc in front, the left one behind."""
    c = Canvas(RING_W, RING_H)
    cx, cy = RING_W / 2, RING_H / 2
    ry = 0.293 * RING_H  # the rim centre line meets the rims' bodies
    rx = 72
    colour = (GOLD if front else GOLD_DARK) + (255,)
    box = (cx - rx, cy - ry, cx + rx, cy + ry)
    if front:
        c.arc(box, -90, 90, colour, RIM)
        c.arc((box[0] + 6, box[1] + 6, box[2] - 6, box[3] - 6), -80, 80, (255, 230, 150, 255), 6)
    else:
        c.arc(box, 90, 270, colour, RIM)
    return c.done()


CARS = [  # body colour, length, width, roof
    (RED, 130, 62, True),
    (CYAN, 130, 62, True),
    (GOLD, 150, 66, True),
    (GREEN, 118, 56, False),
    (ORANGE, 190, 70, False),
]


def car(kind):
    """A car seen from above, driving toward larger x."""
    colour, length, width, roof = CARS[kind]
    c = Canvas(length, width)
    dark = tuple(max(0, v - 70) for v in colour) + (255,)
    c.rrect((6, 3, 18, 13), 3, fill=INK + (255,))
    c.rrect((6, width - 13, 18, width - 3), 3, fill=INK + (255,))
    c.rrect((length - 30, 3, length - 18, 13), 3, fill=INK + (255,))
    c.rrect((length - 30, width - 13, length - 18, width - 3), 3, fill=INK + (255,))
    c.rrect((2, 7, length - 2, width - 7), 14, fill=colour + (255,), outline=dark, width=3)
    if kind == 4:  # a lorry: cab in front of a box
        c.rrect((8, 9, length - 50, width - 9), 6, fill=(236, 238, 244, 255), outline=dark, width=3)
        c.rrect((length - 34, 14, length - 12, width - 14), 5, fill=(180, 220, 250, 255))
    else:
        c.rrect((length * 0.55, 13, length * 0.72, width - 13), 6, fill=(180, 220, 250, 255))
        if roof:
            c.rrect((length * 0.25, 13, length * 0.52, width - 13), 8, fill=dark)
        c.rrect((length * 0.12, 13, length * 0.2, width - 13), 4, fill=(180, 220, 250, 200))
    c.circle(length - 6, 13, 4, fill=(255, 250, 200, 255))
    c.circle(length - 6, width - 13, 4, fill=(255, 250, 200, 255))
    return c.done()


def build():
    # The ball, its shadow and the bar are the jumping ball's, shared with these games.
    save_png("flysky/ball_arrow.png", ball_arrow())
    save_png("img/challenge/circle/guide.png", guide())
    save_png("img/challenge/circle/obstacle_front.png", _ring_half(True))
    save_png("img/challenge/circle/obstacle_bg.png", _ring_half(False))
    for kind in range(len(CARS)):
        save_png("img/challenge/crossing/car%d.png" % kind, car(kind))
