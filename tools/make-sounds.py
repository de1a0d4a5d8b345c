#!/usr/bin/env python3
"""Writes the alarm sounds of the level-2 error screen (16-bit PCM mono WAV, 22050 Hz).

Usage: tools/make-sounds.py [output-folder]   (default: resources/sounds)

The output is deterministic, so remaking the files gives the same bytes.
"""

import math
import os
import struct
import sys
import wave

RATE = 22050


def tone(seconds, frequency, partials, envelope, phase_step=None):
    """A tone of harmonic partials [(multiple, weight)], shaped by envelope(t).

    phase_step(t), when given, replaces the fixed frequency so that a siren can change pitch
    without a jump in phase (which would click).
    """
    samples = []
    phase = 0.0
    for i in range(int(seconds * RATE)):
        t = i / RATE
        value = sum(w * math.sin(m * phase) for m, w in partials)
        samples.append(value * envelope(t))
        freq = phase_step(t) if phase_step else frequency
        phase += 2.0 * math.pi * freq / RATE
    return samples


def ramp(t, length, attack, release):
    """1 inside [attack, length - release], falling linearly to 0 at both ends."""
    if t < attack:
        return t / attack
    if t > length - release:
        return max(0.0, (length - t) / release)
    return 1.0


def mix(length, parts):
    """Adds [(start seconds, samples)] into one track of the given length."""
    track = [0.0] * int(length * RATE)
    for start, samples in parts:
        offset = int(start * RATE)
        for i, value in enumerate(samples):
            if offset + i < len(track):
                track[offset + i] += value
    return track


def normalised(track, peak):
    top = max(abs(v) for v in track) or 1.0
    return [v * peak / top for v in track]


def warning():
    """A soft two-tone chime: two bell-like notes, falling a third."""
    bell = [(1, 1.0), (2, 0.25), (3, 0.08)]

    def note(seconds):
        return lambda t: ramp(t, seconds, 0.005, 0.02) * math.exp(-t / 0.12)

    first = tone(0.3, 880.0, bell, note(0.3))
    second = tone(0.34, 698.46, bell, note(0.34))
    return normalised(mix(0.6, [(0.0, first), (0.26, second)]), 0.45)


def error():
    """Three insistent square-ish beeps."""
    square = [(1, 1.0), (3, 1 / 3), (5, 1 / 5), (7, 1 / 7)]
    beep = tone(0.15, 1100.0, square, lambda t: ramp(t, 0.15, 0.004, 0.008))
    return normalised(mix(0.8, [(0.0, beep), (0.25, beep), (0.5, beep)]), 0.6)


def severe():
    """A harsh fast siren: a sawtooth-like tone switching pitch every 75 ms."""
    saw = [(n, 1.0 / n) for n in range(1, 7)]
    length = 1.2

    def pitch(t):
        return 1400.0 if int(t / 0.075) % 2 == 0 else 950.0

    samples = tone(length, 0.0, saw, lambda t: ramp(t, length, 0.01, 0.03), pitch)
    return normalised(samples, 0.7)


def write(path, track):
    frames = b"".join(struct.pack("<h", int(round(v * 32767))) for v in track)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "resources", "sounds")
    os.makedirs(folder, exist_ok=True)
    for name, make in (("warning.wav", warning), ("error.wav", error), ("severe.wav", severe)):
        write(os.path.join(folder, name), make())


if __name__ == "__main__":
    main()
