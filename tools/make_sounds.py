#!/usr/bin/env python3
"""Synthesises every sound and music loop of the game into assets/Sounds/.

Standard library only and seeded, so a run writes the same files byte for byte.
Usage: tools/make_sounds.py [--out DIR] [--only NAME ...]
"""

import argparse
import math
import os
import random
import struct
import sys
import wave

RATE = 22050
TAU = 2.0 * math.pi


# ---------------------------------------------------------------- building blocks

def silence(seconds):
    return [0.0] * int(seconds * RATE)


def mix_into(dest, src, at=0.0, gain=1.0, wrap=False):
    """Adds src into dest from time `at`; with wrap, what runs past the end comes in at the start."""
    start = int(at * RATE)
    n = len(dest)
    for i, v in enumerate(src):
        j = start + i
        if j >= n:
            if not wrap:
                break
            j %= n
        dest[j] += v * gain
    return dest


def envelope(n, attack, decay, sustain=0.0, release=0.0, hold=0.0):
    """Attack, decay to sustain, hold, release; times in seconds, n samples long."""
    a, d, h, r = (int(t * RATE) for t in (attack, decay, hold, release))
    out = []
    for i in range(n):
        if i < a:
            v = i / max(a, 1)
        elif i < a + d:
            v = 1.0 + (sustain - 1.0) * (i - a) / max(d, 1)
        elif i < a + d + h:
            v = sustain
        elif r > 0 and i < a + d + h + r:
            v = sustain * (1.0 - (i - a - d - h) / r)
        else:
            v = sustain if r == 0 else 0.0
        out.append(v)
    return out


def exp_decay(n, seconds):
    k = 1.0 / max(seconds * RATE, 1.0)
    return [math.exp(-i * k) for i in range(n)]


def osc(shape, freq, seconds, sweep_to=None, curve=1.0, phase=0.0):
    """A tone whose frequency glides from freq to sweep_to (curve > 1 bends the glide late)."""
    n = int(seconds * RATE)
    out = []
    p = phase
    for i in range(n):
        t = i / max(n - 1, 1)
        f = freq if sweep_to is None else freq + (sweep_to - freq) * (t ** curve)
        p += f / RATE
        x = p - math.floor(p)
        if shape == "sine":
            v = math.sin(TAU * x)
        elif shape == "square":
            v = 1.0 if x < 0.5 else -1.0
        elif shape == "saw":
            v = 2.0 * x - 1.0
        elif shape == "tri":
            v = 4.0 * abs(x - 0.5) - 1.0
        else:
            raise ValueError(shape)
        out.append(v)
    return out


def noise(seconds, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(int(seconds * RATE))]


def lowpass(sig, cutoff, cutoff_to=None):
    out = []
    y = 0.0
    n = len(sig)
    for i, x in enumerate(sig):
        c = cutoff if cutoff_to is None else cutoff + (cutoff_to - cutoff) * i / max(n - 1, 1)
        a = 1.0 - math.exp(-TAU * c / RATE)
        y += a * (x - y)
        out.append(y)
    return out


def highpass(sig, cutoff):
    low = lowpass(sig, cutoff)
    return [x - l for x, l in zip(sig, low)]


def mul(a, b):
    return [x * y for x, y in zip(a, b)]


def scale(sig, g):
    return [x * g for x in sig]


def add(*sigs):
    n = max(len(s) for s in sigs)
    out = [0.0] * n
    for s in sigs:
        for i, v in enumerate(s):
            out[i] += v
    return out


def echo(sig, delay, feedback, taps=3):
    out = list(sig) + [0.0] * int(delay * RATE * taps)
    d = int(delay * RATE)
    g = feedback
    for k in range(1, taps + 1):
        for i, v in enumerate(sig):
            out[i + d * k] += v * g
        g *= feedback
    return out


def normalize(sig, peak=0.85):
    m = max((abs(v) for v in sig), default=0.0)
    return sig if m < 1e-9 else [v * peak / m for v in sig]


def fade_edges(sig, fade_in=0.002, fade_out=0.01):
    n = len(sig)
    a, b = int(fade_in * RATE), int(fade_out * RATE)
    out = list(sig)
    for i in range(min(a, n)):
        out[i] *= i / a
    for i in range(min(b, n)):
        out[n - 1 - i] *= i / b
    return out


