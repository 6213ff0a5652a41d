"""String tables of the seventeen language folders, from tools/texts/strings.txt."""
import os
from xml.sax.saxutils import quoteattr
from common import TOOLS, write_text

LANGUAGES = ["english", "chinese", "chinese_tradition", "french", "italian", "german", "spanish",
             "dutch", "russian", "korean", "japanese", "hungrian", "portuguese", "arabic",
             "norwegain", "polish", "vietnamese"]


def load():
    """{key: {language: text}} in file order. Values keep trailing spaces (used as prefixes)."""
    table = {}
    key = None
    with open(os.path.join(TOOLS, "texts", "strings.txt"), encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            if line.startswith("["):
                key = line.strip()[1:-1]
                table[key] = {}
                continue
            lang, sep, value = line.partition(" = ")
            if not sep or key is None or lang not in LANGUAGES:
                raise SystemExit("strings.txt:%d: expected '<language> = <text>'" % n)
            table[key][lang] = value
    for k, values in table.items():
        missing = [l for l in LANGUAGES if l not in values]
        if missing:
            raise SystemExit("strings.txt: key %s lacks %s" % (k, ", ".join(missing)))
    return table


def table_keys(table):
    return [k for k in table if not k.startswith("img.")]


def strmap_xml(table, lang):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', "<string>"]
    for k in table_keys(table):
        lines.append("\t<item key=%s value=%s/>" % (quoteattr(k), quoteattr(table[k][lang])))
    lines.append("</string>")
    return "\n".join(lines) + "\n"


def build():
    table = load()
    write_text("config/strMap.xml", strmap_xml(table, "english"))
    for lang in LANGUAGES:
        write_text("language/%s/config/strMap.xml" % lang, strmap_xml(table, lang))
