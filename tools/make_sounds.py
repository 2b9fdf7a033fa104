#!/usr/bin/env python3
"""Writes every sound clip of the game into assets/sounds/*.ogg (Ogg Vorbis, 22050 Hz, mono).

The clips are rendered as 16-bit WAV masters in a temporary folder and encoded with oggenc
(Debian's vorbis-tools), which is needed only to remake the clips, not to build or test the game:
the .ogg files are committed. Vorbis keeps the exact length of every clip, so the music loop
stays an exact number of beats.

Pure standard library and a fixed random seed (and a fixed Ogg stream serial per clip), so the
same files come out on every run. Every clip starts and ends in silence (short fades), so nothing
clicks when it starts or stops. The music loop is an exact number of beats and samples; every
note in it ends inside the loop, so the last sample runs into the first without a jump.

Run from anywhere: python3 tools/make_sounds.py
Only the WAV masters (no oggenc needed), e.g. to listen to them: python3 tools/make_sounds.py --wav DIR
"""
import argparse
import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOUNDS = os.path.join(ROOT, "assets", "sounds")
SR = 22050
# Vorbis quality (-1..10): 6 is about 45 kbit/s here, well clear of audible artefacts on these clips.
OGG_QUALITY = 6
TAU = 2 * math.pi

rng = random.Random(20240611)


# ---------------------------------------------------------------- building blocks

def buf(seconds):
    return [0.0] * int(round(seconds * SR))


def note_hz(name):
    """'A4' -> 440.0; sharps as 'C#5'."""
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
    return 440.0 * 2 ** ((semis + 12 * (octave - 4)) / 12)


def mix(dst, src, at=0.0, gain=1.0):
    start = int(round(at * SR))
    for i, v in enumerate(src):
        j = start + i
        if 0 <= j < len(dst):
            dst[j] += v * gain


def smooth_edges(x, fade_in=0.003, fade_out=0.006):
    """Raised-cosine fades at both ends."""
    n_in = max(1, int(fade_in * SR))
    n_out = max(1, int(fade_out * SR))
    for i in range(min(n_in, len(x))):
        x[i] *= 0.5 - 0.5 * math.cos(math.pi * i / n_in)
    for i in range(min(n_out, len(x))):
        x[len(x) - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / n_out)
    return x


def env_ad(n, attack, decay_tau, release=0.01):
    """Attack ramp, exponential decay, and a release to exact zero at the end."""
    a = max(1, int(attack * SR))
    r = max(1, int(release * SR))
    out = []
    for i in range(n):
        t = i / SR
        if i < a:
            e = 0.5 - 0.5 * math.cos(math.pi * i / a)
        else:
            e = math.exp(-(t - attack) / decay_tau)
        if i >= n - r:
            e *= (n - 1 - i) / r
        out.append(e)
    return out


def tone(freq, dur, partials=((1, 1.0),), attack=0.004, decay=0.3, release=0.02, glide_to=None, vibrato=0.0):
    """A sum of sine partials under an attack/decay envelope; optional exponential pitch glide."""
    n = int(dur * SR)
    env = env_ad(n, attack, decay, release)
    out = [0.0] * n
    phase = [0.0] * len(partials)
    for i in range(n):
        t = i / SR
        f = freq
        if glide_to:
            f = freq * (glide_to / freq) ** (i / max(1, n - 1))
        if vibrato:
            f *= 1 + vibrato * math.sin(TAU * 5.5 * t)
        s = 0.0
        for k, (mult, amp) in enumerate(partials):
            phase[k] += TAU * f * mult / SR
            s += amp * math.sin(phase[k])
        out[i] = s * env[i]
    return out


def noise(dur):
    return [rng.uniform(-1, 1) for _ in range(int(dur * SR))]


def lowpass(x, fc):
    a = 1 - math.exp(-TAU * fc / SR)
    y, out = 0.0, []
    for v in x:
        y += a * (v - y)
        out.append(y)
    return out


def highpass(x, fc):
    lp = lowpass(x, fc)
    return [v - l for v, l in zip(x, lp)]


def bandpass_sweep(x, f0, f1, q=0.35):
    """State-variable band-pass whose centre glides exponentially from f0 to f1."""
    low = band = 0.0
    out = []
    n = len(x)
    for i, v in enumerate(x):
        fc = f0 * (f1 / f0) ** (i / max(1, n - 1))
        f = 2 * math.sin(math.pi * min(fc, SR / 6) / SR)
        high = v - low - q * band
        band += f * high
        low += f * band
        out.append(band)
    return out


def shaped(x, env_fn):
    n = len(x)
    return [v * env_fn(i / max(1, n - 1)) for i, v in enumerate(x)]


