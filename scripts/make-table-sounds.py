#!/usr/bin/env python3
"""Synthesises the play table's sound clips into Assets/Resources/Quorvale/Audio/.

Standard library only and seeded, so running it again gives byte-identical files:
    python3 scripts/make-table-sounds.py
Every clip is 16-bit mono at 22050 Hz. One-shots start and end on short fades so they never
click; the two loops (RollRuning, AddCoin) are built to be exactly periodic over their length,
so the engine can repeat them without a seam.
"""
import math
import os
import random
import struct
import wave

RATE = 22050
# Peaks stay under -1 dBFS after rounding; clips sit a little lower by default for headroom.
CEILING_DB = -1.0
OUT_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Assets", "Resources",
                       "Quorvale", "Audio")

rng = random.Random(20260317)


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def add_at(buf, start, sig, wrap=False):
    """Mixes sig into buf from sample start; a loop wraps the overflow back to its head."""
    n = len(buf)
    for i, v in enumerate(sig):
        j = start + i
        if j >= n:
            if not wrap:
                break
            j %= n
        buf[j] += v


def tone(freq, seconds, decay, partials=((1.0, 1.0),)):
    """A struck tone: partials (ratio, gain) under one exponential decay (time constant)."""
    n = int(round(seconds * RATE))
    out = [0.0] * n
    for ratio, gain in partials:
        if freq * ratio >= RATE / 2:
            continue  # above Nyquist it would fold back as a stray low whistle
        w = 2 * math.pi * freq * ratio / RATE
        # higher partials die away faster, as on a real bell or coin
        tau = decay / math.sqrt(ratio) * RATE
        for i in range(n):
            out[i] += gain * math.sin(w * i) * math.exp(-i / tau)
    # a strike still takes a millisecond to speak, and a cut-off tail must not click
    return edge_fades(out, fade_in=0.001, fade_out=0.005)


def glide(f0, f1, seconds, vibrato_hz=0.0, vibrato_depth=0.0, harmonics=((1, 1.0),)):
    """A sustained voice whose pitch moves from f0 to f1 (exponentially), with vibrato."""
    n = int(round(seconds * RATE))
    out = [0.0] * n
    ph = 0.0
    for i in range(n):
        t = i / RATE
        f = f0 * (f1 / f0) ** (i / max(1, n - 1))
        f *= 1 + vibrato_depth * math.sin(2 * math.pi * vibrato_hz * t)
        ph += 2 * math.pi * f / RATE
        out[i] = sum(g * math.sin(k * ph) for k, g in harmonics)
    return out


def pitch_drop(f_start, f_end, drop_tau, decay_tau, seconds):
    """A decaying sine whose pitch falls from f_start towards f_end: thumps and pops."""
    out = [0.0] * int(round(seconds * RATE))
    ph = 0.0
    for i in range(len(out)):
        f = f_end + (f_start - f_end) * math.exp(-i / (drop_tau * RATE))
        ph += 2 * math.pi * f / RATE
        out[i] = math.sin(ph) * math.exp(-i / (decay_tau * RATE))
    return out


def noise(seconds):
    return [rng.uniform(-1, 1) for _ in range(int(round(seconds * RATE)))]


def bandpass(sig, centre, q, passes=1):
    """RBJ band-pass biquad. With passes=2 it runs over a periodic signal twice and keeps the
    second pass, so the filter has already settled when the loop wraps."""
    w0 = 2 * math.pi * centre / RATE
    alpha = math.sin(w0) / (2 * q)
    b0, b2 = alpha, -alpha
    a0, a1, a2 = 1 + alpha, -2 * math.cos(w0), 1 - alpha
    b0, b2, a1, a2 = b0 / a0, b2 / a0, a1 / a0, a2 / a0
    x1 = x2 = y1 = y2 = 0.0
    out = [0.0] * len(sig)
    for _ in range(passes):
        for i, x in enumerate(sig):
            y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2
            x2, x1, y2, y1 = x1, x, y1, y
            out[i] = y
    return out


def lowpass(sig, cutoff):
    k = 1 - math.exp(-2 * math.pi * cutoff / RATE)
    y = 0.0
    out = [0.0] * len(sig)
    for i, x in enumerate(sig):
        y += k * (x - y)
        out[i] = y
    return out


