"""Piano samples and sound effects, rendered with FluidSynth from the General MIDI SoundFont."""
import os
import shutil
import struct
import subprocess
import tempfile
import wave

import numpy as np

from common import out_path

SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
RATE = 44100
NAMES = ["A-2", "#A-2", "B-2"]
for octave, capital in (("-1", True), ("-0", True), ("", False), ("1", False), ("2", False),
                        ("3", False), ("4", False)):
    for n in ["c", "#c", "d", "#d", "e", "f", "#f", "g", "#g", "a", "#a", "b"]:
        NAMES.append((n.upper() if capital else n) + octave)
NAMES.append("c5")
assert len(NAMES) == 88


def _varlen(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.insert(0, (n & 0x7F) | 0x80)
        n >>= 7
    return bytes(out)


def midi_file(events, ticks=480, tempo_us=500000):
    """events: (time in beats, bytes) pairs; one track of format 0 at 120 bpm by default."""
    track = b"\x00\xff\x51\x03" + tempo_us.to_bytes(3, "big")
    last = 0
    for t, data in sorted(events, key=lambda e: (e[0], e[1][0] & 0xF0 != 0x80)):
        tick = int(round(t * ticks))
        track += _varlen(tick - last) + data
        last = tick
    track += b"\x00\xff\x2f\x00"
    return b"MThd" + struct.pack(">IHHH", 6, 0, 1, ticks) + b"MTrk" + struct.pack(">I", len(track)) + track


def notes(program, spec, channel=0):
    """spec: (start beat, length in beats, MIDI note, velocity)."""
    ev = [(0, bytes([0xC0 | channel, program]))]
    for start, length, note, vel in spec:
        ev.append((start, bytes([0x90 | channel, note, vel])))
        ev.append((start + length, bytes([0x80 | channel, note, 0])))
    return ev


def render(events, seconds):
    with tempfile.TemporaryDirectory() as tmp:
        mid = os.path.join(tmp, "in.mid")
        wav = os.path.join(tmp, "out.wav")
        with open(mid, "wb") as f:
            f.write(midi_file(events))
        subprocess.run(["fluidsynth", "-ni", "-q", "-g", "0.7", "-r", str(RATE), "-F", wav,
                        "-o", "synth.reverb.active=0", "-o", "synth.chorus.active=0",
                        "-o", "synth.cpu-cores=1", SOUNDFONT, mid],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with wave.open(wav) as w:
            ch = w.getnchannels()
            pcm = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(np.float64)
    pcm = pcm.reshape(-1, ch).mean(axis=1) / 32768.0
    return pcm[: int(seconds * RATE)]


def shape(pcm, seconds, peak=0.7, fade=0.25):
    """Trims the silence before the attack, cuts to length with a fade, and sets the peak."""
    loud = np.nonzero(np.abs(pcm) > 0.002)[0]
    if len(loud):
        pcm = pcm[max(0, loud[0] - 20):]
    pcm = pcm[: int(seconds * RATE)]
    if len(pcm) < int(seconds * RATE):
        pcm = np.concatenate([pcm, np.zeros(int(seconds * RATE) - len(pcm))])
    n = int(fade * RATE)
    pcm[-n:] *= np.linspace(1.0, 0.0, n) ** 2
    top = np.max(np.abs(pcm))
    if top > 0:
        pcm = pcm * (peak / top)
    return pcm


def encode(rel, pcm, bitrate=64):
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "in.wav")
        with wave.open(wav, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes((np.clip(pcm, -1, 1) * 32767).astype("<i2").tobytes())
        # Constant bit rate, mono, no tags: the bytes depend on the samples alone.
        subprocess.run(["lame", "--quiet", "-m", "m", "--cbr", "-b", str(bitrate), "--noreplaygain",
                        wav, out_path(rel)], check=True)


def piano_samples():
    for i, name in enumerate(NAMES):
        midi = 21 + i
        pcm = render(notes(0, [(0, 2.4, midi, 100)]), 2.0)
        # Low strings ring longer; high ones die fast, so they get a shorter file.
        length = 1.5 if midi < 84 else 1.1
        # Equal loudness by ear: the bass reads louder at the same peak.
        peak = 0.62 + 0.2 * (midi - 21) / 87
        encode("music/%s.mp3" % name, shape(pcm, length, peak))
    encode("music/empty.mp3", np.zeros(int(0.1 * RATE)))


def noise_rumble(seconds, seed):
    rng = np.random.RandomState(seed)
    n = int(seconds * RATE)
    x = rng.standard_normal(n)
    # A few one-pole low-pass passes turn white noise into a rumble.
    for a in (0.02, 0.03, 0.05):
        y = np.empty(n)
        acc = 0.0
        for i in range(n):
            acc += a * (x[i] - acc)
            y[i] = acc
        x = y
    t = np.arange(n) / RATE
    env = np.minimum(1.0, t / 0.03) * np.exp(-t * 2.2) * (1 + 0.6 * np.sin(t * 23) * np.exp(-t * 3))
    return x * env


def effects():
    # A wrong tap: a soft, low cluster of seconds on the piano.
    encode("audio/error_piano.mp3", shape(render(notes(0, [(0, 1, 40, 110), (0, 1, 41, 110), (0, 1, 46, 100)]),
                                                 1.2), 0.8, 0.75, 0.3))
    # Ice breaks: bright glockenspiel shards falling.
    encode("audio/broken.mp3", shape(render(notes(9, [(0, .3, 96, 120), (.06, .3, 101, 110), (.12, .3, 93, 100),
                                                      (.18, .3, 98, 90), (.24, .3, 89, 80)]), 1.2), 0.9, 0.7, 0.4))
    # Gold gained: a quick rising sparkle on the celesta.
    encode("audio/bonus_diamond.mp3", shape(render(notes(8, [(0, .4, 84, 110), (.12, .4, 88, 110),
                                                             (.24, .4, 91, 110), (.36, .8, 96, 120)]), 1.6), 1.3, 0.7, 0.5))
    # A dropped row: a dull timpani thud.
    encode("audio/tileDrop.mp3", shape(render(notes(47, [(0, 1, 41, 120)]), 1.0), 0.7, 0.75, 0.3))
    encode("audio/thunder.mp3", shape(noise_rumble(2.2, 5), 2.2, 0.85, 0.8))
    # Daily gift: coins on the music box.
    encode("audio/get_gold.mp3", shape(render(notes(10, [(0, .3, 88, 110), (.1, .3, 91, 110), (.2, .3, 96, 110),
                                                         (.3, .3, 100, 110), (.4, .9, 103, 120)]), 1.8), 1.6, 0.7, 0.5))
    # Results: a short falling phrase on the piano, ending on the tonic.
    encode("audio/game_over.mp3", shape(render(notes(0, [(0, .5, 72, 100), (.5, .5, 67, 95), (1, .5, 64, 90),
                                                         (1.5, 1.5, 60, 95), (1.5, 1.5, 48, 80), (1.5, 1.5, 55, 80)]),
                                               3.2), 3.0, 0.75, 0.6))
    # Level up: a bright brass fanfare.
    encode("audio/lvup.mp3", shape(render(notes(61, [(0, .25, 60, 110), (.25, .25, 64, 110), (.5, .25, 67, 110),
                                                     (.75, 1.2, 72, 120), (.75, 1.2, 64, 100)]), 2.2), 2.0, 0.75, 0.5))


def build():
    piano_samples()
    effects()
    # The samples are rendered from the SoundFont, so its licence travels with them.
    shutil.copyfile("/usr/share/doc/fluid-soundfont-gm/copyright", out_path("music/LICENSE-FluidR3_GM.txt"))
