#!/usr/bin/env python3
"""Makes the clock's hourly chimes: data/sound/01.mp3 to 24.mp3.

Each file is a small bell striking the hour, one stroke for 1 and 13 up to twelve for 12
and 24, then ringing out. The bell is additive synthesis of a tuned bell's partials (hum,
prime, tierce, quint, nominal and the higher ones), each dying away at its own rate, with
a short bright strike at the start of every stroke. Needs python3 and lame; the output is
the same on every run, so the files are committed and the build only copies them.

    tools/chimes/makechimes.py [OUTPUT_FOLDER]
"""

import math
import os
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 16000
NOMINAL = 880.0
STROKE_GAP = 0.8  # seconds from one stroke to the next
RING_OUT = 1.6  # seconds the last stroke rings before the file ends
FADE = 0.25  # seconds of fade at the very end
BITRATE = 24  # kbit/s, mono

# (frequency as a multiple of the nominal, loudness, seconds to fall to 1/e)
PARTIALS = [
    (0.25, 0.30, 1.6),   # hum
    (0.50, 0.45, 1.2),   # prime
    (0.501, 0.25, 1.2),  # its twin, a slow beat that keeps the tone alive
    (0.60, 0.40, 0.9),   # minor-third tierce, the bell's colour
    (0.75, 0.15, 0.6),   # quint
    (1.00, 0.80, 0.7),   # nominal, the note heard
    (1.25, 0.15, 0.35),
    (1.50, 0.20, 0.25),
    (2.00, 0.10, 0.15),
    (2.66, 0.20, 0.03),  # the clapper's strike
    (3.24, 0.15, 0.02),
]
ATTACK = 0.003


def stroke():
    length = int(RATE * (STROKE_GAP * 11 + RING_OUT))
    samples = [0.0] * length
    for ratio, loudness, decay in PARTIALS:
        step = 2 * math.pi * NOMINAL * ratio / RATE
        fall = math.exp(-1.0 / (decay * RATE))
        level = loudness
        for i in range(min(length, int(decay * RATE * 9))):
            ramp = min(1.0, i / (ATTACK * RATE))
            samples[i] += level * ramp * math.sin(step * i)
            level *= fall
    return samples


def strikes(single, count):
    gap = int(STROKE_GAP * RATE)
    length = gap * (count - 1) + int(RING_OUT * RATE)
    out = [0.0] * length
    for n in range(count):
        start = n * gap
        for i in range(length - start):
            out[start + i] += single[i]
    fade = int(FADE * RATE)
    for i in range(fade):
        out[length - 1 - i] *= i / fade
    return out


def encode(samples, gain, path):
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "chime.wav")
        with wave.open(wav, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(b"".join(struct.pack("<h", round(s * gain * 32767)) for s in samples))
        subprocess.run(
            ["lame", "--quiet", "-t", "--noreplaygain", "-m", "m", "--cbr", "-b", str(BITRATE),
             wav, path],
            check=True)


def main():
    top = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(top, "data", "sound")
    single = stroke()
    bells = {count: strikes(single, count) for count in range(1, 13)}
    gain = 0.89 / max(abs(s) for samples in bells.values() for s in samples)  # -1 dBFS
    for hour in range(1, 25):
        encode(bells[(hour - 1) % 12 + 1], gain, os.path.join(folder, "%02d.mp3" % hour))


if __name__ == "__main__":
    main()
