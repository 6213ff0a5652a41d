"""Packs images into one texture with a property-list atlas (format 2, unrotated, untrimmed)."""
import math

from PIL import Image
from common import png_bytes, scramble, write_bytes, write_plist

PAD = 2


def _rect(x, y, w, h):
    return "{{%d,%d},{%d,%d}}" % (x, y, w, h)


def pack(items, max_width=2048):
    """items: dict name -> RGBA image. Returns (sheet, {name: (x, y, w, h)})."""
    # Tallest first, then by name, so the layout is the same on every run.
    order = sorted(items, key=lambda n: (-items[n].height, -items[n].width, n))
    area = sum((items[n].width + PAD) * (items[n].height + PAD) for n in order)
    width = min(max_width, max(max(items[n].width for n in order) + 2 * PAD, int(math.sqrt(area) * 1.15)))
    x = y = PAD
    row_h = 0
    places = {}
    for n in order:
        w, h = items[n].size
        if x + w + PAD > width:
            x = PAD
            y += row_h + PAD
            row_h = 0
        places[n] = (x, y, w, h)
        x += w + PAD
        row_h = max(row_h, h)
    height = y + row_h + PAD
    sheet = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    for n in order:
        px, py, _, _ = places[n]
        sheet.paste(items[n], (px, py))
    return sheet, places


def write_atlas(plist_rel, png_rel, items):
    sheet, places = pack(items)
    write_bytes(png_rel, scramble(png_bytes(sheet)))
    frames = {}
    for n in sorted(places):
        x, y, w, h = places[n]
        frames[n] = {
            "frame": _rect(x, y, w, h),
            "offset": "{0,0}",
            "rotated": False,
            "sourceColorRect": _rect(0, 0, w, h),
            "sourceSize": "{%d,%d}" % (w, h),
        }
    texture = png_rel.rsplit("/", 1)[-1]
    write_plist(plist_rel, {
        "frames": frames,
        "metadata": {
            "format": 2,
            "realTextureFileName": texture,
            "size": "{%d,%d}" % sheet.size,
            "textureFileName": texture,
        },
    })
