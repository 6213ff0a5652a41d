"""The slab stacker: its backdrop, the desk the stack stands on and the "perfect" pop."""
import random

from common import save_jpg, save_png
from draw import Canvas, GOLD, INK, vgradient, text_image, shadowed


def backdrop():
    # A dusk sky that the pale slabs read against, with a few soft glints.
    img = vgradient(720, 1280, (22, 24, 52), (88, 62, 128))
    c = Canvas(720, 1280, 2)
    c.img.paste(img.resize((1440, 2560)), (0, 0))
    rnd = random.Random(11)
    for _ in range(60):
        x, y, r = rnd.uniform(0, 720), rnd.uniform(0, 900), rnd.uniform(1.2, 3.2)
        c.circle(x, y, r, (255, 255, 255, rnd.randint(50, 150)))
    # Far hills at the foot of the screen, behind the desk.
    c.poly([(0, 1280), (0, 1130), (160, 1080), (330, 1120), (520, 1060), (720, 1110), (720, 1280)],
           (44, 36, 84, 255))
    c.poly([(0, 1280), (0, 1200), (220, 1160), (460, 1200), (720, 1170), (720, 1280)], (34, 28, 66, 255))
    return c.done()


def desk():
    # The top edge is the image's top: the first slab lands on it.
    w, h = 400, 110
    c = Canvas(w, h)
    c.rect((0, 0, w, 16), (246, 232, 205))
    c.rect((0, 14, w, 22), (214, 190, 150))
    c.poly([(14, 22), (w - 14, 22), (w - 40, h), (40, h)], (150, 118, 92))
    c.poly([(14, 22), (w - 14, 22), (w - 20, 38), (20, 38)], (124, 96, 74))
    for x in (80, 200, 320):
        c.rect((x - 3, 46, x + 3, h - 12), (128, 98, 76))
    return c.done()


def perfect():
    word = text_image("Perfect!", 64, GOLD, stroke=5, stroke_color=INK)
    return shadowed(word, offset=4, blur=5, alpha=120)


def build():
    save_jpg("img/challenge/pyramid_bg.jpg", backdrop())
    save_png("img/challenge/pyramid_desk.png", desk())
    save_png("bk_t_1110.png", perfect())