def note(name):
    """'A4' or 'C#3' to Hz."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semis -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2.0 ** ((semis + (octave - 4) * 12) / 12.0)


def pluck(freq, seconds, bright=0.5, shape="saw"):
    n = int(seconds * RATE)
    tone = osc(shape, freq, seconds)
    tone = lowpass(tone, freq * (2 + 10 * bright), freq * 1.5)
    return mul(tone, exp_decay(n, seconds * 0.35))


# ---------------------------------------------------------------- sound effects

def s_click(rng):
    body = mul(osc("sine", 1900, 0.05, 900), exp_decay(int(0.05 * RATE), 0.012))
    tick = mul(highpass(noise(0.01, rng), 3000), exp_decay(int(0.01 * RATE), 0.002))
    return add(body, scale(tick, 0.4))


def s_sword(rng, pitch=1.0):
    d = 0.22
    n = int(d * RATE)
    swish = lowpass(highpass(noise(d, rng), 700 * pitch), 1500 * pitch, 6000 * pitch)
    env = envelope(n, 0.06, 0.16)
    ring = mul(osc("sine", 2400 * pitch, d, 2100 * pitch), exp_decay(n, 0.05))
    return add(mul(swish, env), scale(mul(ring, envelope(n, 0.07, 0.001, 1.0)), 0.12))


def s_bow(rng):
    d = 0.28
    n = int(d * RATE)
    twang = mul(osc("tri", 190, d, 150), exp_decay(n, 0.08))
    string = mul(osc("saw", 380, d, 300), exp_decay(n, 0.04))
    air = mul(lowpass(highpass(noise(d, rng), 1500), 5000), envelope(n, 0.03, 0.2))
    return add(twang, scale(lowpass(string, 1800), 0.5), scale(air, 0.35))


def s_magic(rng):
    d = 0.45
    n = int(d * RATE)
    sparkle = add(osc("sine", 660, d, 1320, 0.6), scale(osc("sine", 990, d, 1980, 0.6), 0.6),
                  scale(osc("sine", 1485, d, 2970, 0.6), 0.3))
    shimmer = mul(highpass(noise(d, rng), 4000), [0.5 + 0.5 * math.sin(TAU * 18 * i / RATE) for i in range(n)])
    return mul(add(sparkle, scale(shimmer, 0.25)), envelope(n, 0.02, 0.43))


def s_boss_strike(rng):
    d = 0.6
    n = int(d * RATE)
    boom = mul(osc("sine", 110, d, 38, 0.5), exp_decay(n, 0.18))
    crunch = mul(lowpass(noise(d, rng), 900, 200), exp_decay(n, 0.09))
    return add(boom, scale(crunch, 0.8))


def s_boss_throw(rng):
    d = 0.4
    n = int(d * RATE)
    heave = mul(osc("saw", 90, d, 60), envelope(n, 0.05, 0.35))
    whoosh = mul(lowpass(noise(d, rng), 400, 2500), envelope(n, 0.2, 0.2))
    return add(scale(lowpass(heave, 400), 0.6), whoosh)


def s_hit(rng, freq=180.0):
    d = 0.16
    n = int(d * RATE)
    thud = mul(osc("sine", freq, d, freq * 0.45), exp_decay(n, 0.04))
    smack = mul(lowpass(noise(d, rng), 3500, 600), exp_decay(n, 0.025))
    return add(thud, scale(smack, 0.7))


def s_critical(rng):
    d = 0.42
    n = int(d * RATE)
    hit = s_hit(rng, 140.0) + [0.0] * (n - int(0.16 * RATE))
    clang = add(osc("square", 1250, d, 1180), scale(osc("square", 1873, d, 1790), 0.5))
    clang = mul(lowpass(clang, 5000), exp_decay(n, 0.1))
    crack = mul(highpass(noise(d, rng), 2500), exp_decay(n, 0.02))
    return add(scale(hit, 1.1), scale(clang, 0.35), scale(crack, 0.5))


def s_death(rng, base=300.0):
    d = 0.55
    n = int(d * RATE)
    groan = lowpass(osc("saw", base, d, base * 0.35, 0.7), 1400, 300)
    vib = [1.0 + 0.25 * math.sin(TAU * 9 * i / RATE) for i in range(n)]
    fall = mul(lowpass(noise(d, rng), 600), exp_decay(n, 0.12))
    return add(mul(mul(groan, vib), envelope(n, 0.01, 0.54)), scale(fall, 0.5))


def s_destroy(rng):
    d = 0.7
    n = int(d * RATE)
    crash = mul(lowpass(noise(d, rng), 4000, 300), exp_decay(n, 0.15))
    boom = mul(osc("sine", 80, d, 35), exp_decay(n, 0.25))
    debris = silence(d)
    for _ in range(9):
        at = rng.uniform(0.05, 0.5)
        mix_into(debris, mul(osc("sine", rng.uniform(900, 2400), 0.04), exp_decay(int(0.04 * RATE), 0.01)), at,
                 rng.uniform(0.1, 0.25))
    return add(crash, boom, debris)


def s_player_death(rng):
    d = 1.3
    out = silence(d)
    for k, f in enumerate(("E4", "C4", "A3", "E3")):
        mix_into(out, pluck(note(f), 0.55, 0.3, "square"), k * 0.22, 0.5)
    mix_into(out, s_death(rng, 220.0), 0.0, 0.6)
    return out


def s_coins(rng):
    d = 0.6
    out = silence(d)
    for k in range(5):
        f = rng.choice((2637.0, 3136.0, 3520.0, 2960.0))
        blip = mul(add(osc("sine", f, 0.12), scale(osc("sine", f * 1.5, 0.12), 0.4)),
                   exp_decay(int(0.12 * RATE), 0.03))
        mix_into(out, blip, k * 0.07 + rng.uniform(0, 0.02), 0.5)
    return out


def s_purchase(rng):
    d = 0.55
    out = silence(d)
    for k, f in enumerate(("C5", "E5", "G5")):
        mix_into(out, pluck(note(f), 0.3, 0.6, "square"), k * 0.06, 0.35)
    mix_into(out, s_coins(rng), 0.1, 0.6)
    return out


def s_level_up(rng):
    d = 1.1
    out = silence(d)
    for k, f in enumerate(("C5", "E5", "G5", "C6")):
        mix_into(out, pluck(note(f), 0.45, 0.7, "square"), k * 0.09, 0.3)
    chord = add(*(osc("tri", note(f), 0.7) for f in ("C5", "E5", "G5", "C6")))
    mix_into(out, mul(chord, envelope(len(chord), 0.02, 0.68)), 0.36, 0.15)
    sparkle = mul(highpass(noise(0.7, rng), 6000), exp_decay(int(0.7 * RATE), 0.2))
    mix_into(out, sparkle, 0.36, 0.2)
    return out


def s_perks_refresh(rng):
    d = 0.4
    n = int(d * RATE)
    whirl = mul(lowpass(noise(d, rng), 800, 5000), envelope(n, 0.15, 0.25))
    ping = mul(osc("sine", 880, 0.2, 1760), exp_decay(int(0.2 * RATE), 0.06))
    out = scale(whirl, 0.6)
    mix_into(out, ping, 0.18, 0.5)
    return out


def s_perk_select(rng):
    d = 0.5
    out = silence(d)
    for k, f in enumerate(("G5", "D6")):
        mix_into(out, mul(osc("sine", note(f), 0.35), exp_decay(int(0.35 * RATE), 0.12)), k * 0.08, 0.5)
    return out


def s_perks_apply(rng):
    d = 0.8
    n = int(d * RATE)
    rise = mul(add(osc("saw", 220, d, 660), scale(osc("saw", 221.5, d, 663), 0.8)), envelope(n, 0.3, 0.5))
    return add(scale(lowpass(rise, 600, 4000), 0.5), scale(s_perk_select(rng) + [0.0] * (n - int(0.5 * RATE)), 0.6))


def s_rune(rng):
    d = 0.7
    out = silence(d)
    for k, f in enumerate(("A5", "E6", "A6")):
        tone = mul(add(osc("sine", note(f), 0.5), scale(osc("sine", note(f) * 2.01, 0.5), 0.3)),
                   exp_decay(int(0.5 * RATE), 0.15))
        mix_into(out, tone, k * 0.05, 0.4)
    return echo(out, 0.09, 0.35)


def s_paralysis(rng):
    d = 0.9
    n = int(d * RATE)
    buzz = osc("saw", 55, d)
    crackle = [v if rng.random() < 0.08 else 0.0 for v in noise(d, rng)]
    zap = mul(osc("square", 1500, d, 200, 0.5), exp_decay(n, 0.2))
    body = add(scale(lowpass(buzz, 900), 0.6), scale(highpass(crackle, 2000), 0.8), scale(lowpass(zap, 3000), 0.3))
    return mul(body, envelope(n, 0.01, 0.89))


def s_victory(rng):
    d = 1.6
    out = silence(d)
    for k, (f, t) in enumerate((("G4", 0.0), ("C5", 0.15), ("E5", 0.3), ("G5", 0.45))):
        mix_into(out, pluck(note(f), 0.5, 0.6, "square"), t, 0.3)
    chord = add(*(osc("saw", note(f), 1.1) for f in ("C5", "E5", "G5")))
    mix_into(out, mul(lowpass(chord, 2500), envelope(len(chord), 0.03, 1.0, 0.0)), 0.6, 0.2)
    return out


def s_reward(rng):
    d = 0.9
    out = silence(d)
    for k, f in enumerate(("E5", "G#5", "B5", "E6")):
        mix_into(out, mul(osc("tri", note(f), 0.5), exp_decay(int(0.5 * RATE), 0.15)), k * 0.07, 0.35)
    mix_into(out, s_coins(rng), 0.25, 0.5)
    return out


def s_chest(rng):
    d = 0.9
    out = silence(d)
    creak = mul(lowpass(osc("saw", 140, 0.25, 90), 700), envelope(int(0.25 * RATE), 0.05, 0.2))
    mix_into(out, creak, 0.0, 0.5)
    thunk = mul(osc("sine", 120, 0.15, 60), exp_decay(int(0.15 * RATE), 0.04))
    mix_into(out, thunk, 0.2, 0.7)
    mix_into(out, s_coins(rng), 0.28, 0.7)
    return out


# ---------------------------------------------------------------- music

def kick():
    n = int(0.3 * RATE)
    return mul(osc("sine", 150, 0.3, 42, 0.4), exp_decay(n, 0.09))


def snare(rng):
    n = int(0.2 * RATE)
    return add(mul(highpass(noise(0.2, rng), 1200), exp_decay(n, 0.05)),
               scale(mul(osc("sine", 190, 0.2, 160), exp_decay(n, 0.03)), 0.6))


def hat(rng):
    n = int(0.05 * RATE)
    return mul(highpass(noise(0.05, rng), 7000), exp_decay(n, 0.012))


def pad(freqs, seconds):
    n = int(seconds * RATE)
    voices = []
    for f in freqs:
        voices.append(osc("saw", f, seconds))
        voices.append(osc("saw", f * 1.004, seconds, phase=0.3))
    return mul(lowpass(add(*voices), 900), envelope(n, 0.4, 0.2, 0.8, 0.6, max(seconds - 1.2, 0.0)))


def render_loop(bpm, bars, progression, rng, drums, arp_pattern, bass_octave=2, arp_gain=0.12, pad_gain=0.07,
                bass_gain=0.28):
    beat = 60.0 / bpm
    bar = beat * 4
    length = bar * bars
    out = silence(length)
    for b in range(bars):
        root, quality = progression[b % len(progression)]
        third = 3 if quality == "m" else 4
        base = note(root + str(bass_octave))
        chord = [base * 4, base * 4 * 2 ** (third / 12), base * 4 * 2 ** (7 / 12)]
        t0 = b * bar
        mix_into(out, pad(chord, bar + 0.6), t0, pad_gain, wrap=True)
        for k in range(8):
            f = base if k % 4 != 3 else base * 2 ** (7 / 12)
            mix_into(out, pluck(f, beat * 0.5, 0.25, "saw"), t0 + k * beat / 2, bass_gain, wrap=True)
        for k, step in enumerate(arp_pattern):
            if step is None:
                continue
            f = chord[step % 3] * (2 if step >= 3 else 1)
            mix_into(out, pluck(f, beat * 0.6, 0.7, "square"), t0 + k * beat / 4, arp_gain, wrap=True)
        if drums:
            for k in range(4):
                mix_into(out, kick(), t0 + k * beat, 0.55, wrap=True)
                if k % 2 == 1:
                    mix_into(out, snare(rng), t0 + k * beat, 0.3, wrap=True)
            for k in range(8):
                mix_into(out, hat(rng), t0 + k * beat / 2, 0.12 if k % 2 else 0.07, wrap=True)
    return out


def m_menu(rng):
    progression = [("C", ""), ("A", "m"), ("F", ""), ("G", "")]
    pattern = [0, None, 1, None, 2, None, 3, None, 2, None, 1, None, 0, None, 1, None]
    out = render_loop(96, 8, progression, rng, False, pattern, arp_gain=0.1, pad_gain=0.09, bass_gain=0.18)
    # Soft brushes on the second half keep the loop moving without pushing.
    beat = 60.0 / 96
    for k in range(16, 32):
        mix_into(out, hat(rng), k * beat + beat / 2, 0.05, wrap=True)
    return out


def m_battle(rng):
    progression = [("A", "m"), ("F", ""), ("C", ""), ("G", ""), ("A", "m"), ("F", ""), ("G", ""), ("E", "")]
    pattern = [0, 1, 2, 3, 2, 1, 0, 1, 2, 3, 4, 3, 2, 1, 2, 1]
    return render_loop(128, 8, progression, rng, True, pattern, arp_gain=0.11, pad_gain=0.06, bass_gain=0.3)


# ---------------------------------------------------------------- catalogue

SOUNDS = {
    "Click": s_click,
    "SwordSwing1": lambda r: s_sword(r, 1.0),
    "SwordSwing2": lambda r: s_sword(r, 0.8),
    "BowShot": s_bow,
    "MagicCast": s_magic,
    "BossStrike": s_boss_strike,
    "BossThrow": s_boss_throw,
    "Hit1": lambda r: s_hit(r, 180.0),
    "Hit2": lambda r: s_hit(r, 220.0),
    "Hit3": lambda r: s_hit(r, 150.0),
    "CriticalHit": s_critical,
    "Death1": lambda r: s_death(r, 300.0),
    "Death2": lambda r: s_death(r, 240.0),
    "Destroy": s_destroy,
    "PlayerDeath": s_player_death,
    "Coins": s_coins,
    "Purchase": s_purchase,
    "LevelUp": s_level_up,
    "PerksRefresh": s_perks_refresh,
    "PerkSelect": s_perk_select,
    "PerksApply": s_perks_apply,
    "RuneCollect": s_rune,
    "Paralysis": s_paralysis,
    "Victory": s_victory,
    "RewardShow": s_reward,
    "ChestOpen": s_chest,
}
MUSIC = {"MenuMusic": m_menu, "BattleMusic": m_battle}


def seed_of(name):
    # A stable seed per name (Python's hash() is salted per run).
    return sum((i + 1) * ord(c) for i, c in enumerate(name))


def write_wav(path, samples):
    frames = bytearray()
    for v in samples:
        frames += struct.pack("<h", int(round(max(-1.0, min(1.0, v)) * 32767)))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "assets", "Sounds"))
    parser.add_argument("--only", nargs="*", default=None, help="names to write (default: all)")
    args = parser.parse_args(argv)
    os.makedirs(args.out, exist_ok=True)
    wanted = set(args.only) if args.only else None
    for table, is_music in ((SOUNDS, False), (MUSIC, True)):
        for name, make in table.items():
            if wanted is not None and name not in wanted:
                continue
            rng = random.Random(seed_of(name))
            samples = make(rng)
            samples = normalize(samples, 0.7 if is_music else 0.85)
            if not is_music:
                samples = fade_edges(samples)
            path = os.path.join(args.out, name + ".wav")
            write_wav(path, samples)
            print("%-14s %5.2f s  %s" % (name, len(samples) / RATE, os.path.relpath(path)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
