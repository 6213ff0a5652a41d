"""Shared helpers: paths, the resource key, deterministic writers for PNG, JPG and plists."""
import io
import os
import re
import base64
import json

TOOLS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ROOT = os.path.dirname(TOOLS)
RES = os.path.join(ROOT, "Resources")
MARKER = b"dataencrypto"


def resource_key():
    """The scramble key: the build setting when given, else the default the app compiles in."""
    env = os.environ.get("LUMBRASTEL_RESOURCE_KEY")
    if env:
        return int(env)
    with open(os.path.join(ROOT, "Classes", "app", "ResourceKey.h"), encoding="utf-8") as f:
        m = re.search(r"#define\s+LUMBRASTEL_RESOURCE_KEY\s+(\d+)", f.read())
    if not m:
        raise SystemExit("Classes/app/ResourceKey.h holds no LUMBRASTEL_RESOURCE_KEY default")
    return int(m.group(1))


def scramble(data):
    mask = resource_key() & 0xFF
    return bytes(b ^ mask for b in data) + MARKER


def out_path(rel):
    path = os.path.join(RES, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    return path


def write_bytes(rel, data):
    with open(out_path(rel), "wb") as f:
        f.write(data)


def write_text(rel, text):
    write_bytes(rel, text.encode("utf-8"))


def png_bytes(img):
    buf = io.BytesIO()
    # No text chunks and no time chunk, so the bytes depend on the pixels alone.
    img.save(buf, format="PNG", optimize=False, compress_level=9)
    return buf.getvalue()


def save_png(rel, img):
    write_bytes(rel, scramble(png_bytes(img)))


def save_jpg(rel, img):
    buf = io.BytesIO()
    img.convert("RGB").save(buf, format="JPEG", quality=88, optimize=True)
    write_bytes(rel, scramble(buf.getvalue()))


def write_json(rel, obj, indent=2):
    write_text(rel, json.dumps(obj, ensure_ascii=False, indent=indent, sort_keys=False) + "\n")


def b64_json(obj):
    raw = json.dumps(obj, ensure_ascii=False, separators=(",", ":")).encode("utf-8")
    return base64.b64encode(raw).decode("ascii")


def _plist_value(v, ind):
    pad = "\t" * ind
    if isinstance(v, bool):
        return pad + ("<true/>" if v else "<false/>")
    if isinstance(v, int):
        return pad + "<integer>%d</integer>" % v
    if isinstance(v, float):
        return pad + "<real>%s</real>" % repr(round(v, 4))
    if isinstance(v, str):
        s = v.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
        return pad + "<string>%s</string>" % s
    if isinstance(v, dict):
        lines = [pad + "<dict>"]
        for k in v:  # insertion order: callers sort where it matters
            lines.append(pad + "\t<key>%s</key>" % k)
            lines.append(_plist_value(v[k], ind + 1))
        lines.append(pad + "</dict>")
        return "\n".join(lines)
    if isinstance(v, list):
        lines = [pad + "<array>"] + [_plist_value(x, ind + 1) for x in v] + [pad + "</array>"]
        return "\n".join(lines)
    raise TypeError(type(v))


def plist_text(root):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<plist version="1.0">\n' + _plist_value(root, 0) + "\n</plist>\n")


def write_plist(rel, root):
    write_text(rel, plist_text(root))