def envelope(sig, attack, release):
    """Linear attack and a quadratic release over the tail of the signal."""
    n = len(sig)
    a = max(1, int(attack * RATE))
    r = max(1, int(release * RATE))
    out = list(sig)
    for i in range(n):
        g = min(1.0, i / a)
        if i > n - r:
            g *= ((n - i) / r) ** 2
        out[i] *= g
    return out


def edge_fades(sig, fade_in=0.002, fade_out=0.012):
    """Raised-cosine fades so a one-shot starts and ends at exactly zero."""
    out = list(sig)
    n = len(out)
    fi, fo = int(fade_in * RATE), int(fade_out * RATE)
    for i in range(min(fi, n)):
        out[i] *= 0.5 - 0.5 * math.cos(math.pi * i / fi)
    for i in range(min(fo, n)):
        out[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / fo)
    if n:
        out[0] = out[-1] = 0.0
    return out


def remove_dc(sig):
    mean = sum(sig) / len(sig)
    return [v - mean for v in sig]


def write(name, sig, peak_db):
    assert peak_db <= CEILING_DB - 0.5, name
    peak = max(abs(v) for v in sig) or 1.0
    gain = 10 ** (peak_db / 20) / peak
    frames = b"".join(struct.pack("<h", int(round(v * gain * 32767))) for v in sig)
    path = os.path.join(OUT_DIR, name + ".wav")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)
    print(f"{name}.wav  {len(sig) / RATE:.3f} s  peak {peak_db:.1f} dBFS")


def ghost():
    """A wobbling, sinking theremin pair with a breath of wind behind it."""
    dur = 0.62
    low = glide(560, 300, dur, vibrato_hz=7, vibrato_depth=0.05,
                harmonics=((1, 1.0), (2, 0.18), (3, 0.06)))
    high = glide(560 * 1.414, 300 * 1.414, dur, vibrato_hz=5.3, vibrato_depth=0.06)
    wind = bandpass(noise(dur), 700, 0.8)
    sig = [a + 0.35 * b + 0.5 * c for a, b, c in zip(low, high, wind)]
    return edge_fades(envelope(sig, 0.07, 0.3), fade_out=0.02)


def d9():
    """Two bright bell strikes, a fifth apart: a spin has been queued."""
    bell = ((1.0, 1.0), (2.0, 0.45), (3.0, 0.22), (4.16, 0.12))
    sig = silence(0.36)
    add_at(sig, 0, tone(1318.5, 0.36, 0.11, partials=bell))
    add_at(sig, int(0.065 * RATE), tone(1975.5, 0.36 - 0.065, 0.1, partials=bell))
    return edge_fades(sig, fade_out=0.03)


def coin(freq, seconds, decay):
    """One metallic clink: inharmonic partials and a short bright strike transient."""
    partials = ((1.0, 1.0), (1.47, 0.7), (2.09, 0.5), (2.56, 0.35), (3.17, 0.2))
    sig = tone(freq, seconds, decay, partials=partials)
    strike = bandpass(noise(0.012), freq * 2, 1.2)
    add_at(sig, 0, [0.6 * v * (1 - i / len(strike)) for i, v in enumerate(strike)])
    return sig


def win77():
    """Coin on coin: two clinks, the second a little higher."""
    sig = silence(0.36)
    add_at(sig, 0, coin(2200, 0.36, 0.09))
    add_at(sig, int(0.075 * RATE), [0.8 * v for v in coin(2650, 0.36 - 0.075, 0.08)])
    return edge_fades(sig, fade_out=0.03)


def roll_running():
    """Reels spinning: a motor whirr with twelve detent ticks, exactly periodic over 0.5 s.

    Every steady component is a whole multiple of the loop rate (2 Hz), the rushing noise is
    filtered as a periodic signal, and tick tails wrap to the head, so the last sample runs
    straight into the first."""
    n = int(0.5 * RATE)
    loop_hz = RATE / n
    sig = [0.0] * n
    for i in range(n):
        t = i / RATE
        wobble = 0.75 + 0.25 * math.sin(2 * math.pi * 8 * loop_hz * t)
        sig[i] = wobble * (0.5 * math.sin(2 * math.pi * 55 * loop_hz * t) +
                           0.25 * math.sin(2 * math.pi * 110 * loop_hz * t) +
                           0.1 * math.sin(2 * math.pi * 165 * loop_hz * t))
    rush = bandpass(noise(n / RATE), 1800, 0.9, passes=2)
    for i in range(n):
        sig[i] += 0.22 * rush[i]
    ticks = 12
    # ticks sit half a step off the loop point, so the wrap falls in a quiet gap
    for k in range(ticks):
        start = int(round((k + 0.5) * n / ticks))
        tick = bandpass(noise(0.03), 2600 if k % 2 else 3100, 3.0)
        env = [math.exp(-i / (0.004 * RATE)) for i in range(len(tick))]
        add_at(sig, start, [1.6 * v * e for v, e in zip(tick, env)], wrap=True)
    return remove_dc(sig)


