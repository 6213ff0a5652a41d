"""The mini-games' resources: every module in mini/ builds its own game's files."""
import importlib
import os

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "mini")


def build():
    for name in sorted(f[:-3] for f in os.listdir(HERE) if f.endswith(".py") and not f.startswith("_")):
        print("build-resources: minigames/%s" % name)
        importlib.import_module("mini." + name).build()
