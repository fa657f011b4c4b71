#!/usr/bin/env python3
"""Synthesizes every sound effect and the two music loops of the game into assets/sounds/.

Python 3 standard library only; deterministic (fixed seeds), so running it again gives the
same files. Effects are 44.1 kHz mono 16-bit WAV; the music loops are 22.05 kHz mono WAV
rendered into a circular buffer (note and reverb tails wrap around to the start), so the
last sample leads smoothly into the first and the loop has no click.

    python3 tools/sfx/synth.py [--out assets/sounds] [--only NAME ...]
"""

import argparse
import math
import os
import random
import struct
import sys
import wave

TAU = 2.0 * math.pi


def midi(note):
    """Frequency of a MIDI note number (69 = A4 = 440 Hz)."""
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def n(name):
    """MIDI number of a note name such as 'C4', 'F#3' or 'Bb5'."""
    base = NOTE_NAMES[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        base += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        base -= 1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + base


# ---------------------------------------------------------------------------------------------
# Voices: each adds one note into a buffer (wrapping around when the buffer is a loop).


def add_into(buf, start, samples, wrap):
    size = len(buf)
    for i, v in enumerate(samples):
        j = start + i
        if j >= size:
            if not wrap:
                break
            j %= size
        buf[j] += v


def env_exp(t, attack, decay):
    """Soft attack, then exponential decay with time constant `decay` seconds."""
    if t < attack:
        return 0.5 - 0.5 * math.cos(math.pi * t / attack)
    return math.exp(-(t - attack) / decay)


def tone(rate, freq, dur, amp, attack=0.005, decay=0.2, partials=((1, 1.0),), glide=0.0,
         vibrato=0.0, vib_rate=5.0, release=0.02):
    """A sum of sine partials with an exponential envelope and a short fade at the end.

    `glide` is a pitch change in semitones over the note; `partials` are (ratio, gain) pairs;
    higher partials decay faster, which makes plucks and bells sound natural.
    """
    count = int(dur * rate)
    out = [0.0] * count
    phases = [0.0] * len(partials)
    rel = max(1, int(release * rate))
    for i in range(count):
        t = i / rate
        bend = 2.0 ** (glide * (t / dur) / 12.0) if glide else 1.0
        vib = 1.0 + vibrato * math.sin(TAU * vib_rate * t) if vibrato else 1.0
        f = freq * bend * vib
        s = 0.0
        for k, (ratio, gain) in enumerate(partials):
            phases[k] += TAU * f * ratio / rate
            pd = decay / (1.0 + 0.6 * (ratio - 1.0)) if ratio > 1.0 else decay
            s += gain * math.sin(phases[k]) * env_exp(t, attack, pd)
        fade = 1.0 if i < count - rel else (count - i) / rel
        out[i] = amp * s * fade
    return out


def pad(rate, freq, dur, amp, attack=1.2, release=1.5, detune=0.004, bright=0.25):
    """A soft sustained chord voice: detuned sines with a slow swell and a slow release."""
    count = int((dur + release) * rate)
    out = [0.0] * count
    voices = ((1.0 - detune, 0.5), (1.0 + detune, 0.5), (2.0, bright * 0.5), (3.0, bright * 0.15))
    ph = [0.0] * len(voices)
    sus = int(dur * rate)
    for i in range(count):
        t = i / rate
        if t < attack:
            e = 0.5 - 0.5 * math.cos(math.pi * t / attack)
        elif i < sus:
            e = 1.0
        else:
            r = (i - sus) / (release * rate)
            e = 0.5 + 0.5 * math.cos(math.pi * min(r, 1.0))
        s = 0.0
        for k, (ratio, gain) in enumerate(voices):
            ph[k] += TAU * freq * ratio / rate
            s += gain * math.sin(ph[k])
        out[i] = amp * e * s
    return out


def noise_burst(rate, dur, amp, cutoff, decay, seed):
    """Low-passed noise with an exponential decay (soft ticks and brushes)."""
    rng = random.Random(seed)
    count = int(dur * rate)
    a = math.exp(-TAU * cutoff / rate)
    y = 0.0
    out = [0.0] * count
    for i in range(count):
        x = rng.uniform(-1.0, 1.0)
        y = (1.0 - a) * x + a * y
        out[i] = amp * y * math.exp(-(i / rate) / decay)
    return out


def soft_kick(rate, amp, dur=0.35):
    """A round, low thump (sine sweeping from 110 Hz down to 48 Hz)."""
    count = int(dur * rate)
    out = [0.0] * count
    ph = 0.0
    for i in range(count):
        t = i / rate
        f = 48.0 + 62.0 * math.exp(-t / 0.045)
        ph += TAU * f / rate
        out[i] = amp * math.sin(ph) * env_exp(t, 0.004, 0.11)
    return out


PLUCK = ((1, 1.0), (2, 0.35), (3, 0.12), (4, 0.05))
BELL = ((1, 1.0), (2.01, 0.45), (3.0, 0.18), (4.2, 0.12), (5.4, 0.05))
MARIMBA = ((1, 1.0), (4.0, 0.25), (10.0, 0.05))
SOFT = ((1, 1.0), (2, 0.15))


# ---------------------------------------------------------------------------------------------
# Effects on the finished buffer.


def lowpass(buf, rate, cutoff, wrap=False):
    a = math.exp(-TAU * cutoff / rate)
    y = 0.0
    passes = 2 if wrap else 1
    out = list(buf)
    for p in range(passes):
        for i, x in enumerate(buf):
            y = (1.0 - a) * x + a * y
            if p == passes - 1:
                out[i] = y
    return out


def reverb(buf, rate, wet=0.25, room=0.8, wrap=False):
    """A small Schroeder reverb (four combs, two all-passes). For a loop the buffer is run
    through twice and the second pass kept, so the tail of the end flows into the start."""
    combs = [int(rate * s) for s in (0.0297, 0.0371, 0.0411, 0.0437)]
    allp = [int(rate * s) for s in (0.005, 0.0017)]
    cbuf = [[0.0] * d for d in combs]
    cidx = [0] * len(combs)
    abuf = [[0.0] * d for d in allp]
    aidx = [0] * len(allp)
    fb = [room * (0.84 + 0.03 * k) for k in range(len(combs))]
    damp = 0.3
    store = [0.0] * len(combs)
    out = [0.0] * len(buf)
    passes = 2 if wrap else 1
    for p in range(passes):
        for i, x in enumerate(buf):
            s = 0.0
            for k in range(len(combs)):
                d = cbuf[k]
                j = cidx[k]
                y = d[j]
                store[k] = y * (1.0 - damp) + store[k] * damp
                d[j] = x + store[k] * fb[k]
                cidx[k] = (j + 1) % len(d)
                s += y
            s *= 0.25
            for k in range(len(allp)):
                d = abuf[k]
                j = aidx[k]
                y = d[j]
                d[j] = s + y * 0.5
                aidx[k] = (j + 1) % len(d)
                s = y - s * 0.5
            if p == passes - 1:
                out[i] = x * (1.0 - wet) + s * wet
    return out


def finish(buf, peak_db):
    """Gentle saturation, then scale so the peak sits at `peak_db` dBFS."""
    shaped = [math.tanh(1.2 * v) / math.tanh(1.2) for v in buf]
    peak = max(1e-9, max(abs(v) for v in shaped))
    gain = 10.0 ** (peak_db / 20.0) / peak
    return [v * gain for v in shaped]


def fade_edges(buf, rate, fade_in=0.002, fade_out=0.01):
    a = max(1, int(fade_in * rate))
    b = max(1, int(fade_out * rate))
    for i in range(min(a, len(buf))):
        buf[i] *= i / a
    for i in range(min(b, len(buf))):
        buf[-1 - i] *= i / b
    return buf


def write_wav(path, rate, buf):
    frames = bytearray()
    for v in buf:
        s = int(round(max(-1.0, min(1.0, v)) * 32767.0))
        frames += struct.pack("<h", s)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(bytes(frames))


# ---------------------------------------------------------------------------------------------
# The effects. Each returns (rate, samples). Quiet UI sounds, a bit louder for the big moments.

SFX_RATE = 44100


def sfx(length):
    return [0.0] * int(length * SFX_RATE)


def place(buf, t, samples):
    add_into(buf, int(t * SFX_RATE), samples, wrap=False)


def button_click():
    r = SFX_RATE
    b = sfx(0.08)
    place(b, 0.0, tone(r, 1760.0, 0.06, 0.6, attack=0.001, decay=0.012, partials=SOFT))
    place(b, 0.0, noise_burst(r, 0.03, 0.25, 3500.0, 0.004, seed=1))
    return finish(fade_edges(b, r, 0.0005, 0.01), -9.0)


def popup(up):
    r = SFX_RATE
    b = sfx(0.26)
    notes = (n("E5"), n("B5")) if up else (n("B5"), n("E5"))
    place(b, 0.0, tone(r, midi(notes[0]), 0.14, 0.6, attack=0.004, decay=0.06, partials=SOFT,
                       glide=2.0 if up else -2.0))
    place(b, 0.06, tone(r, midi(notes[1]), 0.18, 0.5, attack=0.004, decay=0.07, partials=SOFT))
    place(b, 0.0, noise_burst(r, 0.12, 0.06, 2500.0, 0.03, seed=2 if up else 3))
    return finish(fade_edges(reverb(b, r, wet=0.18, room=0.6), r), -10.0)


def decision(on):
    r = SFX_RATE
    b = sfx(0.42)
    seq = ("G4", "D5", "G5") if on else ("G5", "D5", "G4")
    for k, name in enumerate(seq):
        place(b, 0.055 * k, tone(r, midi(n(name)), 0.26, 0.5 - 0.08 * k, attack=0.002, decay=0.09,
                                 partials=MARIMBA))
    return finish(fade_edges(reverb(b, r, wet=0.2, room=0.65), r), -8.0)


def day_tick(forward):
    r = SFX_RATE
    b = sfx(0.45)
    first, second = ("A5", "E6") if forward else ("E6", "A5")
    place(b, 0.0, tone(r, midi(n(first)), 0.3, 0.45, attack=0.002, decay=0.07, partials=MARIMBA))
    place(b, 0.07, tone(r, midi(n(second)), 0.32, 0.4, attack=0.002, decay=0.09, partials=MARIMBA))
    return finish(fade_edges(reverb(b, r, wet=0.22, room=0.7), r), -11.0)


def alarm(show):
    r = SFX_RATE
    if show:
        b = sfx(1.0)
        for k in range(2):
            t = 0.3 * k
            place(b, t, tone(r, midi(n("A5")), 0.16, 0.5, attack=0.01, decay=0.12, partials=SOFT))
            place(b, t + 0.14, tone(r, midi(n("F5")), 0.2, 0.5, attack=0.01, decay=0.14, partials=SOFT))
        return finish(fade_edges(reverb(b, r, wet=0.2, room=0.7), r), -8.0)
    b = sfx(0.5)
    place(b, 0.0, tone(r, midi(n("F5")), 0.16, 0.45, attack=0.008, decay=0.09, partials=SOFT))
    place(b, 0.11, tone(r, midi(n("D5")), 0.26, 0.45, attack=0.008, decay=0.12, partials=SOFT))
    return finish(fade_edges(reverb(b, r, wet=0.2, room=0.6), r), -10.0)


def update_positive():
    r = SFX_RATE
    b = sfx(1.1)
    for k, name in enumerate(("C5", "E5", "G5", "C6")):
        place(b, 0.08 * k, tone(r, midi(n(name)), 0.7, 0.42, attack=0.003, decay=0.25, partials=BELL))
    place(b, 0.0, pad(r, midi(n("C4")), 0.5, 0.18, attack=0.05, release=0.4))
    return finish(fade_edges(reverb(b, r, wet=0.28, room=0.75), r), -6.0)


def update_negative():
    r = SFX_RATE
    b = sfx(1.3)
    for k, name in enumerate(("E5", "C5", "A4")):
        place(b, 0.14 * k, tone(r, midi(n(name)), 0.6, 0.42, attack=0.006, decay=0.22, partials=PLUCK))
    place(b, 0.0, pad(r, midi(n("A2")), 0.7, 0.25, attack=0.08, release=0.4, bright=0.1))
    place(b, 0.0, pad(r, midi(n("E3")), 0.7, 0.14, attack=0.08, release=0.4, bright=0.1))
    return finish(fade_edges(reverb(b, r, wet=0.3, room=0.78), r), -6.0)


def update_troll():
    r = SFX_RATE
    b = sfx(1.0)
    # A playful "boing": a sine with a wide vibrato and a downward glide, then a little hop.
    place(b, 0.0, tone(r, midi(n("G4")), 0.45, 0.5, attack=0.004, decay=0.25, partials=SOFT,
                       glide=-5.0, vibrato=0.06, vib_rate=11.0))
    place(b, 0.42, tone(r, midi(n("C5")), 0.12, 0.4, attack=0.003, decay=0.05, partials=MARIMBA))
    place(b, 0.52, tone(r, midi(n("G5")), 0.3, 0.4, attack=0.003, decay=0.09, partials=MARIMBA))
    return finish(fade_edges(reverb(b, r, wet=0.2, room=0.6), r), -7.0)


def game_win():
    r = SFX_RATE
    b = sfx(2.8)
    melody = (("C5", 0.0, 0.2), ("E5", 0.16, 0.2), ("G5", 0.32, 0.2), ("C6", 0.48, 1.4))
    for name, t, d in melody:
        place(b, t, tone(r, midi(n(name)), d + 0.5, 0.38, attack=0.004, decay=0.35, partials=BELL))
    for name in ("C4", "E4", "G4", "C5"):
        place(b, 0.48, pad(r, midi(n(name)), 1.2, 0.12, attack=0.15, release=0.9, bright=0.3))
    place(b, 0.48, soft_kick(r, 0.35))
    return finish(fade_edges(reverb(b, r, wet=0.3, room=0.82), r), -4.0)


def game_over():
    r = SFX_RATE
    b = sfx(3.0)
    melody = (("A4", 0.0, 0.35), ("G4", 0.35, 0.35), ("E4", 0.7, 0.35), ("D4", 1.05, 1.2))
    for name, t, d in melody:
        place(b, t, tone(r, midi(n(name)), d + 0.4, 0.42, attack=0.01, decay=0.4, partials=PLUCK))
    for name in ("D3", "F3", "A3"):
        place(b, 1.05, pad(r, midi(n(name)), 1.1, 0.14, attack=0.2, release=0.9, bright=0.12))
    return finish(fade_edges(reverb(b, r, wet=0.32, room=0.82), r), -4.0)


def achievement():
    r = SFX_RATE
    b = sfx(1.6)
    for k, name in enumerate(("G5", "B5", "D6", "G6", "B6")):
        place(b, 0.06 * k, tone(r, midi(n(name)), 0.8, 0.32, attack=0.002, decay=0.3, partials=BELL))
    place(b, 0.0, noise_burst(r, 0.6, 0.04, 6000.0, 0.2, seed=7))
    place(b, 0.0, pad(r, midi(n("G4")), 0.6, 0.12, attack=0.05, release=0.6))
    return finish(fade_edges(reverb(b, r, wet=0.32, room=0.8), r), -5.0)


def splash():
    r = SFX_RATE
    b = sfx(2.6)
    for name in ("D3", "A3", "D4", "F#4"):
        place(b, 0.0, pad(r, midi(n(name)), 1.0, 0.13, attack=0.6, release=1.0, bright=0.3))
    for k, name in enumerate(("A5", "D6", "F#6")):
        place(b, 0.7 + 0.12 * k, tone(r, midi(n(name)), 1.0, 0.28, attack=0.003, decay=0.4, partials=BELL))
    return finish(fade_edges(reverb(b, r, wet=0.35, room=0.85), r, 0.01, 0.05), -5.0)


def answer(kind):
    """The four answer sounds of the event popup, by the answer's cost: none (a soft nod), an
    advertisement (a bright confirm), adm (a stamp) and money (coins)."""
    r = SFX_RATE
    b = sfx(0.6)
    if kind == "none":
        place(b, 0.0, tone(r, midi(n("D5")), 0.2, 0.45, attack=0.004, decay=0.08, partials=MARIMBA))
        place(b, 0.08, tone(r, midi(n("A5")), 0.3, 0.4, attack=0.004, decay=0.1, partials=MARIMBA))
    elif kind == "ad":
        for k, name in enumerate(("D5", "F#5", "A5", "D6")):
            place(b, 0.045 * k, tone(r, midi(n(name)), 0.35, 0.34, attack=0.002, decay=0.12, partials=BELL))
    elif kind == "adm":
        place(b, 0.0, soft_kick(r, 0.5, dur=0.25))
        place(b, 0.0, noise_burst(r, 0.08, 0.2, 1800.0, 0.02, seed=11))
        place(b, 0.06, tone(r, midi(n("G4")), 0.3, 0.35, attack=0.003, decay=0.1, partials=PLUCK))
    else:
        for k, name in enumerate(("B5", "E6")):
            place(b, 0.07 * k, tone(r, midi(n(name)), 0.35, 0.32, attack=0.001, decay=0.09,
                                    partials=((1, 1.0), (2.76, 0.4), (5.4, 0.2))))
        place(b, 0.0, noise_burst(r, 0.05, 0.08, 7000.0, 0.01, seed=12))
    return finish(fade_edges(reverb(b, r, wet=0.18, room=0.6), r), -9.0)


# ---------------------------------------------------------------------------------------------
# Music loops.

MUSIC_RATE = 22050


class Song:
    def __init__(self, bpm, beats):
        self.rate = MUSIC_RATE
        # Whole samples per beat, so bars and the loop length are exact.
        self.spb = int(round(self.rate * 60.0 / bpm))
        self.buf = [0.0] * (self.spb * beats)

    def at(self, beat, samples):
        add_into(self.buf, int(round(beat * self.spb)), samples, wrap=True)

    def beats(self, count):
        return count * self.spb / self.rate


def background_music():
    """Game scene: calm and focused, D minor, 75 BPM, 16 bars: i - VI - III - VII, then
    iv - i - VI - V, whose A major leads back to the D minor of the start."""
    s = Song(75, 64)
    r = s.rate
    chords = [
        ("D3", ("D4", "F4", "A4"), ("D5", "A4", "F4", "A4", "E5", "A4", "F4", "A4")),
        ("Bb2", ("Bb3", "D4", "F4"), ("D5", "Bb4", "F4", "Bb4", "C5", "Bb4", "F4", "Bb4")),
        ("F2", ("F3", "A3", "C4"), ("C5", "A4", "F4", "A4", "C5", "A4", "G4", "A4")),
        ("C3", ("C4", "E4", "G4"), ("E5", "C5", "G4", "C5", "D5", "C5", "G4", "E4")),
        ("G2", ("G3", "Bb3", "D4"), ("D5", "Bb4", "G4", "Bb4", "D5", "Bb4", "A4", "Bb4")),
        ("D3", ("D4", "F4", "A4"), ("F5", "D5", "A4", "D5", "E5", "D5", "A4", "F4")),
        ("Bb2", ("Bb3", "D4", "F4"), ("F5", "D5", "Bb4", "D5", "F5", "D5", "C5", "D5")),
        ("A2", ("A3", "C#4", "E4"), ("E5", "C#5", "A4", "C#5", "E5", "C#5", "A4", "G4")),
    ]
    for c, (bass, triad, arp) in enumerate(chords):
        bar = 8 * c
        for note in triad:
            s.at(bar, pad(r, midi(n(note)), s.beats(8) - 0.6, 0.07, attack=1.4, release=1.6, bright=0.2))
        for hit in (0, 3, 4, 6.5):
            s.at(bar + hit, tone(r, midi(n(bass)), s.beats(1.5), 0.2, attack=0.01, decay=0.5, partials=SOFT))
        for rep in range(2):
            for k, note in enumerate(arp):
                t = bar + 4 * rep + 0.5 * k
                gain = 0.11 if k % 2 == 0 else 0.075
                s.at(t, tone(r, midi(n(note)), s.beats(1.2), gain, attack=0.004, decay=0.22, partials=PLUCK))
        for beat in range(8):
            s.at(bar + beat, soft_kick(r, 0.16 if beat % 4 == 0 else 0.08))
            s.at(bar + beat + 0.5, noise_burst(r, 0.06, 0.012, 5000.0, 0.015, seed=100 + bar + beat))
    # A sparse bell line: an answer in the first half, a longer phrase in the second.
    bells = ((18, "A5"), (20, "F5"), (22, "G5"), (26, "E5"), (28, "D5"), (30, "C5"),
             (32, "D6"), (35, "Bb5"), (38, "A5"), (40, "F5"), (43, "A5"), (46, "D6"),
             (48, "C6"), (51, "Bb5"), (54, "A5"), (56, "E5"), (59, "G5"), (62, "A5"))
    for beat, note in bells:
        s.at(beat, tone(r, midi(n(note)), s.beats(2.5), 0.07, attack=0.003, decay=0.6, partials=BELL))
    out = lowpass(s.buf, r, 6000.0, wrap=True)
    out = reverb(out, r, wet=0.3, room=0.82, wrap=True)
    return finish(out, -4.0)


def main_menu_music():
    """Main menu: warm and hopeful, C major, 90 BPM, 8 bars (I - V - vi - IV)."""
    s = Song(90, 32)
    r = s.rate
    chords = [
        ("C3", ("C4", "E4", "G4"), ("G5", "E5", "C5", "E5")),
        ("G2", ("B3", "D4", "G4"), ("D5", "G5", "B4", "D5")),
        ("A2", ("A3", "C4", "E4"), ("E5", "C5", "A4", "C5")),
        ("F2", ("A3", "C4", "F4"), ("F5", "C5", "A4", "C5")),
    ]
    for c, (bass, triad, arp) in enumerate(chords):
        bar = 8 * c
        for note in triad:
            s.at(bar, pad(r, midi(n(note)), s.beats(8) - 0.5, 0.065, attack=1.0, release=1.4, bright=0.3))
        for hit in (0, 2, 4, 6):
            s.at(bar + hit, tone(r, midi(n(bass)), s.beats(1.8), 0.2, attack=0.01, decay=0.6, partials=SOFT))
        for q in range(16):
            note = arp[q % 4]
            gain = 0.1 if q % 4 == 0 else 0.07
            s.at(bar + 0.5 * q, tone(r, midi(n(note)), s.beats(1.0), gain, attack=0.003, decay=0.2,
                                     partials=MARIMBA))
    melody = ((0, "E5", 2), (2, "G5", 2), (4, "C6", 3), (7, "B5", 1), (8, "B5", 2), (10, "D6", 2),
              (12, "G5", 4), (16, "C6", 2), (18, "B5", 1), (19, "A5", 1), (20, "E5", 4),
              (24, "F5", 2), (26, "A5", 2), (28, "G5", 4))
    for beat, note, length in melody:
        s.at(beat, tone(r, midi(n(note)), s.beats(length + 1), 0.085, attack=0.004, decay=0.5 + 0.2 * length,
                        partials=BELL))
    for beat in range(32):
        s.at(beat, soft_kick(r, 0.11 if beat % 2 == 0 else 0.05))
    out = lowpass(s.buf, r, 7000.0, wrap=True)
    out = reverb(out, r, wet=0.3, room=0.8, wrap=True)
    return finish(out, -4.0)


SOUNDS = {
    "ButtonClick": lambda: (SFX_RATE, button_click()),
    "PopupOpen": lambda: (SFX_RATE, popup(True)),
    "PopupClose": lambda: (SFX_RATE, popup(False)),
    "OpenDecision": lambda: (SFX_RATE, decision(True)),
    "CloseDecision": lambda: (SFX_RATE, decision(False)),
    "NextDay": lambda: (SFX_RATE, day_tick(True)),
    "PreviousDay": lambda: (SFX_RATE, day_tick(False)),
    "AlarmShow": lambda: (SFX_RATE, alarm(True)),
    "AlarmHide": lambda: (SFX_RATE, alarm(False)),
    "UpdatePositive": lambda: (SFX_RATE, update_positive()),
    "UpdateNegative": lambda: (SFX_RATE, update_negative()),
    "UpdateTroll": lambda: (SFX_RATE, update_troll()),
    "UpdatePositiveRefusal": lambda: (SFX_RATE, answer("none")),
    "UpdatePositiveApproval": lambda: (SFX_RATE, answer("ad")),
    "UpdateNegativeApproval": lambda: (SFX_RATE, answer("adm")),
    "UpdateNegativeRefusal": lambda: (SFX_RATE, answer("money")),
    "GameWinSound": lambda: (SFX_RATE, game_win()),
    "GameOverSound": lambda: (SFX_RATE, game_over()),
    "AchievementUnlocked": lambda: (SFX_RATE, achievement()),
    "SplashSceneSound": lambda: (SFX_RATE, splash()),
    "Background": lambda: (MUSIC_RATE, background_music()),
    "MainMenuMusic": lambda: (MUSIC_RATE, main_menu_music()),
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default_out = os.path.normpath(os.path.join(here, "..", "..", "assets", "sounds"))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", default=default_out, help="output folder (default: assets/sounds)")
    ap.add_argument("--only", nargs="*", help="names to make (default: all)")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    names = args.only or list(SOUNDS)
    for name in names:
        if name not in SOUNDS:
            print(f"unknown sound {name}", file=sys.stderr)
            return 2
        rate, buf = SOUNDS[name]()
        path = os.path.join(args.out, name + ".wav")
        write_wav(path, rate, buf)
        print(f"{path}: {len(buf) / rate:.2f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
