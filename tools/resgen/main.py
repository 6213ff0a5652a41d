"""Builds Resources/ part by part; with no arguments, every part. Writes tools/manifest.txt."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import common  # noqa: E402

PARTS = ["fonts", "data", "texts", "art", "samples", "songs", "minigames"]


def write_manifest():
    paths = []
    for base, dirs, files in os.walk(common.RES):
        dirs.sort()
        for f in sorted(files):
            paths.append(os.path.relpath(os.path.join(base, f), common.RES))
    with open(os.path.join(common.TOOLS, "manifest.txt"), "w", encoding="utf-8") as f:
        f.write("# Every file shipped under Resources/, one path a line (made by tools/build-resources).\n")
        f.write("\n".join(sorted(paths)) + "\n")


def main(argv):
    parts = argv or PARTS
    for p in parts:
        if p not in PARTS:
            raise SystemExit("unknown part '%s' (parts: %s)" % (p, " ".join(PARTS)))
    for p in parts:
        print("build-resources: %s" % p)
        __import__(p).build()
    write_manifest()


if __name__ == "__main__":
    main(sys.argv[1:])
