"""Every picture of the game: tiles, menus, dialogs, icons, digit strips, sheets and emitters."""
import math
from PIL import Image, ImageDraw, ImageFilter, ImageFont

from atlas import write_atlas
from common import save_jpg, save_png, write_plist
from draw import *  # noqa: F401,F403 (the palette and the icon vocabulary)
import draw
import texts


def cv(w, h, s=4):
    return Canvas(w, h, s)


# ---------------------------------------------------------------- tiles and the play field

def tile(top, bottom, edge=None, alpha=255):
    img = vgradient(180, 320, top, bottom)
    c = Canvas(180, 320, 2)
    c.rrect((0, 0, 179, 319), 10, (255, 255, 255, 255))
    mask = c.done().split()[3]
    out = Image.new("RGBA", (180, 320), (0, 0, 0, 0))
    out.paste(img, (0, 0), mask)
    if edge:
        c = Canvas(180, 320, 2)
        c.rrect((3, 3, 176, 316), 8, None, edge, 2)
        out.alpha_composite(c.done())
    if alpha < 255:
        out.putalpha(out.split()[3].point(lambda a: a * alpha // 255))
    return out


def game_frames():
    f = {}
    f["block_black.png"] = tile((44, 48, 78), (22, 24, 42), (80, 88, 130, 120))
    f["block_pressed.png"] = tile((150, 160, 200), (110, 120, 170), None, 210)
    f["block_red.png"] = tile((250, 96, 102), (206, 52, 62), (255, 160, 160, 160))
    start = tile((96, 210, 250), (40, 150, 230), (200, 240, 255, 180))
    f["block_start.png"] = start
    c = cv(72, 72)
    for i in range(8):
        a = i * math.pi / 4
        r = 6 if i % 2 == 0 else 4
        c.circle(36 + 24 * math.cos(a), 36 + 24 * math.sin(a), r, WHITE)
    f["block_start_loading.png"] = c.done()
    for name, cap in (("a", "bottom"), ("b", "middle"), ("c", "top")):
        img = vgradient(180, 64, (40, 44, 72), (32, 35, 60))
        c = Canvas(180, 64, 2)
        c.rect((86, 0, 94, 64), (90, 200, 250, 200))
        if cap == "bottom":
            c.rect((0, 60, 180, 64), (24, 26, 44))
        img.alpha_composite(c.done())
        f["block_long_%s.png" % name] = img
    c = cv(240, 120)
    c.ellipse((30, 20, 210, 120), (61, 190, 245, 90))
    c.ellipse((50, 30, 190, 118), (120, 220, 255, 200))
    c.ellipse((80, 46, 160, 112), WHITE)
    f["block_long_press_top.png"] = c.done()
    c = cv(36, 36)
    c.circle(18, 18, 14, (255, 255, 255, 235))
    c.circle(18, 18, 8, CYAN)
    f["block_light_spot.png"] = c.done()
    c = cv(90, 90)
    c.circle(45, 45, 40, (200, 240, 255, 200))
    c.circle(45, 45, 26, WHITE)
    f["block_light_spot_1.png"] = c.done().filter(ImageFilter.GaussianBlur(2))
    c = cv(90, 90)
    c.circle(45, 45, 40, None, (120, 220, 255, 230), 6)
    f["block_light_spot_2.png"] = c.done()
    ice = tile((200, 236, 255), (140, 200, 240), (255, 255, 255, 230), 200)
    c = Canvas(180, 320, 2)
    for pts in ([(30, 40), (70, 110), (60, 170), (110, 230)], [(150, 60), (110, 120), (130, 180)],
                [(40, 270), (90, 250), (140, 290)]):
        c.line(pts, (255, 255, 255, 220), 3)
    ice.alpha_composite(c.done())
    f["block_ice.png"] = ice
    c = cv(48, 40)
    ic_crown(c, 2, 0, 44, GOLD)
    f["crown_l.png"] = c.done()
    c = cv(44, 44)
    c.circle(22, 22, 21, PINK)
    ic_note(c, 8, 8, 28, WHITE)
    f["song_info/song_icon.png"] = c.done()
    c = cv(44, 44)
    c.circle(22, 22, 21, GOLD)
    ic_crown(c, 9, 9, 26, WHITE)
    f["song_info/record_icon.png"] = c.done()
    for n in range(4):
        c = cv(180, 180)
        c.circle(90, 90, 84, (255, 255, 255, 60))
        c.circle(90, 90, 72, [GREEN, PINK, CYAN, GOLD][n])
        img = c.done()
        if n == 0:
            c2 = cv(180, 180)
            ic_play(c2, 40, 40, 100, WHITE)
            img.alpha_composite(c2.done())
        else:
            centered(img, text_image(str(n), 96), 90, 90)
        f["ready/count_down_%d.png" % n] = img
    c = cv(64, 64)
    c.circle(32, 32, 30, (236, 80, 86, 220))
    ic_cross(c, 0, 0, 64, WHITE, 8)
    f["candle/dropped.png"] = c.done()
    return f


# ---------------------------------------------------------------- menu frames

def instrument_icon(kind, s):
    c = cv(s, s)
    colours = {"piano": (74, 144, 226), "piano_bright": (80, 200, 230), "piano_electric": VIOLET,
               "piano_honky": ORANGE, "musicbox": PINK, "tinklebel": GOLD, "guitar": GREEN,
               "bass": (60, 96, 170), "taiko": RED}
    col = colours[kind]
    c.circle(s / 2, s / 2, s * .48, col)
    p, q = s * .18, s * .64
    if kind.startswith("piano"):
        ic_keys(c, p, p, q, WHITE, INK)
        if kind == "piano_bright":
            ic_star(c, s * .62, s * .08, s * .3, (255, 240, 150))
        elif kind == "piano_electric":
            ic_bolt(c, s * .6, s * .05, s * .32, GOLD)
        elif kind == "piano_honky":
            c.circle(s * .74, s * .2, s * .12, GOLD)
    elif kind == "musicbox":
        ic_box(c, p, p, q, WHITE, (150, 40, 90))
    elif kind == "tinklebel":
        ic_bell(c, p, p, q, WHITE)
    elif kind == "guitar":
        ic_guitar(c, p, p, q, WHITE, (30, 110, 60))
    elif kind == "bass":
        ic_guitar(c, p, p, q, WHITE, (30, 50, 110), 4)
    elif kind == "taiko":
        ic_drum(c, p, p, q, (150, 30, 36), (250, 236, 210))
    return c.done()


INSTRUMENTS = ["piano", "piano_bright", "piano_electric", "piano_honky", "musicbox", "tinklebel",
               "guitar", "bass", "taiko"]


def pill(w, h, col, dark=None):
    c = cv(w, h)
    if dark:
        c.rrect((0, 4, w - 1, h - 1), h / 2 - 2, dark)
        c.rrect((0, 0, w - 1, h - 5), h / 2 - 2, col)
    else:
        c.rrect((0, 0, w - 1, h - 1), h / 2, col)
    return c


def darker(col, k=0.8):
    return tuple(int(v * k) for v in col[:3])


def badge_text(text, w, h, col):
    c = pill(w, h, col)
    img = c.done()
    centered(img, fit(text_image(text, int(h * .55)), w - 8, h - 4), w / 2, h / 2)
    return img


def home_frames():
    f = {}
    c = cv(173, 173)
    c.rrect((4, 10, 169, 172), 20, (20, 16, 50, 60))
    c.rrect((0, 0, 172, 136), 20, PANEL)
    f["item_bg.png"] = c.done()
    for name, icon in (("top/music.png", "note"), ("top/instruments.png", "keys")):
        c = cv(120, 120)
        c.rrect((4, 4, 116, 116), 30, PINK if icon == "note" else CYAN)
        if icon == "note":
            ic_note(c, 22, 22, 76, WHITE)
        else:
            ic_keys(c, 20, 22, 80, WHITE, INK)
        f[name] = c.done()
    c = cv(28, 44)
    ic_chevron(c, 0, 0, 28, GREY, w=5)
    f["top/arrow.png"] = c.done().crop((0, 0, 28, 44))
    c = cv(110, 110)
    ic_gift(c, 5, 5, 100, PINK, GOLD)
    f["top/dailygift.png"] = c.done()
    f["top/btn_bg.png"] = pill(170, 68, PINK, darker(PINK)).done()
    f["song/new_left.png"] = _corner_new()
    # The featured card's rings start just around its 176-pixel icon.
    c = cv(164, 164)
    c.circle(82, 82, 77, None, (255, 255, 255, 200), 6)
    f["ring_bg.png"] = c.done()
    # The featured card writes its "play" label on this button, so it carries no icon.
    c = pill(170, 72, PINK, darker(PINK))
    f["top/play.png"] = c.done()
    c = cv(44, 38)
    ic_crown(c, 0, 0, 44, GOLD)
    f["top/crown.png"] = c.done()
    f["top/hot.png"] = badge_text("HOT", 70, 34, RED)
    c = cv(52, 48)
    ic_heart(c, 2, 0, 48, PINK)
    f["challenge/like.png"] = c.done()
    c = cv(52, 48)
    ic_heart(c, 2, 0, 48, (205, 208, 222))
    ic_heart(c, 8, 6, 36, PANEL)
    f["challenge/like_disable.png"] = c.done()
    c = cv(420, 68)
    c.rrect((0, 0, 419, 67), 34, (255, 255, 255, 60))
    c.rrect((2, 2, 417, 65), 32, None, (255, 255, 255, 150), 2)
    f["challenge/rank_bg.png"] = c.done()
    for name, col, icon in (("song/icon_select.png", PINK, "play"), ("song/icon_enable.png", CYAN, "note"),
                            ("song/icon_lock.png", (190, 194, 210), "lock")):
        c = cv(100, 100)
        c.circle(50, 50, 46, col)
        {"play": ic_play, "note": ic_note, "lock": ic_lock}[icon](c, 20, 20, 60, WHITE)
        f[name] = c.done()
    # Dark, so the orange price on it reads (gold on gold did not).
    c = pill(160, 66, LOCK_BUTTON, LOCK_BUTTON_DARK)
    f["song/btn_lock.png"] = c.done()
    c = cv(34, 34)
    ic_coin(c, 0, 0, 34)
    f["song/icon.png"] = c.done()
    c = pill(130, 62, PINK, darker(PINK))
    ic_play(c, 40, 6, 48, WHITE)
    f["song/play.png"] = c.done()
    c = cv(34, 30)
    ic_crown(c, 0, 0, 34, GOLD)
    f["song/crown_enable.png"] = c.done()
    c = cv(34, 30)
    ic_crown(c, 0, 0, 34, (205, 208, 222))
    f["song/crown_disable.png"] = c.done()
    f["song/new.png"] = badge_text("NEW", 64, 30, RED)
    for k in INSTRUMENTS:
        f["instruments/%s.png" % k] = instrument_icon(k, 100)
    c = cv(50, 50)
    c.circle(25, 25, 21, None, (200, 204, 220), 4)
    f["song/unselect.png"] = c.done()
    c = cv(50, 50)
    c.circle(25, 25, 23, GREEN)
    ic_check(c, 5, 5, 40, WHITE, 5)
    f["song/selected.png"] = c.done()
    f["person/switch_bg_enable.png"] = pill(100, 52, GREEN).done()
    f["person/switch_bg_disable.png"] = pill(100, 52, (200, 204, 220)).done()
    c = cv(660, 100)
    c.rrect((0, 0, 659, 99), 18, PANEL)
    f["language/item_bg.png"] = c.done()
    c = cv(50, 50)
    c.circle(25, 25, 23, PINK)
    ic_check(c, 5, 5, 40, WHITE, 5)
    f["language/item_selected.png"] = c.done()
    c = cv(40, 52)
    ic_chevron(c, -4, 2, 48, WHITE, left=True, w=7)
    f["arrow_back.png"] = c.done()
    c = cv(60, 60)
    ic_star(c, 0, 0, 60, GOLD, 0.62)
    f["level_progress/num_bg.png"] = c.done()
    c = cv(196, 46)
    c.rrect((0, 0, 195, 45), 23, (18, 16, 44, 150))
    f["level_progress/back.png"] = c.done()
    c = cv(160, 30)
    c.rrect((0, 0, 159, 29), 14, CYAN)
    c.rrect((6, 3, 153, 11), 4, (150, 225, 255))
    f["level_progress/front.png"] = c.done()
    c = cv(44, 44)
    ic_coin(c, 0, 0, 44)
    f["home_top_gold.png"] = c.done()
    c = cv(300, 40)
    c.poly([(0, 20), (300, 0), (300, 40)], (255, 255, 255, 200))
    f["battle/rank_slash.png"] = c.done().filter(ImageFilter.GaussianBlur(2))
    return f


def _corner_new():
    img = Image.new("RGBA", (80, 80), (0, 0, 0, 0))
    c = cv(80, 80)
    c.poly([(0, 0), (80, 0), (0, 80)], RED)
    img.alpha_composite(c.done())
    t = text_image("NEW", 20).rotate(45, expand=True, resample=Image.BICUBIC)
    centered(img, t, 26, 26)
    return img


# ---------------------------------------------------------------- image files

def panel(w, h, r=36, col=PANEL, shadow=True):
    c = cv(w, h, 2)
    if shadow:
        c.rrect((4, 12, w - 5, h - 1), r, (20, 16, 50, 70))
    c.rrect((0, 0, w - 1, h - 13 if shadow else h - 1), r, col)
    return c.done()


def results_panel(col):
    """The results panel: deep, so the white title and score read, with a pale band behind the
    blue captions and green figures of the lower rows."""
    img = panel(640, 740, 40, col)
    c = cv(640, 740, 2)
    c.rrect((8, 488, 631, 612), 24, (236, 233, 250))
    img.alpha_composite(c.done())
    return img


def levelup_panel(w, h):
    """The level-up panel: a gold star badge with rays and confetti above the title."""
    img = panel(w, h, 40)
    c = cv(w, h, 2)
    cx, cy = w / 2, h * .3
    for i in range(12):
        a = i * math.pi / 6
        d = (math.cos(a), math.sin(a))
        e = (math.cos(a + .14), math.sin(a + .14))
        c.poly([(cx, cy), (cx + d[0] * 170, cy + d[1] * 170), (cx + e[0] * 170, cy + e[1] * 170)],
               (255, 214, 110, 70))
    c.circle(cx, cy + 6, 96, darker(GOLD, 0.82))
    c.circle(cx, cy, 96, GOLD)
    c.circle(cx, cy, 78, (255, 224, 130))
    ic_star(c, cx - 62, cy - 64, 124, WHITE)
    c.line([(cx - 20, cy + 14), (cx, cy - 8), (cx + 20, cy + 14)], GOLD_DARK, 9)
    for i, (x, y, col) in enumerate(((90, 70, PINK), (500, 90, VIOLET), (130, 230, (80, 200, 230)),
                                     (470, 240, ORANGE), (60, 160, GOLD), (540, 170, PINK))):
        c.rrect((x, y, x + 16, y + 16 + 6 * (i % 2)), 4, col)
    img.alpha_composite(c.done())
    return img


def levelup_gold_plate(w, h):
    """The level-up reward's plate: a sunken field holding a coin and a figure, read as a
    value shown, not as a button to press (its shade lies inside the top edge, not under it)."""
    c = cv(w, h)
    r = 18
    c.rrect((0, 0, w - 1, h - 1), r, (24, 18, 58))
    c.rrect((0, 8, w - 1, h - 1), r, (46, 36, 100))
    c.rrect((1, 1, w - 2, h - 2), r - 1, None, (255, 214, 110, 150), 2)
    ic_coin(c, 22, 20, 46)
    return c.done()


def button(w, h, col, label_icon=None, pressed=False):
    base = darker(col, 0.78)
    face = darker(col, 0.88) if pressed else col
    c = cv(w, h)
    c.rrect((0, 8, w - 1, h - 1), h / 2 - 4, base)
    top = 6 if pressed else 0
    c.rrect((0, top, w - 1, h - 9 + top), h / 2 - 4, face)
    c.rrect((h * .3, top + 6, w - h * .3, top + h * .28), h * .1, (255, 255, 255, 50))
    img = c.done()
    if label_icon:
        label_icon(img, top)
    return img


def coin_img(s):
    c = cv(s, s)
    ic_coin(c, 0, 0, s)
    return c.done()


def video_img(w, h, col=WHITE):
    c = cv(w, h)
    c.rrect((0, h * .15, w * .68, h * .85), h * .14, col)
    c.poly([(w * .72, h * .5), (w, h * .18), (w, h * .82)], col)
    return c.done()


def icon_img(fn, s, col, bg=None, *args):
    c = cv(s, s)
    if bg:
        c.circle(s / 2, s / 2, s * .48, bg)
        fn(c, s * .2, s * .2, s * .6, col, *args)
    else:
        fn(c, 0, 0, s, col, *args)
    return c.done()


def close_button(s):
    c = cv(s, s)
    c.circle(s / 2, s / 2, s * .47, (180, 184, 204))
    ic_cross(c, s * .15, s * .15, s * .7, WHITE, s * .1)
    return c.done()


def hanging_top(w, h, col, fn, icol=WHITE):
    """A header that sits on a dialog's top edge: a ribbon with an emblem in a disc."""
    c = cv(w, h, 2)
    c.rrect((0, h * .45, w - 1, h - 1), 24, darker(col, 0.85))
    c.circle(w / 2, h * .45, h * .42, col)
    c.circle(w / 2, h * .45, h * .34, (255, 255, 255, 60))
    img = c.done()
    c = cv(w, h)
    fn(c, w / 2 - h * .24, h * .45 - h * .24, h * .48, icol)
    img.alpha_composite(c.done())
    return img


def header_panel(w, h, r, col, fn, icol=WHITE):
    """A coloured head over a dialog's upper part, with a small emblem near its top edge, deep
    enough that a white text of up to three lines sits on it."""
    c = cv(w, h, 2)
    c.rrect((0, 0, w - 1, h - 1), r, col)
    c.rect((0, r, w - 1, h - 1), col)
    c.circle(w / 2, 64, 48, (255, 255, 255, 60))
    img = c.done()
    c = cv(w, h)
    fn(c, w / 2 - 30, 64 - 30, 60, icol)
    img.alpha_composite(c.done())
    return img


def bar(w, h, col, r=None):
    c = cv(w, h)
    c.rrect((0, 0, w - 1, h - 1), r if r is not None else h / 2, col)
    return c.done()


def background(top, bottom, seed, dots=(255, 255, 255)):
    img = vgradient(720, 1280, top, bottom)
    c = Canvas(720, 1280, 2)
    # Soft floating shapes: deterministic positions from the seed.
    x = seed
    for i in range(14):
        x = (x * 1103515245 + 12345) & 0x7FFFFFFF
        px, py = x % 720, (x >> 10) % 1280
        r = 30 + (x >> 4) % 110
        c.circle(px, py, r, dots + (10 + (x >> 7) % 14,))
    img.alpha_composite(c.done().filter(ImageFilter.GaussianBlur(6)))
    return img


def files():
    out = {}
    out["img/dialog_bg.png"] = panel(600, 720)
    out["img/dialog_bg_short.png"] = panel(600, 500)
    out["lb_piece05.png"] = panel(400, 420, 30)
    out["img/dialog_cancel.png"] = close_button(64)
    out["img/dialog_close.png"] = close_button(64)
    # The rate-us text is white and sits at seven tenths of the dialog's height, so its head
    # covers the dialog's upper part rather than hanging a ribbon over the text.
    out["img/dialog_rateus_top.png"] = header_panel(600, 330, 36, darker(PINK, 0.92), ic_heart)
    # Short enough that the title, at 0.7 of the dialog's height, sits below the ribbon.
    out["img/dialog_relive_top.png"] = hanging_top(420, 160, CYAN, ic_heart)
    out["img/dialog_unlock_top.png"] = hanging_top(420, 220, GOLD, ic_lock)
    c = cv(380, 76)
    for i in range(5):
        ic_star(c, 4 + i * 75, 4, 68, GOLD)
    out["rate/five_stars.png"] = c.done()

    def label(icon_fn):
        def put(img, top):
            c = Canvas(img.width, img.height)
            s = img.height * .5
            icon_fn(c, img.width / 2 - s / 2, (img.height - 8) / 2 - s / 2 + top, s, WHITE)
            img.alpha_composite(c.done())
        return put

    for state in ("", "_pressed"):
        p = bool(state)
        # The rate-us dialog writes its answers on these, the "no" in a pale blue, so they carry
        # no icon and the "no" face is deep.
        out["img/button/rateus_yes%s.png" % state] = button(240, 96, PINK, None, p)
        out["img/button/rateus_no%s.png" % state] = button(240, 96, (76, 68, 150), None, p)
        # The relive dialog writes its offer on this button, so it carries no icon.
        out["img/button/relive_dialog_confirm%s.png" % state] = button(400, 110, GREEN, None, p)
        out["img/button/relive_dialog_confirm_short%s.png" % state] = button(250, 110, VIOLET, None, p)
        out["img/button/relive_dialog_confirm_short_2%s.png" % state] = button(250, 110, GOLD, None, p)
        out["img/button/unlock_dialog_confirm%s.png" % state] = button(380, 110, GOLD, None, p)
        out["img/button/video_reward%s.png" % state] = button(380, 110, VIOLET, label(
            lambda c, x, y, s, col: c.paste(video_img(int(s * 1.2), int(s)), x - s * .1, y)), p)
    out["img/button/unlock_dialog_confirm_disable.png"] = button(380, 110, (190, 194, 210))

    tabs = (("tab_level", ic_note), ("tab_challenge", ic_star), ("tab_person", None))
    for name, fn in tabs:
        for state, col in (("", (170, 160, 215)), ("_pressed", WHITE)):
            c = cv(120, 110)
            if fn:
                fn(c, 22, 18, 76, col)
            else:
                c.circle(60, 40, 20, col)
                c.d.pieslice([(24 * 4, 64 * 4), (96 * 4, 136 * 4)], 180, 360, fill=col)
            out["img/button/%s%s.png" % (name, state)] = c.done()
    out["img/home/tab_bg.png"] = vgradient(720, 128, (40, 32, 82), (28, 24, 60))
    c = cv(240, 128)
    c.rrect((20, 10, 220, 118), 30, (255, 255, 255, 40))
    c.rrect((80, 118, 160, 126), 4, PINK)
    out["img/home/tab_bg_highlight.png"] = c.done()
    # The home tab's list starts at 0.957 of the window's height and the challenges tab's rank
    # tabs hang from 0.948 of it: the bar stays above both.
    top = vgradient(720, 64, (52, 40, 100), (40, 32, 84))
    out["img/home_top_bg.png"] = top
    c = cv(666, 380, 2)
    c.rrect((0, 0, 665, 379), 36, (255, 255, 255, 40))
    c.rrect((2, 2, 663, 377), 34, None, (255, 255, 255, 90), 3)
    out["img/home_top_item_bg.png"] = c.done()
    c = cv(84, 84)
    c.circle(42, 42, 40, GOLD)
    for i, hgt in enumerate((22, 36, 28)):
        c.rrect((20 + i * 16, 62 - hgt, 32 + i * 16, 62), 3, WHITE)
    out["img/home/top_rank.png"] = c.done()
    # The card writes its "play" label on this button, so it carries no icon.
    c = pill(130, 64, PINK, darker(PINK))
    out["img/home/btn_read.png"] = c.done()
    c = cv(104, 104)
    c.circle(52, 52, 50, CYAN)
    ic_note(c, 22, 20, 62, WHITE)
    out["img/challenge/btn_music.png"] = c.done()
    out["img/challenge_item_bg.png"] = panel(212, 244, 28)
    c = cv(212, 150, 2)
    c.rrect((0, 0, 211, 149), 28, (234, 230, 250))
    out["medal/item_top_bg.png"] = c.done()
    for name, col in (("challenge/rank_default.png", PINK), ("challenge/rank_like.png", PINK)):
        out[name] = bar(210, 64, col)
    # unlock dialog: a record disc
    c = cv(300, 300)
    c.circle(150, 150, 148, (30, 28, 48))
    out["img/unlock/disc_bg.png"] = c.done()
    c = cv(270, 270)
    for r in range(50, 132, 12):
        c.circle(135, 135, r, None, (255, 255, 255, 30), 2)
    c.arc((20, 20, 250, 250), 200, 250, (255, 255, 255, 90), 6)
    out["img/unlock/disc_rotate.png"] = c.done()
    c = cv(100, 100)
    c.circle(50, 50, 48, PINK)
    ic_note(c, 24, 22, 54, WHITE)
    c.circle(50, 50, 6, (30, 28, 48))
    out["img/unlock/disc_icon.png"] = c.done()
    out["unlock/unlock_btn_gold.png"] = coin_img(44)
    out["img/video_reward/bg.png"] = panel(520, 320, 32, (236, 230, 255))
    # progress bars: light so that tints read
    out["ProgressBar.png"] = bar(720, 14, WHITE, 7)
    out["ProgressBar2.png"] = bar(720, 14, (0, 0, 0, 90), 7)
    out["img/challenge/rotation/process_on.png"] = bar(500, 22, WHITE)
    out["img/challenge/rotation/process_bg.png"] = bar(500, 22, (0, 0, 0, 90))
    out["tiao_1.png"] = bar(500, 24, (255, 255, 255))
    out["candle/numBgCandle2.png"] = bar(220, 24, (255, 190, 90))
    # The candle's holder: wide enough that, at the scene's scale and place, its left end meets
    # the flame and the candle bar lies inside it.
    # Thin enough that, scaled, it ends above the score under it.
    c = cv(236, 34)
    c.rrect((0, 0, 235, 33), 17, (0, 0, 0, 100))
    out["candle/numBgCandle.png"] = c.done()
    c = cv(64, 110)
    c.ellipse((8, 30, 56, 106), (255, 150, 40))
    c.poly([(10, 70), (32, 0), (54, 70)], (255, 150, 40))
    c.ellipse((18, 58, 46, 104), (255, 220, 120))
    c.poly([(19, 82), (32, 38), (45, 82)], (255, 220, 120))
    out["candle/candlefire2.png"] = c.done()
    # play field
    out["img/game_seperator.png"] = Image.new("RGBA", (2, 64), (70, 64, 130, 70))
    # Near black and opaque: the panel is drawn at part opacity over the light field, and the
    # teal song title needs a dark ground under it to read.
    c = cv(720, 320, 2)
    c.rect((0, 0, 720, 320), SONG_INFO_GROUND)
    c.rect((0, 316, 720, 320), (255, 255, 255, 60))
    out["img/game_songinfo_bg.png"] = c.done()
    out["img/tips_bg.png"] = panel(620, 220, 28, (255, 255, 255, 235))
    out["block_white.png"] = Image.new("RGBA", (16, 16), WHITE + (255,))
    c = cv(220, 84)
    c.rrect((0, 0, 219, 83), 26, (0, 0, 0, 110))
    out["numberbg.png"] = c.done()
    c = cv(480, 130)
    c.rrect((0, 0, 479, 129), 30, (0, 0, 0, 130))
    out["ts_bg_1.png"] = c.done()
    # relive dialog
    out["relive/video_icon.png"] = video_img(66, 48)
    out["relive/gold_icon.png"] = coin_img(52)
    c = cv(190, 190)
    c.circle(95, 95, 90, None, GOLD, 12)
    out["relive/count_down_round.png"] = c.done()
    out["splash_logo.png"] = splash()
    # The promotion popup and the old rate dialog: no words, so one picture serves every language.
    out["ad_bg.png"] = panel(600, 760, 36)
    out["ad_closeBtn.png"] = close_button(64)
    out["ad_title.png"] = hanging_top(420, 220, VIOLET, ic_star)
    out["ad_install.png"] = button(360, 110, GREEN, label(_download))
    out["gave_1.png"] = hanging_top(420, 220, PINK, ic_heart)
    c = cv(380, 76)
    for i in range(5):
        ic_star(c, 4 + i * 75, 4, 68, GOLD)
    out["gave_2.png"] = c.done()
    # results
    # The results write their title and score in white, so the panels are deep violet.
    out["img/over/dialog_challenge_game_over.png"] = results_panel((74, 58, 146))
    out["img/over/dialog_challenge_game_over_fail.png"] = results_panel((62, 52, 112))
    c = cv(110, 92)
    ic_crown(c, 0, 0, 110, GOLD)
    out["over/crown.png"] = c.done()
    c = cv(110, 92)
    ic_crown(c, 0, 0, 110, (205, 208, 222))
    out["over/crown_disable.png"] = c.done()
    for name, col, fn in (("home", CYAN, _house), ("replay", GREEN, _replay), ("music", PINK, ic_note),
                          ("random", VIOLET, _shuffle)):
        c = cv(124, 124)
        c.circle(62, 66, 58, darker(col, 0.8))
        c.circle(62, 60, 58, col)
        fn(c, 30, 28, 64, WHITE)
        out["over/%s.png" % name] = c.done()
    c = pill(560, 110, (44, 36, 100), (28, 22, 70))
    c.rrect((396, 22, 536, 84), 30, VIOLET)
    img = c.done()
    img.alpha_composite(video_img(64, 47), (434, 30))
    out["img/over_ads_bg.png"] = img
    out.update(banners())
    out["img/levelup/bg.png"] = levelup_panel(600, 620)
    out["img/levelup/gold_bg.png"] = levelup_gold_plate(320, 84)
    for k in INSTRUMENTS:
        out["img/levelup/%s.png" % k] = instrument_icon(k, 104)
    # settings
    icons = {"video": (VIOLET, lambda c, x, y, s, col: c.paste(video_img(int(s), int(s * .74)), x, y + s * .13)),
             "sound_on": (CYAN, _speaker), "invite": (GREEN, _people), "rating": (GOLD, ic_star),
             "language": ((74, 144, 226), _globe), "email": (PINK, _envelope)}
    for name, (col, fn) in icons.items():
        c = cv(72, 72)
        c.rrect((0, 0, 71, 71), 20, col)
        fn(c, 14, 14, 44, WHITE)
        out["person/item_icon_%s.png" % name] = c.done()
    out["img/setting_item_bg.png"] = panel(660, 120, 22)
    out["img/setting_item_bg_disable.png"] = panel(660, 120, 22, (226, 226, 234))
    c = cv(28, 44)
    ic_chevron(c, 0, 0, 28, WHITE, w=5)
    out["person/item_arrow.png"] = c.done()
    c = cv(46, 46)
    c.circle(23, 24, 21, (0, 0, 0, 40))
    c.circle(23, 22, 21, WHITE)
    out["person/switch_dot.png"] = c.done()
    return out


def _download(c, x, y, s, col):
    c.line([(x + s * .5, y + s * .05), (x + s * .5, y + s * .6)], col, s * .12)
    c.poly([(x + s * .2, y + s * .45), (x + s * .8, y + s * .45), (x + s * .5, y + s * .8)], col)
    c.rect((x + s * .1, y + s * .86, x + s * .9, y + s * .96), col)


def _house(c, x, y, s, col):
    c.poly([(x + s * .5, y + s * .08), (x + s * .95, y + s * .48), (x + s * .05, y + s * .48)], col)
    c.rect((x + s * .18, y + s * .45, x + s * .82, y + s * .9), col)


def _replay(c, x, y, s, col):
    c.arc((x + s * .12, y + s * .12, x + s * .88, y + s * .88), 300, 210, col, s * .13)
    c.poly([(x + s * .02, y + s * .28), (x + s * .38, y + s * .22), (x + s * .16, y + s * .52)], col)


def _shuffle(c, x, y, s, col):
    c.line([(x + s * .08, y + s * .25), (x + s * .35, y + s * .25), (x + s * .65, y + s * .75),
            (x + s * .8, y + s * .75)], col, s * .1)
    c.line([(x + s * .08, y + s * .75), (x + s * .35, y + s * .75), (x + s * .65, y + s * .25),
            (x + s * .8, y + s * .25)], col, s * .1)
    for yy in (.25, .75):
        c.poly([(x + s * .78, y + s * (yy - .14)), (x + s, y + s * yy), (x + s * .78, y + s * (yy + .14))], col)


def _speaker(c, x, y, s, col):
    c.poly([(x + s * .05, y + s * .35), (x + s * .25, y + s * .35), (x + s * .5, y + s * .1),
            (x + s * .5, y + s * .9), (x + s * .25, y + s * .65), (x + s * .05, y + s * .65)], col)
    c.arc((x + s * .35, y + s * .25, x + s * .75, y + s * .75), 300, 60, col, s * .08)
    c.arc((x + s * .3, y + s * .08, x + s * .95, y + s * .92), 300, 60, col, s * .08)


def _people(c, x, y, s, col):
    c.circle(x + s * .35, y + s * .3, s * .16, col)
    c.d.pieslice([((x + s * .08) * c.s, (y + s * .5) * c.s), ((x + s * .62) * c.s, (y + s * 1.1) * c.s)],
                 180, 360, fill=col)
    c.circle(x + s * .7, y + s * .36, s * .13, col)
    c.d.pieslice([((x + s * .5) * c.s, (y + s * .56) * c.s), ((x + s * .92) * c.s, (y + s * 1.0) * c.s)],
                 180, 360, fill=col)


def _globe(c, x, y, s, col):
    c.circle(x + s / 2, y + s / 2, s * .44, None, col, s * .08)
    c.ellipse((x + s * .3, y + s * .06, x + s * .7, y + s * .94), None, col, s * .07)
    c.rect((x + s * .06, y + s * .46, x + s * .94, y + s * .54), col)


def _envelope(c, x, y, s, col):
    c.rrect((x + s * .02, y + s * .18, x + s * .98, y + s * .82), s * .08, col)
    c.line([(x + s * .1, y + s * .28), (x + s * .5, y + s * .58), (x + s * .9, y + s * .28)], (252, 115, 161),
           s * .08)


def splash():
    c = cv(400, 400)
    c.circle(200, 200, 190, NIGHT2)
    for i, (hgt, col) in enumerate(((170, INK), (120, CYAN), (200, INK), (140, PINK))):
        x0 = 92 + i * 56
        c.rrect((x0, 290 - hgt, x0 + 48, 290), 10, col)
    ic_note(c, 220, 60, 120, WHITE)
    return c.done()


def banners():
    """The sibling-game banner: an abstract tile scene, no real product."""
    out = {}
    base = vgradient(640, 150, (96, 70, 200), (60, 40, 150))
    c = Canvas(640, 150, 2)
    c.rrect((0, 0, 639, 149), 30, WHITE)
    mask = c.done().split()[3]
    img = Image.new("RGBA", (640, 150), (0, 0, 0, 0))
    img.paste(base, (0, 0), mask)
    out["img/over/banner/guanggao_1_1.png"] = img
    c = cv(96, 96)
    ic_star(c, 0, 0, 96, GOLD)
    out["img/over/banner/guanggao_1_2.png"] = c.done()
    # The middle layers frame the banner's line of text: its plate, a ring that swells off it,
    # a sparkle that spins over it and a shine that sweeps across it.
    c = cv(404, 96)
    c.rrect((0, 0, 403, 95), 30, (30, 18, 92, 140))
    c.rrect((1, 1, 402, 94), 29, None, (255, 255, 255, 70), 2)
    out["img/over/banner/guanggao_2_4.png"] = c.done()
    c = cv(300, 110)
    c.ellipse((4, 4, 295, 105), None, (255, 255, 255, 150), 6)
    out["img/over/banner/guanggao_2_1.png"] = c.done()
    c = cv(280, 96)
    for i in range(14):
        a = 60 - abs(i - 6.5) * 8
        c.rect((20 * i, 0, 20 * i + 20, 95), (255, 255, 255, int(max(0, a))))
    out["img/over/banner/guanggao_2_3.png"] = c.done()
    c = cv(88, 88)
    # Thin and light, so the white words stay readable while it spins over them.
    c.poly([(44, 0), (48, 40), (88, 44), (48, 48), (44, 88), (40, 48), (0, 44), (40, 40)], (255, 236, 150, 110))
    out["img/over/banner/guanggao_4.png"] = c.done()
    c = cv(90, 90)
    c.circle(45, 45, 43, PINK)
    ic_play(c, 18, 16, 58, WHITE)
    out["img/over/banner/guanggao_3_1.png"] = c.done()
    return out


# ---------------------------------------------------------------- challenge icons

CHALLENGE_ICONS = {
    0: (PINK, "note"), 1: (VIOLET, "infinity"), 2: (INK, "tiles"), 3: (ORANGE, "relay"), 4: (GOLD, "stick"),
    5: (CYAN, "ball"), 6: (RED, "pin"), 7: ((74, 144, 226), "orbit"), 8: (GREEN, "move"),
    9: ((60, 60, 130), "moon"), 10: ((240, 150, 60), "stairs"), 11: ((220, 180, 80), "pyramid"),
    12: (VIOLET, "rings"), 14: ((230, 110, 50), "candle"), 15: ((80, 160, 220), "ten"),
    16: ((240, 120, 140), "merge"), 17: (CYAN, "clock"), 18: ((90, 80, 170), "bolt"),
    19: (GREEN, "circlejump"), 20: ((90, 100, 120), "road"), 21: ((120, 120, 150), "hidden"),
    22: ((100, 190, 240), "wing"), 23: ((120, 200, 240), "snow"), 24: (PINK, "swing"),
}


def challenge_symbol(c, kind, x, y, s):
    w = WHITE
    if kind == "note":
        ic_note(c, x, y, s, w)
    elif kind == "infinity":
        c.ellipse((x, y + s * .28, x + s * .52, y + s * .72), None, w, s * .1)
        c.ellipse((x + s * .48, y + s * .28, x + s, y + s * .72), None, w, s * .1)
    elif kind == "tiles":
        for i, yy in enumerate((.05, .55, .3, .7)):
            c.rrect((x + i * s * .25 + s * .02, y + s * yy - s * .05, x + i * s * .25 + s * .22,
                     y + s * yy + s * .3), s * .04, w if i % 2 == 0 else CYAN)
    elif kind == "relay":
        c.line([(x + s * .15, y + s * .85), (x + s * .85, y + s * .15)], w, s * .16)
        c.circle(x + s * .85, y + s * .15, s * .12, GOLD)
    elif kind == "stick":
        c.rect((x, y + s * .6, x + s * .3, y + s), w)
        c.rect((x + s * .7, y + s * .6, x + s, y + s), w)
        c.rect((x + s * .28, y + s * .55, x + s * .72, y + s * .62), INK)
    elif kind == "ball":
        c.circle(x + s * .5, y + s * .35, s * .25, w)
        c.rect((x + s * .1, y + s * .82, x + s * .9, y + s * .9), w)
    elif kind == "pin":
        c.circle(x + s * .5, y + s * .38, s * .3, w)
        for a in range(0, 360, 60):
            r = math.radians(a)
            c.line([(x + s * .5 + s * .3 * math.cos(r), y + s * .38 + s * .3 * math.sin(r)),
                    (x + s * .5 + s * .46 * math.cos(r), y + s * .38 + s * .46 * math.sin(r))], w, s * .04)
        c.line([(x + s * .5, y + s * .75), (x + s * .5, y + s * .98)], w, s * .05)
    elif kind == "orbit":
        c.circle(x + s * .5, y + s * .5, s * .42, None, w, s * .06)
        c.circle(x + s * .5, y + s * .5, s * .14, w)
        c.circle(x + s * .88, y + s * .38, s * .1, GOLD)
    elif kind == "move":
        c.rrect((x + s * .3, y + s * .3, x + s * .7, y + s * .7), s * .06, w)
        for pts in (((.5, 0), (.38, .18), (.62, .18)), ((.5, 1), (.38, .82), (.62, .82)),
                    ((0, .5), (.18, .38), (.18, .62)), ((1, .5), (.82, .38), (.82, .62))):
            c.poly([(x + s * a, y + s * b) for a, b in pts], w)
    elif kind == "moon":
        c.circle(x + s * .5, y + s * .5, s * .42, (255, 236, 160))
        c.circle(x + s * .66, y + s * .38, s * .34, (60, 60, 130))
    elif kind == "stairs":
        c.poly([(x, y + s), (x, y + s * .75), (x + s * .25, y + s * .75), (x + s * .25, y + s * .5),
                (x + s * .5, y + s * .5), (x + s * .5, y + s * .25), (x + s * .75, y + s * .25),
                (x + s * .75, y), (x + s, y), (x + s, y + s)], w)
    elif kind == "pyramid":
        c.poly([(x + s * .5, y + s * .05), (x + s, y + s * .92), (x, y + s * .92)], w)
        c.poly([(x + s * .5, y + s * .05), (x + s * .62, y + s * .92), (x, y + s * .92)], (255, 240, 200))
    elif kind == "rings":
        c.circle(x + s * .5, y + s * .5, s * .45, None, w, s * .08)
        c.circle(x + s * .5, y + s * .5, s * .25, None, GOLD, s * .08)
    elif kind == "candle":
        c.rrect((x + s * .35, y + s * .42, x + s * .65, y + s), s * .04, w)
        c.ellipse((x + s * .38, y + s * .05, x + s * .62, y + s * .38), GOLD)
    elif kind == "ten":
        for i in range(3):
            for j in range(3):
                c.rrect((x + i * s * .34, y + j * s * .34, x + i * s * .34 + s * .3, y + j * s * .34 + s * .3),
                        s * .05, w if (i + j) % 2 == 0 else (255, 255, 255, 120))
    elif kind == "merge":
        c.rrect((x, y + s * .1, x + s * .45, y + s * .55), s * .08, w)
        c.rrect((x + s * .55, y + s * .45, x + s, y + s * .9), s * .08, GOLD)
    elif kind == "clock":
        c.circle(x + s * .5, y + s * .5, s * .46, None, w, s * .09)
        c.line([(x + s * .5, y + s * .5), (x + s * .5, y + s * .22)], w, s * .08)
        c.line([(x + s * .5, y + s * .5), (x + s * .72, y + s * .6)], w, s * .08)
    elif kind == "bolt":
        ic_bolt(c, x, y, s, GOLD)
    elif kind == "circlejump":
        c.circle(x + s * .5, y + s * .58, s * .38, None, w, s * .07)
        c.circle(x + s * .5, y + s * .14, s * .12, GOLD)
    elif kind == "road":
        c.rect((x, y + s * .3, x + s, y + s * .7), INK)
        for i in range(4):
            c.rect((x + s * (.04 + i * .26), y + s * .47, x + s * (.2 + i * .26), y + s * .53), w)
        c.circle(x + s * .5, y + s * .15, s * .12, w)
    elif kind == "hidden":
        c.ellipse((x, y + s * .25, x + s, y + s * .75), None, w, s * .08)
        c.circle(x + s * .5, y + s * .5, s * .14, w)
        c.line([(x + s * .1, y + s * .9), (x + s * .9, y + s * .1)], w, s * .08)
    elif kind == "wing":
        c.ellipse((x + s * .3, y + s * .35, x + s * .8, y + s * .75), w)
        c.poly([(x + s * .45, y + s * .45), (x, y + s * .1), (x + s * .2, y + s * .55)], w)
        c.poly([(x + s * .8, y + s * .5), (x + s, y + s * .45), (x + s * .8, y + s * .6)], GOLD)
    elif kind == "snow":
        for a in range(0, 180, 60):
            r = math.radians(a)
            c.line([(x + s * .5 - s * .45 * math.cos(r), y + s * .5 - s * .45 * math.sin(r)),
                    (x + s * .5 + s * .45 * math.cos(r), y + s * .5 + s * .45 * math.sin(r))], w, s * .08)
        c.circle(x + s * .5, y + s * .5, s * .1, w)
    elif kind == "swing":
        c.line([(x + s * .5, y), (x + s * .78, y + s * .7)], w, s * .06)
        c.circle(x + s * .78, y + s * .74, s * .18, GOLD)


def challenge_icon(cid, s, ring):
    col, kind = CHALLENGE_ICONS[cid]
    c = cv(s, s)
    if ring:
        c.circle(s / 2, s / 2, s * .49, (255, 255, 255, 70))
    c.circle(s / 2, s / 2, s * (.44 if ring else .48), col)
    c.circle(s / 2, s * .36, s * .3, (255, 255, 255, 22))
    challenge_symbol(c, kind, s * .28, s * .28, s * .44)
    return c.done()


# ---------------------------------------------------------------- digit strips

LOCK_BUTTON, LOCK_BUTTON_DARK = (44, 40, 86), (28, 26, 58)
SONG_INFO_GROUND = (6, 6, 16, 255)

SPECIAL = {"plus": "+", "seconds": "\"", "percent": "%", "minus": "\u2212"}


def digit_strip(cell_w, cell_h, cells, color=WHITE, special=None, outline=None):
    """Glyph cells in character order; `special` draws another sign in a cell ({char: sign});
    `outline` (width, colour) rings each glyph, inside its cell."""
    special = special or {}
    ring, ring_color = outline or (0, None)
    img = Image.new("RGBA", (cell_w * len(cells), cell_h), (0, 0, 0, 0))
    size = int(cell_h * 0.95)
    font = ImageFont.truetype(draw.FONT_BOLD, size)
    while True:
        widest = max(font.getbbox(ch, stroke_width=ring)[2] - font.getbbox(ch, stroke_width=ring)[0]
                     for ch in "0123456789")
        top = min(font.getbbox(ch, stroke_width=ring)[1] for ch in "0123456789")
        bottom = max(font.getbbox(ch, stroke_width=ring)[3] for ch in "0123456789")
        if widest <= cell_w - 2 and bottom - top <= cell_h - 2:
            break
        size -= 1
        font = ImageFont.truetype(draw.FONT_BOLD, size)
    d = ImageDraw.Draw(img)
    for i, ch in enumerate(cells):
        glyph = SPECIAL.get(special.get(ch), ch)
        # Signs wider than a cell ("%") get a smaller face of their own, on the digits' baseline.
        gsize, gfont = size, font
        while gfont.getbbox(glyph, stroke_width=ring)[2] - gfont.getbbox(glyph, stroke_width=ring)[0] > cell_w - 2 \
                and gsize > 6:
            gsize -= 1
            gfont = ImageFont.truetype(draw.FONT_BOLD, gsize)
        b = gfont.getbbox(glyph, stroke_width=ring)
        x = i * cell_w + (cell_w - (b[2] - b[0])) // 2 - b[0]
        y = (cell_h - (bottom - top)) // 2 - top + (size - gsize) * 3 // 4
        d.text((x, y), glyph, font=gfont, fill=color, stroke_width=ring, stroke_fill=ring_color)
    return img


DIGITS = "0123456789"
STRIPS = [
    ("img/number/level_progress.png", 18, 25, DIGITS, {}),
    ("merge/shuzimerge.png", 17, 24, DIGITS, {}),
    ("num_blue.png", 17, 25, "-./" + DIGITS, {"-": "seconds"}),
    ("img/number/game_long_tile_score.png", 51, 87, "/" + DIGITS, {"/": "plus"}),
    ("img/number/game_score.png", 54, 68, DIGITS, {}),
    ("img/number/song_info_best_score.png", 36, 54, DIGITS, {}),
    ("img/number/dialog_confirm_val.png", 23, 34, DIGITS, {}),
    ("img/number/relive_counter.png", 56, 80, DIGITS, {}),
    ("img/number/home_top_diamond_gold.png", 17, 27, DIGITS, {}),
    ("img/number/person_info_ads.png", 26, 32, "/" + DIGITS, {"/": "plus"}),
    ("img/number/home_num.png", 31, 55, "-./" + DIGITS, {"-": "percent", "/": "seconds"}),
    ("img/number/song_index.png", 18, 24, DIGITS, {}),
    # The cell after "9" holds a minus: a run can end below zero, and the strip starts at "0".
    ("img/number/over_score.png", 80, 139, DIGITS + ":", {":": "minus"}),
    ("img/number/over_classic_mode_score.png", 80, 139, "./" + DIGITS, {"/": "seconds"}),
    ("img/number/level_val.png", 22, 28, DIGITS, {}),
    ("img/number/video_reward.png", 42, 59, DIGITS, {}),
]

# Strips drawn over light fields or coloured icons, as (face, ring width, ring colour): the ring
# keeps the digits readable on any ground.
OUTLINED = {
    "img/number/game_score.png": (WHITE, 3, INK),
    "img/number/song_index.png": (INK, 1, WHITE),
}

# num_blue's '/' cell is never shown but keeps the offsets; draw it anyway, it costs nothing.


# ---------------------------------------------------------------- localised sheets

def language_frames(table, lang):
    def t(key, size, w, h, color=WHITE, stroke=0, wrap=False):
        img = text_image(table["img." + key][lang], size, color, max_width=w if wrap else None, stroke=stroke)
        return fit(img, w, h)

    f = {}
    f["game_start.png"] = t("game_start", 48, 170, 64, WHITE, 2)
    f["relive_dialog_title.png"] = t("relive_dialog_title", 56, 440, 80, (60, 50, 100))
    f["tips_accept_relive_ads.png"] = t("tips_accept_relive_ads", 40, 520, 80, (60, 50, 100))
    f["bk_t_1112.png"] = t("bk_t_1112", 30, 440, 110, WHITE, 0, True)
    f["bk_t_1121.png"] = t("bk_t_1121", 60, 440, 90, GOLD, 3)
    f["challenge_fail.png"] = t("challenge_fail", 64, 420, 100, RED, 3)
    return f


# ---------------------------------------------------------------- emitters

def particle_textures():
    out = {}
    c = cv(32, 32)
    c.circle(16, 16, 15, (255, 255, 255, 255))
    out["particle/dot.png"] = c.done().filter(ImageFilter.GaussianBlur(3))
    c = cv(40, 40)
    ic_heart(c, 0, 0, 40, WHITE)
    out["particle/heart.png"] = c.done()
    c = cv(32, 32)
    ic_star(c, 0, 0, 32, WHITE)
    out["particle/star.png"] = c.done()
    c = cv(28, 28)
    c.poly([(14, 0), (28, 14), (14, 28), (0, 14)], (230, 250, 255))
    out["particle/ice.png"] = c.done()
    return out


def emitter(texture, **kw):
    """A particle-designer dictionary with quiet defaults; keys sorted for stable files."""
    d = {
        "angle": 90.0, "angleVariance": 20.0, "blendFuncDestination": 771, "blendFuncSource": 770,
        "duration": -1.0, "emitterType": 0, "finishColorAlpha": 0.0, "finishColorBlue": 1.0,
        "finishColorGreen": 1.0, "finishColorRed": 1.0, "finishColorVarianceAlpha": 0.0,
        "finishColorVarianceBlue": 0.0, "finishColorVarianceGreen": 0.0, "finishColorVarianceRed": 0.0,
        "finishParticleSize": 8.0, "finishParticleSizeVariance": 0.0, "gravityx": 0.0, "gravityy": 0.0,
        "maxParticles": 40, "maxRadius": 0.0, "maxRadiusVariance": 0.0, "minRadius": 0.0,
        "minRadiusVariance": 0.0, "particleLifespan": 4.0, "particleLifespanVariance": 1.0,
        "radialAccelVariance": 0.0, "radialAcceleration": 0.0, "rotatePerSecond": 0.0,
        "rotatePerSecondVariance": 0.0, "rotationEnd": 0.0, "rotationEndVariance": 0.0,
        "rotationStart": 0.0, "rotationStartVariance": 0.0, "sourcePositionVariancex": 0.0,
        "sourcePositionVariancey": 0.0, "sourcePositionx": 0.0, "sourcePositiony": 0.0, "speed": 40.0,
        "speedVariance": 10.0, "startColorAlpha": 0.6, "startColorBlue": 1.0, "startColorGreen": 1.0,
        "startColorRed": 1.0, "startColorVarianceAlpha": 0.2, "startColorVarianceBlue": 0.0,
        "startColorVarianceGreen": 0.0, "startColorVarianceRed": 0.0, "startParticleSize": 20.0,
        "startParticleSizeVariance": 8.0, "tangentialAccelVariance": 0.0, "tangentialAcceleration": 0.0,
        "textureFileName": texture,
    }
    for k, v in kw.items():
        d[k] = float(v) if isinstance(d.get(k), float) else v
    return {k: d[k] for k in sorted(d)}


def particles():
    write_plist("particle/game_bg_1.plist", emitter("dot.png", angle=70.0, speed=30.0, maxParticles=24,
                                                    particleLifespan=8.0, sourcePositionVariancex=120.0,
                                                    startParticleSize=18.0, startColorAlpha=0.35,
                                                    startColorRed=0.55, startColorGreen=0.85))
    write_plist("particle/game_bg_2.plist", emitter("dot.png", angle=110.0, speed=30.0, maxParticles=24,
                                                    particleLifespan=8.0, sourcePositionVariancex=120.0,
                                                    startParticleSize=18.0, startColorAlpha=0.35,
                                                    startColorGreen=0.55, startColorBlue=0.8))
    write_plist("particle/home_bg_1.plist", emitter("star.png", angle=90.0, angleVariance=40.0, speed=35.0,
                                                    maxParticles=30, particleLifespan=9.0,
                                                    sourcePositionVariancex=360.0, startParticleSize=14.0,
                                                    finishParticleSize=4.0, startColorAlpha=0.5,
                                                    rotationEnd=180.0, rotationEndVariance=90.0))
    write_plist("particle/heart.plist", emitter("heart.png", angle=90.0, angleVariance=25.0, speed=60.0,
                                                maxParticles=16, particleLifespan=4.0,
                                                sourcePositionVariancex=300.0, startParticleSize=26.0,
                                                finishParticleSize=10.0, startColorAlpha=0.7,
                                                startColorGreen=0.45, startColorBlue=0.63))
    write_plist("particle/zhalie.plist", emitter("star.png", angle=90.0, angleVariance=180.0, speed=260.0,
                                                 speedVariance=80.0, duration=0.15, maxParticles=40,
                                                 particleLifespan=0.7, particleLifespanVariance=0.2,
                                                 startParticleSize=24.0, finishParticleSize=4.0,
                                                 startColorAlpha=1.0, startColorBlue=0.6, startColorGreen=0.85,
                                                 gravityy=-300.0, emissionRate=260.0))
    write_plist("particle/bombParticleIce.plist", emitter("ice.png", angle=90.0, angleVariance=180.0,
                                                          speed=220.0, speedVariance=60.0, duration=0.1,
                                                          maxParticles=30, particleLifespan=0.6,
                                                          particleLifespanVariance=0.2, startParticleSize=22.0,
                                                          finishParticleSize=6.0, startColorAlpha=1.0,
                                                          gravityy=-600.0, emissionRate=300.0,
                                                          rotationEnd=360.0, rotationEndVariance=180.0))


# ---------------------------------------------------------------- build

def build():
    game = game_frames()
    game["ts_bg_1.png"] = None  # a file, not a frame
    del game["ts_bg_1.png"]
    write_atlas("img/game.plist", "img/game.png", game)
    home = home_frames()
    chal = {k: home.pop(k) for k in ("challenge/like.png", "challenge/like_disable.png", "challenge/rank_bg.png",
                                     "top/hot.png", "top/crown.png")}
    eff = {k: home.pop(k) for k in ("ring_bg.png", "battle/rank_slash.png")}
    write_atlas("img/home.plist", "img/home.png", home)
    write_atlas("img/challenge.plist", "img/challenge.png", chal)
    write_atlas("img/effects.plist", "img/effects.png", eff)
    for path, img in sorted(files().items()):
        save_png(path, img)
    save_jpg("img/game_bg.jpg", background((246, 244, 252), (214, 220, 244), 7, (120, 110, 200)).convert("RGB"))
    save_jpg("img/home_bg.jpg", background((60, 44, 128), (28, 30, 70), 11).convert("RGB"))
    for cid in sorted(CHALLENGE_ICONS):
        save_png("img/challenge_icon/%d.png" % cid, challenge_icon(cid, 140, False))
        # Sized to the featured card: its name, at half the card's height, stays clear below.
        save_png("img/challenge_icon/home_%d.png" % cid, challenge_icon(cid, 176, True))
    for path, w, h, cells, special in STRIPS:
        face, ring, ring_color = OUTLINED.get(path, (WHITE, 0, None))
        save_png(path, digit_strip(w, h, cells, face, special, (ring, ring_color)))
    table = texts.load()
    for lang in texts.LANGUAGES:
        write_atlas("language/%s/multilanguage.plist" % lang, "language/%s/multilanguage.png" % lang,
                    language_frames(table, lang))
    for path, img in sorted(particle_textures().items()):
        save_png(path, img)
    particles()
