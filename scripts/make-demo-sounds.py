#!/usr/bin/env python3
"""Writes the demo scene's sounds (16-bit mono WAV) into Assets/Resources/Demo/Audio.

The output is committed; run this again only to change the sounds.
"""
import math
import pathlib
import struct
import wave

RATE = 22050
OUT = pathlib.Path(__file__).resolve().parent.parent / "Assets/Resources/Demo/Audio"


def tone(notes, seconds_each, volume=0.5):
    """A run of notes (Hz), each with a quick attack and an exponential fade."""
    samples = []
    per_note = int(RATE * seconds_each)
    for freq in notes:
        for i in range(per_note):
            t = i / RATE
            envelope = min(1.0, i / 80) * math.exp(-6 * t / seconds_each)
            wave_value = math.sin(2 * math.pi * freq * t) + 0.3 * math.sin(4 * math.pi * freq * t)
            samples.append(volume * envelope * wave_value / 1.3)
    return samples


def write(name, samples):
    OUT.mkdir(parents=True, exist_ok=True)
    with wave.open(str(OUT / name), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 32767)) for s in samples))


write("Click.wav", tone([880, 1320], 0.08))