def hump(peak):
    """An envelope over 0..1 rising smoothly to 1 at `peak` and falling back to 0."""
    def fn(u):
        if u <= peak:
            return math.sin(0.5 * math.pi * u / peak) ** 2
        return math.cos(0.5 * math.pi * (u - peak) / (1 - peak)) ** 2
    return fn


def normalise(x, peak):
    m = max(abs(v) for v in x) or 1.0
    return [v * peak / m for v in x]


def write(folder, name, x, peak=0.7, edges=True):
    if edges:
        x = smooth_edges(x)
    x = normalise(x, peak)
    data = b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, v)) * 32767))) for v in x)
    with wave.open(os.path.join(folder, name + ".wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(data)


BELL = ((1, 1.0), (2, 0.35), (3, 0.12), (4.2, 0.05))
SOFT = ((1, 1.0), (2, 0.18), (3, 0.06))
BUZZ = ((1, 1.0), (3, 0.33), (5, 0.18), (7, 0.09))
BRASS = ((1, 1.0), (2, 0.55), (3, 0.35), (4, 0.2), (5, 0.1))


# ---------------------------------------------------------------- effects

def click():
    out = buf(0.06)
    mix(out, tone(2100, 0.05, ((1, 1.0), (2.3, 0.25)), attack=0.001, decay=0.008, release=0.01))
    mix(out, shaped(highpass(noise(0.02), 3000), lambda u: (1 - u) ** 3), gain=0.25)
    return out


def correct():
    out = buf(0.75)
    mix(out, tone(note_hz("A5"), 0.6, BELL, decay=0.22), 0.0, 0.8)
    mix(out, tone(note_hz("E6"), 0.65, BELL, decay=0.3), 0.1, 1.0)
    mix(out, tone(note_hz("A6"), 0.5, SOFT, decay=0.2), 0.1, 0.18)
    return out


def incorrect():
    out = buf(0.55)
    mix(out, lowpass(tone(note_hz("D#4"), 0.22, BUZZ, attack=0.01, decay=0.14, release=0.03, vibrato=0.01), 1400))
    mix(out, lowpass(tone(note_hz("A#3"), 0.32, BUZZ, attack=0.01, decay=0.18, release=0.05, vibrato=0.01,
                          glide_to=note_hz("A3")), 1200), 0.2)
    return out


def whoosh(f0, f1, peak, dur=0.34):
    x = bandpass_sweep(noise(dur), f0, f1, q=0.5)
    x = shaped(x, hump(peak))
    air = shaped(highpass(noise(dur), 4000), hump(peak))
    return [a + 0.08 * b for a, b in zip(x, air)]


def card_next():
    return whoosh(350, 2600, 0.62)


def card_previous():
    return whoosh(2600, 350, 0.38)


def level_show():
    out = buf(1.05)
    sweep = tone(300, 0.45, SOFT, attack=0.18, decay=0.6, release=0.12, glide_to=900)
    mix(out, sweep, 0.0, 0.45)
    mix(out, shaped(bandpass_sweep(noise(0.45), 400, 3000, 0.6), hump(0.8)), 0.0, 0.5)
    mix(out, tone(note_hz("E6"), 0.6, BELL, decay=0.25), 0.4, 0.8)
    mix(out, tone(note_hz("B6"), 0.6, BELL, decay=0.25), 0.44, 0.5)
    return out


def level_hide():
    out = buf(0.5)
    mix(out, tone(820, 0.46, SOFT, attack=0.04, decay=0.35, release=0.12, glide_to=260), 0.0, 0.6)
    mix(out, shaped(bandpass_sweep(noise(0.46), 2400, 300, 0.6), hump(0.3)), 0.0, 0.5)
    return out


def stage_clear():
    out = buf(1.55)
    lead = [("C5", 0.0, 0.14), ("E5", 0.12, 0.14), ("G5", 0.24, 0.14), ("E5", 0.36, 0.1), ("G5", 0.46, 0.1)]
    for n, at, d in lead:
        mix(out, lowpass(tone(note_hz(n), d + 0.06, BRASS, attack=0.01, decay=0.25, release=0.04), 3500), at, 0.5)
    for n in ("C5", "E5", "G5", "C6"):
        mix(out, lowpass(tone(note_hz(n), 0.98, BRASS, attack=0.015, decay=0.55, release=0.25, vibrato=0.004),
                         3200), 0.56, 0.32)
    for n, at in (("C7", 0.58), ("G6", 0.7), ("E7", 0.82)):
        mix(out, tone(note_hz(n), 0.5, BELL, decay=0.15), at, 0.12)
    mix(out, tone(note_hz("C3"), 0.9, SOFT, attack=0.01, decay=0.4, release=0.2), 0.56, 0.4)
    return out


def finish_game():
    # Over within 0.4 s: the game screen, whose sound source plays it, is hidden that soon after.
    out = buf(0.4)
    for i, n in enumerate(("G5", "E5", "C5")):
        mix(out, tone(note_hz(n), 0.16 if i < 2 else 0.22, SOFT, attack=0.008, decay=0.08 if i < 2 else 0.12),
            i * 0.09, 0.7)
    return out


def heart_subtract():
    out = buf(0.16)
    mix(out, tone(420, 0.12, ((1, 1.0), (2, 0.2)), attack=0.002, decay=0.04, release=0.02, glide_to=1100))
    mix(out, shaped(bandpass_sweep(noise(0.03), 1500, 3000, 0.7), lambda u: (1 - u) ** 2), 0.0, 0.3)
    return out


def thud():
    body = tone(140, 0.18, ((1, 1.0), (2, 0.15)), attack=0.002, decay=0.06, release=0.03, glide_to=55)
    knock = shaped(lowpass(noise(0.05), 600), lambda u: (1 - u) ** 3)
    mix(body, knock, 0.0, 0.6)
    return body


def heart_not_enough():
    out = buf(0.45)
    mix(out, thud(), 0.0)
    mix(out, thud(), 0.17, 0.85)
    return out


def slide(up):
    dur = 0.26
    f0, f1 = (500, 1900) if up else (1900, 500)
    out = buf(dur)
    mix(out, shaped(bandpass_sweep(noise(dur), f0, f1, 0.5), hump(0.55 if up else 0.35)), 0.0, 0.8)
    t0, t1 = (420, 720) if up else (720, 420)
    mix(out, tone(t0, dur, SOFT, attack=0.05, decay=0.2, release=0.08, glide_to=t1), 0.0, 0.25)
    return out


def popup_open():
    return slide(True)


def popup_close():
    return slide(False)


def switch_toggle():
    out = buf(0.05)
    mix(out, tone(3000, 0.02, ((1, 1.0),), attack=0.0008, decay=0.004, release=0.006))
    mix(out, tone(900, 0.04, ((1, 1.0),), attack=0.001, decay=0.008, release=0.01), 0.004, 0.6)
    return out


def confirm_show():
    out = buf(0.65)
    mix(out, tone(note_hz("D6"), 0.62, ((1, 1.0), (2.76, 0.18), (5.4, 0.05)), attack=0.003, decay=0.22))
    return out


def timer_tick():
    # One tick a second: the timer loops this clip while it runs.
    out = buf(1.0)
    mix(out, tone(1050, 0.06, ((1, 1.0), (2.5, 0.3)), attack=0.001, decay=0.012, release=0.015))
    return out


def timer_end():
    out = buf(0.62)
    for i, n in enumerate(("B5", "G5", "B5", "G5")):
        mix(out, lowpass(tone(note_hz(n), 0.13, BUZZ, attack=0.006, decay=0.2, release=0.03), 4000), i * 0.14, 0.6)
    return out


# ---------------------------------------------------------------- music

BPM = 120
BEAT = SR * 60 // BPM  # 11025 samples: a whole number, so the loop is exact
BEATS = 16             # four bars of four: 8.0 s


def music_note(dst, start_beat, beats, freq, partials, gain, attack=0.006, decay=0.3, release=0.03):
    """A note that ends (at exact zero) no later than the end of the loop."""
    start = int(round(start_beat * BEAT))
    n = min(int(round(beats * BEAT)), len(dst) - start)
    x = tone(freq, n / SR, partials, attack=attack, decay=decay, release=release)
    for i, v in enumerate(x[:n]):
        dst[start + i] += v * gain


def bgm_loop():
    total = BEAT * BEATS
    out = [0.0] * total
    chords = [("C4", "E4", "G4"), ("A3", "C4", "E4"), ("F3", "A3", "C4"), ("G3", "B3", "D4")]
    roots = ["C3", "A2", "F2", "G2"]
    pluck = ((1, 1.0), (2, 0.25), (4, 0.06))
    bass = ((1, 1.0), (2, 0.35), (3, 0.1))
    pad = ((1, 1.0), (1.004, 0.6), (2, 0.12))
    for bar in range(4):
        b0 = bar * 4
        ch = [note_hz(n) for n in chords[bar]]
        # Pad: the whole bar, soft in and out, so every bar line (and the loop seam) sounds alike.
        for f in ch:
            music_note(out, b0, 4, f, pad, 0.05, attack=0.25, decay=6.0, release=0.3)
        # Bass: root on 1 and 3, a fifth on the 'and' of 4.
        r = note_hz(roots[bar])
        music_note(out, b0, 1.5, r, bass, 0.3, decay=0.35, release=0.05)
        music_note(out, b0 + 2, 1.5, r, bass, 0.26, decay=0.35, release=0.05)
        music_note(out, b0 + 3.5, 0.5, r * 1.5, bass, 0.18, decay=0.2, release=0.04)
        # Arpeggio in eighths over two octaves.
        arp = [ch[0] * 2, ch[1] * 2, ch[2] * 2, ch[1] * 4, ch[2] * 2, ch[1] * 2, ch[0] * 4, ch[2] * 2]
        for k, f in enumerate(arp):
            music_note(out, b0 + k * 0.5, 0.5, f, pluck, 0.075 if k % 2 else 0.1, decay=0.12, release=0.02)
    # A simple bell melody on top.
    melody = [("E5", 0, 1), ("G5", 1, 1), ("C6", 2, 1.5), ("G5", 3.5, 0.5),
              ("A5", 4, 1), ("C6", 5, 1), ("E6", 6, 1.5), ("D6", 7.5, 0.5),
              ("C6", 8, 1), ("A5", 9, 1), ("F5", 10, 1.5), ("A5", 11.5, 0.5),
              ("G5", 12, 1), ("B5", 13, 1), ("D6", 14, 1), ("G5", 15, 1)]
    for n, at, d in melody:
        music_note(out, at, d, note_hz(n), BELL, 0.12, decay=0.35, release=0.04)
    # Soft drums: kick on 1 and 3, brushed snare on 2 and 4, shaker in eighths.
    for beat in range(BEATS):
        if beat % 2 == 0:
            k = tone(110, 0.2, ((1, 1.0),), attack=0.002, decay=0.07, release=0.03, glide_to=45)
            mix(out, k, beat * BEAT / SR, 0.35)
        else:
            s = shaped(bandpass_sweep(noise(0.16), 1800, 1200, 0.8), lambda u: (1 - u) ** 3)
            mix(out, smooth_edges(s, 0.002, 0.01), beat * BEAT / SR, 0.16)
        for half in (0, 0.5):
            h = shaped(highpass(noise(0.05), 6000), lambda u: (1 - u) ** 2)
            mix(out, smooth_edges(h, 0.002, 0.005), (beat + half) * BEAT / SR, 0.07 if half else 0.045)
    assert len(out) == total
    return out


CLIPS = {
    "click": (click, 0.55), "correct": (correct, 0.7), "incorrect": (incorrect, 0.6),
    "card_next": (card_next, 0.5), "card_previous": (card_previous, 0.5), "level_show": (level_show, 0.65),
    "level_hide": (level_hide, 0.55), "stage_clear": (stage_clear, 0.7), "finish_game": (finish_game, 0.6),
    "heart_subtract": (heart_subtract, 0.6), "heart_not_enough": (heart_not_enough, 0.7),
    "popup_open": (popup_open, 0.45), "popup_close": (popup_close, 0.45), "switch_toggle": (switch_toggle, 0.5),
    "confirm_show": (confirm_show, 0.6), "timer_tick": (timer_tick, 0.45), "timer_end": (timer_end, 0.6),
}


def write_masters(folder):
    os.makedirs(folder, exist_ok=True)
    for name, (make, peak) in CLIPS.items():
        write(folder, name, make(), peak)
    # The loop is written as rendered: its notes already start and end at zero, and a fade here
    # would dip at every wrap.
    write(folder, "bgm_loop", bgm_loop(), 0.55, edges=False)
    return list(CLIPS) + ["bgm_loop"]


def encode(masters, names, oggenc):
    os.makedirs(SOUNDS, exist_ok=True)
    for name in names:
        out = os.path.join(SOUNDS, name + ".ogg")
        serial = str(zlib.crc32(name.encode()) & 0x7FFFFFFF)
        subprocess.run([oggenc, "-Q", "-q", str(OGG_QUALITY), "-s", serial, "-o", out,
                        os.path.join(masters, name + ".wav")], check=True)
        # One file per clip: the game would pick a leftover WAV before the OGG.
        stale = os.path.join(SOUNDS, name + ".wav")
        if os.path.exists(stale):
            os.remove(stale)


def main():
    parser = argparse.ArgumentParser(description="Makes the game's sound clips.")
    parser.add_argument("--wav", metavar="DIR", help="only write the 16-bit WAV masters into DIR")
    args = parser.parse_args()
    if args.wav:
        names = write_masters(args.wav)
        print(f"wrote {len(names)} WAV masters to {args.wav}")
        return
    oggenc = shutil.which("oggenc")
    if not oggenc:
        sys.exit("make_sounds: needs oggenc to encode the clips (apt-get install vorbis-tools); "
                 "--wav DIR writes the WAV masters without it")
    with tempfile.TemporaryDirectory() as masters:
        names = write_masters(masters)
        encode(masters, names, oggenc)
    print(f"wrote {len(names)} clips to {SOUNDS}")


if __name__ == "__main__":
    main()
