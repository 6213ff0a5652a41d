"""Fonts from Debian's freely licensed font packages, copied under the names the game uses."""
import shutil
from common import out_path

# (shipped path, Debian file, licence file beside it)
FONTS = [
    ("fonts/arial.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
     "/usr/share/doc/fonts-dejavu-core/copyright", "fonts/LICENSE-DejaVu.txt"),
    ("fonts/fradm.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
     "/usr/share/doc/fonts-dejavu-core/copyright", "fonts/LICENSE-DejaVu.txt"),
    # The block puzzle's rounded tip face; its CJK glyphs come from the fallback chain.
    ("fonts/cn_classic_round.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
     "/usr/share/doc/fonts-dejavu-core/copyright", "fonts/LICENSE-DejaVu.txt"),
    # Arabic: DejaVu's Arabic lacks several presentation forms, so the chain tries KACST next.
    ("fonts/KacstBook.ttf", "/usr/share/fonts/truetype/kacst/KacstBook.ttf",
     "/usr/share/doc/fonts-kacst/copyright", "fonts/LICENSE-KACST.txt"),
    # Simplified and traditional Chinese, kana and Hangul in one face.
    ("fonts/jianti.ttf", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
     "/usr/share/doc/fonts-wqy-microhei/copyright", "fonts/LICENSE-WenQuanYi.txt"),
]

# The chain a label falls back over, in order, for glyphs its own font lacks.
FALLBACK_CHAIN = ["fonts/arial.ttf", "fonts/KacstBook.ttf", "fonts/jianti.ttf"]


def build():
    for dest, src, lic, lic_dest in FONTS:
        shutil.copyfile(src, out_path(dest))
        shutil.copyfile(lic, out_path(lic_dest))
    with open(out_path("fonts/fallback.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(FALLBACK_CHAIN) + "\n")
