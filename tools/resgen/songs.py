"""Compiles the songs of tools/songs/*.song into "song/<name>" and "data/song_list.data".

A song file holds its titles, its source, tempo and metre, the melody as note tokens with
durations, bar by bar, and the accompaniment as chord symbols that a pattern spells out into
bass and chord notes. Every bar of both voices must fill the metre exactly."""
import glob
import math
import os
import re

from common import TOOLS, b64_json, write_text
from samples import NAMES

MIDI_OF = {n: 21 + i for i, n in enumerate(NAMES)}
NAME_OF = {v: k for k, v in MIDI_OF.items()}
WHOLE = 128  # duration units of a whole note: quarter J = 32, eighth K = 16
LETTERS = [("G", 256), ("H", 128), ("I", 64), ("J", 32), ("K", 16), ("L", 8), ("M", 4), ("N", 2), ("O", 1)]
PITCH = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
QUALITY = {"": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10), "maj7": (0, 4, 7, 11),
           "dim": (0, 3, 6), "sus4": (0, 5, 7), "6": (0, 4, 7, 9)}


class SongError(Exception):
    pass


def letters(units):
    out = ""
    for ch, v in LETTERS:
        while units >= v:
            out += ch
            units -= v
    return out


def duration(text):
    """'4' quarter, '8.' dotted eighth, '2..' double-dotted half, '4t' a triplet quarter is refused."""
    m = re.fullmatch(r"(1|2|4|8|16|32)(\.*)", text)
    if not m:
        raise SongError("bad duration '%s'" % text)
    base = WHOLE // int(m.group(1))
    total, add = base, base
    for _ in m.group(2):
        add //= 2
        total += add
    return total


def parse_note(tok):
    names, _, dur = tok.partition(":")
    if not dur:
        raise SongError("note '%s' has no duration" % tok)
    units = duration(dur)
    if names == "r":
        return [], units
    out = []
    for n in names.split("&"):
        if n not in MIDI_OF:
            raise SongError("unknown note name '%s'" % n)
        out.append(n)
    return out, units


def token(names, units):
    if not names:
        return "O[%s]" % letters(units)
    if len(names) == 1:
        return "%s[%s]" % (names[0], letters(units))
    return "(%s)[%s]" % ("&".join(names), letters(units))


def chord_notes(sym):
    m = re.fullmatch(r"([A-G])(#|b)?(maj7|m7|m|7|dim|sus4|6)?(?:/([A-G])(#|b)?)?", sym)
    if not m:
        raise SongError("bad chord '%s'" % sym)
    root = PITCH[m.group(1)] + {"#": 1, "b": -1, None: 0}[m.group(2)]
    tones = [(root + i) % 12 for i in QUALITY[m.group(3) or ""]]
    bass = root
    if m.group(4):
        bass = PITCH[m.group(4)] + {"#": 1, "b": -1, None: 0}[m.group(5)]
    bass_midi = 36 + bass % 12  # C-0 .. B-0
    # Close voicing from g (MIDI 55) upward keeps the chord under the melody.
    mids = sorted(52 + (t - 52) % 12 for t in tones)
    return bass_midi, mids


