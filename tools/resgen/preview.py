"""Contact sheets of the shipped pictures, unscrambled, for a person to look at.
Usage: preview.py OUT.png GLOB... (paths relative to Resources/)."""
import fnmatch
import io
import os
import sys

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import MARKER, RES, resource_key  # noqa: E402


def load(rel):
    data = open(os.path.join(RES, rel), "rb").read()
    if data.endswith(MARKER):
        mask = resource_key() & 0xFF
        data = bytes(b ^ mask for b in data[:-len(MARKER)])
    return Image.open(io.BytesIO(data)).convert("RGBA")


def main(out, patterns, max_w=1400, cell=200):
    names = []
    for base, _, files in os.walk(RES):
        for f in files:
            rel = os.path.relpath(os.path.join(base, f), RES)
            if rel.endswith((".png", ".jpg")) and any(fnmatch.fnmatch(rel, p) for p in patterns):
                names.append(rel)
    names.sort()
    cols = max(1, max_w // cell)
    rows = (len(names) + cols - 1) // cols
    sheet = Image.new("RGBA", (cols * cell, rows * (cell + 14)), (120, 120, 130, 255))
    d = ImageDraw.Draw(sheet)
    for i, n in enumerate(names):
        img = load(n)
        k = min(1.0, (cell - 8) / img.width, (cell - 8) / img.height)
        img = img.resize((max(1, int(img.width * k)), max(1, int(img.height * k))))
        x, y = (i % cols) * cell, (i // cols) * (cell + 14)
        sheet.alpha_composite(img, (x + (cell - img.width) // 2, y + (cell - img.height) // 2))
        d.text((x + 2, y + cell), n[-34:], fill=(255, 255, 255, 255))
    sheet.save(out)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2:])
