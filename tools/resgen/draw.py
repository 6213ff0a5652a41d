"""Drawing helpers: supersampled flat shapes, gradients, text and the game's icon vocabulary."""
import math
from PIL import Image, ImageDraw, ImageFont, ImageFilter

# The palette: a deep indigo night with a pink and cyan accent and warm gold.
NIGHT = (27, 30, 58)
NIGHT2 = (58, 45, 107)
INK = (30, 33, 52)
PINK = (252, 115, 161)
CYAN = (61, 190, 245)
GOLD = (255, 196, 60)
GOLD_DARK = (214, 140, 20)
GREEN = (64, 201, 124)
RED = (236, 80, 86)
GREY = (160, 166, 184)
WHITE = (255, 255, 255)
PANEL = (248, 247, 252)
VIOLET = (142, 108, 239)
ORANGE = (249, 128, 39)

FONT_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
FONT_CJK = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"


class Canvas:
    """An RGBA image drawn at `s` times its size and reduced on `done`, for smooth edges."""

    def __init__(self, w, h, s=4, bg=(0, 0, 0, 0)):
        self.w, self.h, self.s = w, h, s
        self.img = Image.new("RGBA", (w * s, h * s), bg)
        self._direct = ImageDraw.Draw(self.img)
        self._layer = None

    @property
    def d(self):
        return self._direct

    def _draw_for(self, *colours):
        """Opaque shapes draw straight in; translucent ones go through a layer that is then
        composited, since drawing replaces pixels instead of blending them."""
        if all(c is None or len(c) == 3 or c[3] == 255 for c in colours):
            return self._direct, None
        layer = Image.new("RGBA", self.img.size, (0, 0, 0, 0))
        return ImageDraw.Draw(layer), layer

    def _finish(self, layer):
        if layer is not None:
            self.img.alpha_composite(layer)

    def _b(self, box):
        return [v * self.s for v in box]

    def rrect(self, box, r, fill=None, outline=None, width=0):
        d, layer = self._draw_for(fill, outline)
        d.rounded_rectangle(self._b(box), radius=r * self.s, fill=fill, outline=outline,
                            width=int(width * self.s))
        self._finish(layer)

    def rect(self, box, fill):
        d, layer = self._draw_for(fill)
        d.rectangle(self._b(box), fill=fill)
        self._finish(layer)

    def ellipse(self, box, fill=None, outline=None, width=0):
        d, layer = self._draw_for(fill, outline)
        d.ellipse(self._b(box), fill=fill, outline=outline, width=int(width * self.s))
        self._finish(layer)

    def circle(self, cx, cy, r, fill=None, outline=None, width=0):
        self.ellipse((cx - r, cy - r, cx + r, cy + r), fill, outline, width)

    def poly(self, pts, fill):
        d, layer = self._draw_for(fill)
        d.polygon([(x * self.s, y * self.s) for x, y in pts], fill=fill)
        self._finish(layer)

    def line(self, pts, fill, width):
        d, layer = self._draw_for(fill)
        d.line([(x * self.s, y * self.s) for x, y in pts], fill=fill, width=int(width * self.s),
               joint="curve")
        r = width * self.s / 2.0
        for x, y in (pts[0], pts[-1]):  # round caps
            d.ellipse([x * self.s - r, y * self.s - r, x * self.s + r, y * self.s + r], fill=fill)
        self._finish(layer)

    def arc(self, box, start, end, fill, width):
        d, layer = self._draw_for(fill)
        d.arc(self._b(box), start, end, fill=fill, width=int(width * self.s))
        self._finish(layer)

    def paste(self, other, x, y):
        """Pastes another canvas's finished image (alpha-composited) at design coordinates."""
        im = other if isinstance(other, Image.Image) else other.done()
        im = im.resize((im.width * self.s, im.height * self.s), Image.LANCZOS)
        self.img.alpha_composite(im, (int(x * self.s), int(y * self.s)))

    def done(self):
        if self.s == 1:
            return self.img
        return self.img.resize((self.w, self.h), Image.LANCZOS)


def vgradient(w, h, top, bottom):
    img = Image.new("RGBA", (w, h))
    px = img.load()
    for y in range(h):
        t = y / max(1, h - 1)
        c = tuple(int(round(top[i] + (bottom[i] - top[i]) * t)) for i in range(3)) + (255,)
        for x in range(w):
            px[x, y] = c
    return img