def spell(pattern, sym, units, beat):
    """The notes that a pattern plays for one chord lasting `units`."""
    if sym == "-":
        return [([], units)]
    bass, mids = chord_notes(sym)
    b = NAME_OF[bass]
    ch = [NAME_OF[m] for m in mids]
    fifth = NAME_OF[bass + 7] if bass + 7 in NAME_OF else b
    if pattern == "block" or units < beat:
        return [([b] + ch, units)]
    beats = units // beat
    out = []
    if pattern == "waltz":
        for i in range(beats):
            out.append(([b] if i == 0 else ch, beat))
    elif pattern == "stride":
        for i in range(beats):
            out.append(([b] if i % 4 == 0 else [fifth] if i % 4 == 2 else ch, beat))
    elif pattern == "alberti":
        seq = [mids[0], mids[-1], mids[1], mids[-1]]
        for i in range(beats * 2):
            out.append(([NAME_OF[seq[i % 4]]] if i else [b, NAME_OF[seq[0]]], beat // 2))
    elif pattern == "arpeggio":
        seq = [bass, bass + 7, mids[1] + 12 if mids[1] + 12 < 72 else mids[1], bass + 12]
        for i in range(beats * 2):
            out.append(([NAME_OF[seq[i % 4]]], beat // 2))
    elif pattern == "pulse":
        for i in range(beats):
            out.append(([b] + ch if i == 0 else ch, beat))
    else:
        raise SongError("unknown pattern '%s'" % pattern)
    left = units - beats * beat
    if left:
        out.append((ch, left))
    return out


def read_song(path):
    meta, main, chords = {}, [], []
    target = None
    with open(path, encoding="utf-8") as f:
        for n, raw in enumerate(f, 1):
            line = raw.rstrip()
            # "#" also writes sharps, so only a whole line that starts with "# " is a comment.
            if not line.strip() or line.lstrip().startswith("# "):
                continue
            if line.startswith("main:"):
                target, line = main, line[5:]
            elif line.startswith("chords:"):
                target, line = chords, line[7:]
            elif re.match(r"^[a-z.]+ *=", line) and not line.startswith(" "):
                k, _, v = line.partition("=")
                meta[k.strip()] = v.strip()
                target = None
                continue
            if target is None:
                raise SongError("%s:%d: text outside main: or chords:" % (path, n))
            target.append(line)
    return meta, " ".join(main), " ".join(chords)


def bars_of(text):
    return [b.split() for b in text.split("|") if b.strip()]


def compile_song(path):
    meta, main_text, chord_text = read_song(path)
    name = os.path.splitext(os.path.basename(path))[0]
    num, den = (int(x) for x in meta.get("time", "4/4").split("/"))
    bar_units = WHOLE * num // den
    # The accompaniment's pulse: the quarter, the dotted quarter in 6/8, or as the song says.
    beat = WHOLE * 3 // 8 if den == 8 and num % 3 == 0 else WHOLE // den
    if "beat" in meta:
        beat = duration(meta["beat"])
    pickup = duration(meta["pickup"]) if "pickup" in meta else 0
    pattern = meta.get("pattern", "pulse")
    mbars = bars_of(main_text)
    cbars = bars_of(chord_text)
    if len(mbars) != len(cbars):
        raise SongError("%s: %d melody bars but %d chord bars" % (name, len(mbars), len(cbars)))
    periods = []
    per = int(meta.get("bars", "2"))
    cur_main, cur_second = [], []
    for i, (mb, cb) in enumerate(zip(mbars, cbars)):
        want = pickup if (i == 0 and pickup) else bar_units
        notes = [parse_note(t) for t in mb]
        got = sum(u for _, u in notes)
        if got != want:
            raise SongError("%s: melody bar %d lasts %d units, the metre wants %d" % (name, i + 1, got, want))
        cur_main += [token(n, u) for n, u in notes]
        slot = want // len(cb)
        if slot * len(cb) != want:
            raise SongError("%s: bar %d cannot split into %d chords" % (name, i + 1, len(cb)))
        for sym in cb:
            cur_second += [token(n, u) for n, u in spell(pattern, sym, slot, beat)]
        if (i + 1) % per == 0 or i == len(mbars) - 1 or (i == 0 and pickup):
            periods.append({"main": ",".join(cur_main), "second": ",".join(cur_second)})
            cur_main, cur_second = [], []
    row = duration(meta.get("row", "8"))
    base_beats = row * 2  # a row-long note has a tile length of 1
    tempo = int(meta["tempo"])  # quarter notes a minute
    bpm = max(1, int(round(tempo * 32 / base_beats)))
    # The tune comes round again a little faster each time, so a play builds up speed.
    rounds = int(meta.get("chapters", "3"))
    song = {"chapters": [{"bpm": int(round(bpm * 1.15 ** k)), "baseBeats": float(base_beats), "periods": periods}
                         for k in range(rounds)]}
    score, tiles = score_song(song)
    return name, meta, song, score, tiles


def score_song(song):
    """The maximum score and scoring tiles, walking the tiles as the game makes them."""
    score = tiles = 0
    for ch in song["chapters"]:
        base = ch["baseBeats"]
        for p in ch["periods"]:
            mains = [parse_token(t) for t in p["main"].split(",") if t]
            seconds = [parse_token(t) for t in p["second"].split(",") if t]
            i = si = 0
            mb = sb = 0
            while i < len(mains):
                names, beats = mains[i]
                length = beats * 2 / base
                total = beats
                half = None
                if length < 1 and i + 1 < len(mains) and mains[i + 1][1] * 2 / base < 1:
                    half = mains[i + 1]
                    total += half[1]
                    i += 1
                tile_seconds = []
                while si < len(seconds) and sb < mb + total:
                    tile_seconds.append(seconds[si])
                    sb += seconds[si][1]
                    si += 1
                mb += total
                i += 1
                rest = names == ["mute"] and all(s[0] == ["mute"] for s in tile_seconds)
                if rest:
                    continue
                s = 1 if length <= 1 else math.ceil(length) + 1
                t = 1
                if length < 1 and half and 0 < half[1] * 2 / base < 1:
                    s += 1
                    t += 1
                score += s
                tiles += t
    return score, tiles


def parse_token(t):
    m = re.fullmatch(r"\(?([^\[\)]*)\)?\[([GHIJKLMNO]+)\]", t)
    names = ["mute" if n == "O" else n for n in m.group(1).split("&")]
    return names, sum(dict(LETTERS)[c] for c in m.group(2))


def build():
    entries = []
    files = sorted(glob.glob(os.path.join(TOOLS, "songs", "*.song")))
    compiled = [compile_song(p) for p in files]
    compiled.sort(key=lambda c: (int(c[1]["order"]), c[0]))
    for index, (name, meta, song, score, tiles) in enumerate(compiled):
        write_text("song/%s" % name, b64_json(song))
        lock = meta.get("lock", "free").split()
        lock_type = {"free": 0, "gold": 1, "level": 2}[lock[0]]
        e = {"index": index, "id": int(meta["id"]), "name": name, "nameEN": meta["title.en"],
             "nameCN": meta["title.cn"], "nameTW": meta["title.tw"], "nameAR": meta["title.ar"],
             "nameRU": meta["title.ru"], "lock_type": lock_type,
             "unlock_val": int(lock[1]) if len(lock) > 1 else 0, "score": score, "tiles": tiles}
        if meta.get("new") == "yes":
            e["new"] = True
        entries.append(e)
    ids = [e["id"] for e in entries]
    if len(set(ids)) != len(ids):
        raise SongError("two songs share an id")
    write_text("data/song_list.data", b64_json({"version": 1, "song_list": entries}))