def roll_stop():
    """A soft clunk: a falling low thump and a muffled wooden knock."""
    dur = 0.25
    thump = pitch_drop(160, 70, 0.03, 0.06, dur)
    knock = lowpass(noise(dur), 900)
    knock = [3.0 * v * math.exp(-i / (0.012 * RATE)) for i, v in enumerate(knock)]
    wood = tone(820, dur, 0.02, partials=((1.0, 1.0), (2.7, 0.3)))
    sig = [a + b + 0.25 * c for a, b, c in zip(thump, knock, wood)]
    return edge_fades(remove_dc(sig), fade_in=0.001, fade_out=0.04)


def brass(freq, seconds, decay):
    """A bright, slightly square lead: odd harmonics under one decay, with a soft onset."""
    sig = tone(freq, seconds, decay,
               partials=((1, 1.0), (2, 0.3), (3, 0.35), (5, 0.15), (7, 0.07)))
    a = int(0.008 * RATE)
    return [v * min(1.0, i / a) for i, v in enumerate(sig)]


def roll_win():
    """A rising arpeggio into a shimmering major chord, with chimes on top."""
    dur = 1.05
    sig = silence(dur)
    notes = [523.25, 659.25, 783.99, 1046.5]
    step = int(0.085 * RATE)
    for k, f in enumerate(notes):
        add_at(sig, k * step, brass(f, 0.3, 0.09))
    chord_at = 4 * step
    chord_len = len(sig) - chord_at
    for f, g in [(523.25, 0.7), (659.25, 0.6), (783.99, 0.6), (1046.5, 0.5)]:
        voice = glide(f, f, chord_len / RATE, vibrato_hz=6, vibrato_depth=0.004,
                      harmonics=((1, 1.0), (2, 0.25), (3, 0.2)))
        add_at(sig, chord_at, [g * v for v in envelope(voice, 0.02, 0.45)])
    bell = ((1.0, 1.0), (2.0, 0.4), (3.0, 0.2))
    for k, f in enumerate([2093.0, 2637.0, 3136.0, 4186.0]):
        add_at(sig, chord_at + k * int(0.06 * RATE), [0.35 * v for v in tone(f, 0.4, 0.12,
                                                                            partials=bell)])
    return edge_fades(sig, fade_out=0.06)


def add_coin():
    """Count-up ticks: five alternating coin pings per 0.4 s, wrapped so the loop is seamless."""
    n = int(0.4 * RATE)
    ticks = 5
    sig = [0.0] * n
    for k in range(ticks):
        f = 2637.0 if k % 2 == 0 else 3136.0
        add_at(sig, (2 * k + 1) * n // (2 * ticks), coin(f, 0.12, 0.025), wrap=True)
    return remove_dc(sig)


def button():
    """A short UI pop: a quick downward chirp and a tiny click."""
    dur = 0.08
    sig = pitch_drop(1550, 650, 0.008, 0.018, dur)
    click = bandpass(noise(0.004), 4000, 1.5)
    add_at(sig, 0, [0.5 * v for v in click])
    return edge_fades(sig, fade_in=0.001, fade_out=0.015)


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    write("Ghost", ghost(), -3.0)
    write("d9", d9(), -3.0)
    write("win77", win77(), -3.0)
    write("RollRuning", roll_running(), -8.0)
    write("RollStop", roll_stop(), -4.0)
    write("Roll_Win", roll_win(), -3.0)
    write("AddCoin", add_coin(), -6.0)
    write("Button", button(), -5.0)


if __name__ == "__main__":
    main()