def shadowed(img, offset=6, blur=8, alpha=90):
    """The image over a soft drop shadow of its own shape; grows the canvas by the blur."""
    pad = blur * 2
    w, h = img.size
    out = Image.new("RGBA", (w + 2 * pad, h + 2 * pad + offset), (0, 0, 0, 0))
    sh = Image.new("RGBA", out.size, (0, 0, 0, 0))
    mask = img.split()[3].point(lambda a: a * alpha // 255)
    sh.paste((10, 8, 30, 255), (pad, pad + offset), mask)
    sh = sh.filter(ImageFilter.GaussianBlur(blur))
    out.alpha_composite(sh)
    out.alpha_composite(img, (pad, pad))
    return out


def font_for(text, size):
    if any(0x0600 <= ord(c) <= 0x06FF for c in text):
        # DejaVu's bold face carries Arabic with its joining forms and the Latin punctuation.
        return ImageFont.truetype(FONT_BOLD, size)
    if any(ord(c) >= 0x1100 and not (0x1E00 <= ord(c) <= 0x1EFF) and not (0x2000 <= ord(c) <= 0x206F)
           for c in text):
        return ImageFont.truetype(FONT_CJK, size)
    return ImageFont.truetype(FONT_BOLD, size)


def text_image(text, size, color=WHITE, max_width=None, stroke=0, stroke_color=INK):
    """Text drawn tight in its own image; with max_width, wrapped at words (or characters, for
    text without spaces) to that width."""
    font = font_for(text, size)
    rtl = any(0x0600 <= ord(c) <= 0x06FF for c in text)
    kw = {"direction": "rtl"} if rtl else {}
    lines = [text]
    if max_width:
        lines = _wrap(text, font, max_width, kw)
    boxes = [font.getbbox(l, stroke_width=stroke, **kw) for l in lines]
    lh = int(size * 1.25)
    w = max(b[2] - b[0] for b in boxes) + 4
    h = lh * (len(lines) - 1) + (boxes[-1][3] - min(b[1] for b in boxes)) + 4
    top = min(b[1] for b in boxes)
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    for i, (l, b) in enumerate(zip(lines, boxes)):
        x = (w - (b[2] - b[0])) // 2 - b[0]
        d.text((x, 2 - top + i * lh), l, font=font, fill=color, stroke_width=stroke,
               stroke_fill=stroke_color, **kw)
    return img


def _wrap(text, font, max_width, kw):
    words = text.split(" ") if " " in text else list(text)
    sep = " " if " " in text else ""
    lines, cur = [], ""
    for wd in words:
        trial = (cur + sep + wd) if cur else wd
        if font.getlength(trial, **kw) <= max_width or not cur:
            cur = trial
        else:
            lines.append(cur)
            cur = wd
    lines.append(cur)
    return lines


def fit(img, w, h):
    """Scales an image down (never up) to fit a box."""
    k = min(1.0, w / img.width, h / img.height)
    if k >= 1.0:
        return img
    return img.resize((max(1, int(img.width * k)), max(1, int(img.height * k))), Image.LANCZOS)


def centered(canvas_img, img, cx, cy):
    canvas_img.alpha_composite(img, (int(cx - img.width / 2), int(cy - img.height / 2)))


# ----- icon vocabulary: each draws into a Canvas inside the box (x, y, size) -----

def ic_note(c, x, y, s, col):
    c.ellipse((x + s * .18, y + s * .62, x + s * .46, y + s * .86), col)
    c.ellipse((x + s * .56, y + s * .52, x + s * .84, y + s * .76), col)
    c.rect((x + s * .40, y + s * .18, x + s * .46, y + s * .76), col)
    c.rect((x + s * .78, y + s * .10, x + s * .84, y + s * .66), col)
    c.poly([(x + s * .40, y + s * .18), (x + s * .84, y + s * .10), (x + s * .84, y + s * .24),
            (x + s * .40, y + s * .32)], col)


def ic_play(c, x, y, s, col):
    c.poly([(x + s * .32, y + s * .2), (x + s * .32, y + s * .8), (x + s * .82, y + s * .5)], col)


def ic_crown(c, x, y, s, col):
    c.poly([(x + s * .1, y + s * .78), (x + s * .1, y + s * .3), (x + s * .32, y + s * .52),
            (x + s * .5, y + s * .18), (x + s * .68, y + s * .52), (x + s * .9, y + s * .3),
            (x + s * .9, y + s * .78)], col)
    for px, py in ((.1, .28), (.5, .16), (.9, .28)):
        c.circle(x + s * px, y + s * py, s * .07, col)


def ic_heart(c, x, y, s, col):
    r = s * .22
    c.circle(x + s * .31, y + s * .38, r, col)
    c.circle(x + s * .69, y + s * .38, r, col)
    c.poly([(x + s * .1, y + s * .45), (x + s * .9, y + s * .45), (x + s * .5, y + s * .9)], col)


def ic_star(c, x, y, s, col, inner=0.45):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        r = s * .48 if i % 2 == 0 else s * .48 * inner
        pts.append((x + s / 2 + r * math.cos(a), y + s / 2 + r * math.sin(a) + s * .03))
    c.poly(pts, col)


def ic_lock(c, x, y, s, col):
    c.arc((x + s * .28, y + s * .1, x + s * .72, y + s * .62), 180, 360, col, s * .11)
    c.rect((x + s * .3 - s * .045, y + s * .36, x + s * .3 + s * .045, y + s * .48), col)
    c.rect((x + s * .7 - s * .045, y + s * .36, x + s * .7 + s * .045, y + s * .48), col)
    c.rrect((x + s * .2, y + s * .45, x + s * .8, y + s * .88), s * .08, col)


def ic_coin(c, x, y, s):
    c.circle(x + s / 2, y + s / 2, s * .48, GOLD_DARK)
    c.circle(x + s / 2, y + s / 2 - s * .02, s * .44, GOLD)
    c.circle(x + s / 2, y + s / 2 - s * .02, s * .30, (255, 219, 110))
    ic_star(c, x + s * .3, y + s * .28, s * .4, GOLD_DARK)


def ic_check(c, x, y, s, col, w=None):
    c.line([(x + s * .22, y + s * .52), (x + s * .42, y + s * .72), (x + s * .78, y + s * .3)], col,
           w or s * .12)


def ic_cross(c, x, y, s, col, w=None):
    c.line([(x + s * .28, y + s * .28), (x + s * .72, y + s * .72)], col, w or s * .12)
    c.line([(x + s * .72, y + s * .28), (x + s * .28, y + s * .72)], col, w or s * .12)


def ic_chevron(c, x, y, s, col, left=False, w=None):
    if left:
        pts = [(x + s * .65, y + s * .15), (x + s * .3, y + s * .5), (x + s * .65, y + s * .85)]
    else:
        pts = [(x + s * .35, y + s * .15), (x + s * .7, y + s * .5), (x + s * .35, y + s * .85)]
    c.line(pts, col, w or s * .14)


def ic_bolt(c, x, y, s, col):
    c.poly([(x + s * .58, y + s * .05), (x + s * .2, y + s * .55), (x + s * .46, y + s * .55),
            (x + s * .38, y + s * .95), (x + s * .8, y + s * .4), (x + s * .53, y + s * .4),
            (x + s * .66, y + s * .05)], col)


def ic_gift(c, x, y, s, col, ribbon):
    c.rrect((x + s * .12, y + s * .42, x + s * .88, y + s * .9), s * .06, col)
    c.rrect((x + s * .06, y + s * .3, x + s * .94, y + s * .46), s * .05, col)
    c.rect((x + s * .44, y + s * .3, x + s * .56, y + s * .9), ribbon)
    c.ellipse((x + s * .22, y + s * .1, x + s * .5, y + s * .32), None, ribbon, s * .07)
    c.ellipse((x + s * .5, y + s * .1, x + s * .78, y + s * .32), None, ribbon, s * .07)


def ic_keys(c, x, y, s, white, black):
    c.rrect((x + s * .1, y + s * .2, x + s * .9, y + s * .82), s * .06, white)
    for i in range(1, 5):
        xx = x + s * (.1 + .16 * i)
        c.rect((xx - s * .008, y + s * .2, xx + s * .008, y + s * .82), black)
    for i in (1, 2, 4):
        xx = x + s * (.1 + .16 * i)
        c.rect((xx - s * .05, y + s * .2, xx + s * .05, y + s * .55), black)


def ic_bell(c, x, y, s, col):
    c.poly([(x + s * .2, y + s * .75), (x + s * .28, y + s * .4), (x + s * .5, y + s * .2),
            (x + s * .72, y + s * .4), (x + s * .8, y + s * .75)], col)
    c.circle(x + s * .5, y + s * .4, s * .22, col)
    c.rrect((x + s * .14, y + s * .7, x + s * .86, y + s * .8), s * .04, col)
    c.circle(x + s * .5, y + s * .86, s * .08, col)
    c.circle(x + s * .5, y + s * .16, s * .06, col)


def ic_guitar(c, x, y, s, col, neck, strings=6):
    c.rrect((x + s * .46, y + s * .06, x + s * .56, y + s * .55), s * .03, neck)
    c.rrect((x + s * .42, y + s * .02, x + s * .6, y + s * .14), s * .04, neck)
    c.circle(x + s * .51, y + s * .62, s * .19, col)
    c.circle(x + s * .51, y + s * .78, s * .2, col)
    c.circle(x + s * .51, y + s * .68, s * .06, neck)
    if strings == 4:
        c.rect((x + s * .38, y + s * .86, x + s * .64, y + s * .9), neck)


def ic_drum(c, x, y, s, col, skin):
    c.rrect((x + s * .16, y + s * .3, x + s * .84, y + s * .82), s * .12, col)
    c.ellipse((x + s * .16, y + s * .2, x + s * .84, y + s * .42), skin)
    c.line([(x + s * .2, y + s * .05), (x + s * .42, y + s * .28)], (120, 72, 40), s * .06)
    c.line([(x + s * .8, y + s * .05), (x + s * .58, y + s * .28)], (120, 72, 40), s * .06)
    for t in (.45, .7):
        c.rect((x + s * .16, y + s * t, x + s * .84, y + s * (t + .03)), skin)


def ic_box(c, x, y, s, col, lid):
    c.rrect((x + s * .12, y + s * .42, x + s * .88, y + s * .86), s * .06, col)
    c.poly([(x + s * .12, y + s * .42), (x + s * .22, y + s * .18), (x + s * .78, y + s * .18),
            (x + s * .88, y + s * .42)], lid)
    c.line([(x + s * .88, y + s * .64), (x + s * .97, y + s * .64), (x + s * .97, y + s * .5)], lid, s * .05)
    ic_note(c, x + s * .32, y + s * .46, s * .36, lid)
