"""The colour rows and the colour choice: block looks, palette cells, the choice panel, the
back button and the start hint."""
from draw import Canvas, GOLD, INK, PINK, CYAN, GREEN, VIOLET, WHITE, centered, text_image
from common import save_png

TILE_W, TILE_H = 90, 160


def tile(fill, edge=(0, 0, 0, 40)):
    # Drawn edge to edge, so that rows of blocks tile into a grid with thin seams.
    c = Canvas(TILE_W, TILE_H)
    c.rect((0, 0, TILE_W, TILE_H), fill)
    c.rect((0, 0, TILE_W, 1.5), edge)
    c.rect((0, 0, 1.5, TILE_H), edge)
    return c.done()


def caise(col):
    c = Canvas(TILE_W, TILE_H)
    c.rect((0, 0, TILE_W, TILE_H), col + (255,))
    c.rrect((14, 40, TILE_W - 14, TILE_H - 40), 14, (255, 255, 255, 70))
    return c.done()


def square(fill, r=10, s=50):
    c = Canvas(s, s)
    c.rrect((1, 1, s - 1, s - 1), r, fill)
    return c.done()


def plain_cell():
    # White blocks with a black target, in small.
    c = Canvas(50, 50)
    c.rrect((1, 1, 49, 49), 10, WHITE + (255,))
    c.rrect((14, 8, 36, 42), 5, INK + (255,))
    return c.done()


def random_cell():
    # Four small colour squares: a new colour every time.
    c = Canvas(50, 50)
    c.rrect((1, 1, 49, 49), 10, WHITE + (255,))
    for (x, y), col in zip(((7, 7), (27, 7), (7, 27), (27, 27)), (PINK, CYAN, GREEN, GOLD)):
        c.rrect((x, y, x + 16, y + 16), 4, col + (255,))
    return c.done()


def marker():
    c = Canvas(60, 60)
    c.rrect((2, 2, 58, 58), 12, None, WHITE + (255,), 4)
    c.circle(48, 12, 9, GREEN + (255,))
    c.line([(44, 12), (47, 15), (53, 8)], WHITE + (255,), 2.5)
    return c.done()


def panel():
    c = Canvas(700, 150)
    c.rrect((0, 0, 699, 149), 26, (24, 24, 36, 235))
    c.rrect((4, 4, 695, 145), 22, None, (255, 255, 255, 40), 2)
    return c.done()


def back_button(pressed):
    c = Canvas(80, 80)
    c.circle(40, 40, 38, (255, 255, 255, 255) if not pressed else (220, 220, 230, 255))
    c.line([(46, 22), (28, 40), (46, 58)], INK + (255,), 8)
    return c.done()


def begin(text):
    c = Canvas(220, 110)
    c.rrect((0, 0, 219, 90), 30, GOLD + (255,))
    c.poly([(96, 88), (124, 88), (110, 108)], GOLD + (255,))
    img = c.done()
    label = text_image(text, 44, INK)
    centered(img, label, 110, 45)
    return img


def build():
    save_png("littleGames/whiteBlock.png", tile(WHITE + (255,)))
    save_png("littleGames/gameBlock_white.png", tile((250, 250, 252, 255), (0, 0, 0, 25)))
    save_png("littleGames/main_black.png", tile(INK + (255,), (255, 255, 255, 30)))
    save_png("littleGames/main_yellow.png", tile(GOLD + (255,)))
    for i, col in enumerate((PINK, CYAN, GREEN, VIOLET), start=1):
        save_png("littleGames/main_caise%d.png" % i, caise(col))
    save_png("littleGames/colorBlock.png", square(WHITE + (255,)))
    save_png("littleGames/ys_pic_1.png", plain_cell())
    save_png("littleGames/ysn_pic_3.png", random_cell())
    save_png("littleGames/ysn_pic_1.png", marker())
    save_png("littleGames/ys_bg_1.png", panel())
    save_png("littleGames/oto_back_normal.png", back_button(False))
    save_png("littleGames/oto_back_pressed.png", back_button(True))
    save_png("littleGames/begin.png", begin("开始"))
    save_png("littleGames/begin_en.png", begin("START"))
