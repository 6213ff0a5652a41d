"""Dodge grid: the 3 x 3 board, the ball, the crystal, the obstacle, their shadows, the burst and
the tip text."""
from common import save_png, write_plist
from draw import Canvas, WHITE, text_image

BOARD = 480  # three cells of 160


def board():
    c = Canvas(BOARD, BOARD)
    c.rrect((0, 0, BOARD - 1, BOARD - 1), 36, (226, 230, 240))
    for col in range(3):
        for row in range(3):
            x, y = col * 160, row * 160
            shade = (246, 247, 252) if (col + row) % 2 == 0 else (238, 240, 248)
            c.rrect((x + 10, y + 10, x + 150, y + 150), 24, shade)
    return c.done()


def ball():
    c = Canvas(92, 92)
    c.circle(46, 46, 44, (252, 143, 64))
    c.circle(46, 46, 36, (255, 166, 92))
    c.ellipse((22, 16, 48, 36), (255, 214, 170))
    return c.done()


def crystal():
    c = Canvas(80, 96)
    top, mid, bot = 4, 34, 92
    c.poly([(18, top), (62, top), (78, mid), (40, bot), (2, mid)], (150, 96, 245))
    c.poly([(18, top), (40, top), (30, mid), (2, mid)], (196, 160, 255))
    c.poly([(40, top), (62, top), (78, mid), (50, mid)], (170, 122, 250))
    c.poly([(2, mid), (30, mid), (40, bot)], (120, 70, 220))
    c.poly([(50, mid), (78, mid), (40, bot)], (104, 58, 200))
    c.poly([(30, mid), (50, mid), (40, bot)], (136, 86, 232))
    return c.done()


def obstacle():
    c = Canvas(76, 76)
    c.rrect((2, 2, 74, 74), 18, (8, 176, 255))
    c.rrect((12, 12, 64, 64), 12, (70, 204, 255))
    c.rect((30, 18, 46, 58), WHITE)
    c.rect((18, 30, 58, 46), WHITE)
    return c.done()


def shadow(w, h, piece_h):
    # As tall as its piece, which centres it 0.4 of the way up: the soft ellipse at the image's
    # foot then lies on the board just under the piece.
    c = Canvas(w, piece_h)
    c.ellipse((0, piece_h - h, w - 1, piece_h - 1), (40, 44, 70, 60))
    return c.done()


def spark():
    c = Canvas(24, 24)
    c.poly([(12, 0), (15, 9), (24, 12), (15, 15), (12, 24), (9, 15), (0, 12), (9, 9)], WHITE)
    return c.done()


def burst():
    # A one-shot scatter; its colours suit the crystal, and a hit gives it colours of its own.
    d = {
        "angle": 90.0, "angleVariance": 180.0, "blendFuncDestination": 771, "blendFuncSource": 770,
        "duration": 0.12, "emissionRate": 300.0, "emitterType": 0,
        "finishColorAlpha": 0.0, "finishColorBlue": 1.0, "finishColorGreen": 0.6, "finishColorRed": 0.8,
        "finishColorVarianceAlpha": 0.0, "finishColorVarianceBlue": 0.0, "finishColorVarianceGreen": 0.0,
        "finishColorVarianceRed": 0.0, "finishParticleSize": 6.0, "finishParticleSizeVariance": 0.0,
        "gravityx": 0.0, "gravityy": -400.0, "maxParticles": 36, "maxRadius": 0.0, "maxRadiusVariance": 0.0,
        "minRadius": 0.0, "minRadiusVariance": 0.0, "particleLifespan": 0.6, "particleLifespanVariance": 0.2,
        "radialAccelVariance": 0.0, "radialAcceleration": 0.0, "rotatePerSecond": 0.0,
        "rotatePerSecondVariance": 0.0, "rotationEnd": 360.0, "rotationEndVariance": 180.0,
        "rotationStart": 0.0, "rotationStartVariance": 0.0, "sourcePositionVariancex": 6.0,
        "sourcePositionVariancey": 6.0, "sourcePositionx": 0.0, "sourcePositiony": 0.0, "speed": 260.0,
        "speedVariance": 80.0, "startColorAlpha": 1.0, "startColorBlue": 1.0, "startColorGreen": 0.45,
        "startColorRed": 0.65, "startColorVarianceAlpha": 0.0, "startColorVarianceBlue": 0.0,
        "startColorVarianceGreen": 0.1, "startColorVarianceRed": 0.1, "startParticleSize": 26.0,
        "startParticleSizeVariance": 8.0, "tangentialAccelVariance": 0.0, "tangentialAcceleration": 0.0,
        "textureFileName": "crystalBom.png",
    }
    write_plist("img/challenge/move/crystalBom.plist", {k: d[k] for k in sorted(d)})


def build():
    save_png("img/challenge/move/board.png", board())
    save_png("img/challenge/move/ball.png", ball())
    save_png("img/challenge/move/ball_shadow.png", shadow(80, 26, 92))
    save_png("img/challenge/move/crystal.png", crystal())
    save_png("img/challenge/move/crystal_shadow.png", shadow(66, 22, 96))
    save_png("img/challenge/move/obstacle.png", obstacle())
    save_png("img/challenge/move/obstacle_shadow.png", shadow(72, 24, 76))
    save_png("img/challenge/move/crystalBom.png", spark())
    burst()
    save_png("tsn_t_9.png", text_image("Swipe to the crystal, dodge the blocks!", 36, WHITE, max_width=440))
