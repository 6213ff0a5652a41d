"""The stick bridge: backdrop, ball and its shading, falling petals, the hold-to-grow hint and
the small score digits of its game base."""
import math

from PIL import Image

from art import digit_strip
from common import save_png, write_plist
from draw import Canvas, WHITE, vgradient

SKY_TOP = (255, 214, 170)
SKY_BOTTOM = (255, 244, 226)


def backdrop():
    img = vgradient(720, 1280, SKY_TOP, SKY_BOTTOM)
    c = Canvas(720, 1280, 1)
    c.circle(540, 300, 80, (255, 250, 235, 210))
    # Far hills, pale so that the platforms in front read.
    c.poly([(0, 900), (160, 760), (330, 880), (520, 720), (720, 860), (720, 1280), (0, 1280)],
           (240, 190, 160, 150))
    c.poly([(0, 1010), (220, 880), (420, 990), (600, 900), (720, 960), (720, 1280), (0, 1280)],
           (226, 168, 140, 150))
    img.alpha_composite(c.done())
    return img


def ball():
    c = Canvas(44, 44)
    c.circle(22, 22, 21.5, (52, 58, 94, 255))
    c.circle(15, 14, 6, (120, 130, 190, 255))
    return c.done()


def ball_shadow():
    # A soft shade over the lower half, which gives the ball its roundness.
    c = Canvas(44, 44)
    c.ellipse((4, 20, 40, 44), (0, 0, 0, 60))
    return c.done()


def petal():
    c = Canvas(24, 24)
    c.ellipse((2, 6, 22, 18), (255, 255, 255, 255))
    return c.done()


def hint():
    """Hold to grow, release to drop: a finger, a stick rising, and its fall to the right."""
    c = Canvas(300, 110)
    # the finger pressing
    c.circle(50, 60, 30, None, (255, 255, 255, 130), 4)
    c.rrect((38, 30, 62, 92), 12, WHITE + (255,))
    # the stick growing, with its arrow
    c.rect((143, 26, 151, 96), WHITE + (255,))
    c.poly([(132, 40), (147, 14), (162, 40)], WHITE + (255,))
    # the fall: a quarter arc to the right, ending in an arrow head
    c.arc((180, 20, 330, 170), 180, 268, WHITE + (255,), 6)
    c.poly([(252, 8), (272, 20), (250, 32)], WHITE + (255,))
    c.rect((196, 92, 290, 98), WHITE + (255,))
    return c.done()


def build():
    save_png("img/challenge/stick_bridge_bg.png", backdrop())
    save_png("littleGames/stickbridge/ball.png", ball())
    save_png("littleGames/stickbridge/ball_shadow.png", ball_shadow())
    save_png("littleGames/jingubang_petal.png", petal())
    save_png("littleGames/tsn_t_6.png", hint())
    save_png("fonts/num1.png", digit_strip(17, 25, "".join(chr(c) for c in range(34, 58)), WHITE))
    write_plist("littleGames/jingubangParticle.plist", {
        "angle": 270.0, "angleVariance": 25.0, "blendFuncDestination": 771, "blendFuncSource": 770,
        "duration": -1.0, "emitterType": 0, "emissionRate": 3.0,
        "finishColorAlpha": 0.0, "finishColorBlue": 0.85, "finishColorGreen": 0.8, "finishColorRed": 1.0,
        "finishColorVarianceAlpha": 0.0, "finishColorVarianceBlue": 0.0, "finishColorVarianceGreen": 0.0,
        "finishColorVarianceRed": 0.0, "finishParticleSize": 16.0, "finishParticleSizeVariance": 4.0,
        "gravityx": 8.0, "gravityy": -10.0, "maxParticles": 30, "maxRadius": 0.0, "maxRadiusVariance": 0.0,
        "minRadius": 0.0, "minRadiusVariance": 0.0, "particleLifespan": 14.0, "particleLifespanVariance": 3.0,
        "radialAccelVariance": 0.0, "radialAcceleration": 0.0, "rotatePerSecond": 0.0,
        "rotatePerSecondVariance": 0.0, "rotationEnd": 360.0, "rotationEndVariance": 180.0,
        "rotationStart": 0.0, "rotationStartVariance": 180.0, "sourcePositionVariancex": 960.0,
        "sourcePositionVariancey": 0.0, "sourcePositionx": 0.0, "sourcePositiony": 0.0, "speed": 60.0,
        "speedVariance": 20.0, "startColorAlpha": 0.9, "startColorBlue": 0.9, "startColorGreen": 0.85,
        "startColorRed": 1.0, "startColorVarianceAlpha": 0.1, "startColorVarianceBlue": 0.05,
        "startColorVarianceGreen": 0.05, "startColorVarianceRed": 0.0, "startParticleSize": 18.0,
        "startParticleSizeVariance": 6.0, "tangentialAccelVariance": 0.0, "tangentialAcceleration": 0.0,
        "textureFileName": "jingubang_petal.png",
    })
