#!/usr/bin/env python3
"""Writes the music recipes assets/audio/bg_*.sound: 32-bar pieces (A A' B A'') with a melody
built from motifs, pads, bass and light percussion, each ending where it began so the loop point
is seamless. Run it after changing a piece here; the build bakes the recipes."""
import random
from pathlib import Path

NAMES = ['C', 'C#', 'D', 'Eb', 'E', 'F', 'F#', 'G', 'Ab', 'A', 'Bb', 'B']


def name(midi):
    return f"{NAMES[midi % 12]}{midi // 12 - 1}"


def note(n):  # 'C4' -> 60
    letter = n[:-1]
    octave = int(n[-1])
    alias = {'Db': 'C#', 'D#': 'Eb', 'Gb': 'F#', 'G#': 'Ab', 'A#': 'Bb'}
    return NAMES.index(alias.get(letter, letter)) + 12 * (octave + 1)


QUALITY = {'': [0, 4, 7], 'm': [0, 3, 7], '7': [0, 4, 7, 10], 'maj7': [0, 4, 7, 11], 'm7': [0, 3, 7, 10],
           'sus4': [0, 5, 7], 'add9': [0, 4, 7, 14]}


def chord(sym):
    root = sym[:2] if len(sym) > 1 and sym[1] in '#b' else sym[:1]
    return note(root + '3'), QUALITY[sym[len(root):]]


# Rhythms of one bar for the melody: (start beat, length in beats).
RHYTHMS = [
    [(0, 1), (1, 0.5), (1.5, 0.5), (2, 1.5)],
    [(0, 0.5), (0.5, 0.5), (1, 1), (2, 0.5), (2.5, 0.5), (3, 1)],
    [(0, 1.5), (1.5, 0.5), (2, 1), (3, 1)],
    [(0.5, 0.5), (1, 0.5), (1.5, 1), (3, 1)],
    [(0, 2), (2, 1), (3, 0.5), (3.5, 0.5)],
    [(0, 0.5), (0.5, 1), (1.5, 0.5), (2, 2)],
]
CADENCE = [(0, 1), (1, 1), (2, 2)]


class Piece:
    def __init__(self, spec):
        self.s = spec
        self.rng = random.Random(spec['seed'])
        self.scale = [(note(spec['key'] + '4') + i) % 12 for i in spec['scale']]
        self.lines = []

    def in_scale(self, midi):
        return midi % 12 in self.scale

    def near(self, midi, chord_tones, prefer_chord):
        lo, hi = self.s['range']
        cands = [m for m in range(note(lo), note(hi) + 1) if self.in_scale(m)]
        def cost(m):
            c = abs(m - midi)
            if prefer_chord and m % 12 not in chord_tones:
                c += 3
            return c + self.rng.random() * 1.5
        return min(cands, key=cost)

    def motif(self, chords, start_pitch):
        """Pitches and rhythms for two bars over the given chords."""
        bars = []
        pitch = start_pitch
        for sym in chords:
            root, q = chord(sym)
            tones = {(root + i) % 12 for i in q}
            rhythm = self.rng.choice(RHYTHMS)
            notes = []
            for k, (at, length) in enumerate(rhythm):
                step = self.rng.choice([-2, -1, -1, 1, 1, 2, 3, -3, 0])
                pitch = self.near(pitch + step, tones, prefer_chord=(at == int(at)))
                notes.append((at, length, pitch))
            bars.append(notes)
        return bars, pitch

    def section(self, progression, variation):
        """Eight bars: a two-bar motif, its answer, the motif again, and a cadence."""
        mid = note(self.s['range'][0]) + 7
        a, end = self.motif(progression[0:2], mid)
        b, end = self.motif(progression[2:4], end + 2)
        # The motif comes back over bars 5 and 6, shifted to fit their chords.
        c = []
        for bar, sym in zip(a, progression[4:6]):
            root, q = chord(sym)
            tones = {(root + i) % 12 for i in q}
            c.append([(at, ln, self.near(p + variation, tones, at == int(at))) for at, ln, p in bar])
        d, _ = self.motif(progression[6:7], c[-1][-1][2])
        root, q = chord(progression[7])
        home = self.near(note(self.s['key'] + '5') if self.s['range'][1][-1] > '5' else note(self.s['key'] + '4'),
                         {(root + i) % 12 for i in q}, True)
        cadence = [(at, ln, self.near(home + (2 if k == 0 else 1 if k == 1 else 0), {home % 12}, k == 2))
                   for k, (at, ln) in enumerate(CADENCE)]
        return a + b + c + d + [cadence]

    def write(self, path):
        s = self.s
        out = [f"# {s['title']}", f"# Written by scripts/compose-music.py: 32 bars (A A' B A'') at {s['bpm']} beats a",
               "# minute; the last bar leads back into the first, so the loop point is seamless.",
               f"bpm {s['bpm']}", "length 128b", "loop", f"gain {s['gain']}", f"echo {s['echo']}", f"seed {s['seed']}"]
        form = [('A', 0), ('A', 2), ('B', 0), ('A', -1)]
        bar = 0
        for part, variation in form:
            prog = s['progA'] if part == 'A' else s['progB']
            melody = self.section(prog, variation)
            out.append(f"# Bars {bar + 1}-{bar + 8}: {part}{'' if variation == 0 else chr(39)}")
            for i, sym in enumerate(prog):
                root, q = chord(sym)
                at = (bar + i) * 4
                pad = '+'.join(name(root + 12 + x) for x in q[:3])
                out.append(f"chord {s['pad']} {pad} at {at}b dur 3.7b gain {s['padGain']} adsr 0.4 0.6 0.8 0.4b")
                bass = s['bass'][(bar // 8) % len(s['bass'])]
                for step, (off, interval) in enumerate(bass):
                    out.append(f"tone triangle {name(root - 12 + interval)} at {at + off}b dur 0.7b gain 0.26 "
                               f"adsr 0.01 0.15 0.6 0.1")
                if s.get('hats') and part != 'B':
                    for off in (1, 3):
                        out.append(f"noise at {at + off}b dur 0.05 gain 0.025 adsr 0.002 0.03 0.3 0.04 highpass 7000")
            gain = s['leadGain'] * (0.85 if part == 'B' else 1.0)
            for i, notes in enumerate(melody):
                at = (bar + i) * 4
                for off, length, pitch in notes:
                    out.append(f"tone {s['lead']} {name(pitch)} at {at + off}b dur {length * 0.85:.3g}b gain {gain:.3g} "
                               f"adsr 0.004 0.25 0.4 0.25")
            if part == 'B':
                # A counter line an octave below answers the melody in the middle section.
                for i, notes in enumerate(melody[::2]):
                    off, length, pitch = notes[0]
                    out.append(f"tone sine {name(pitch - 12)} at {(bar + 2 * i) * 4 + 2}b dur 1.5b gain 0.1 "
                               f"adsr 0.05 0.3 0.6 0.4")
            bar += 8
        Path(path).write_text('\n'.join(out) + '\n')


PIECES = {
    'bg_main': dict(title='Home-screen music: relaxed and warm, in C major.', key='C', scale=[0, 2, 4, 5, 7, 9, 11],
                    bpm=96, gain=0.7, echo='0.5b 0.18', seed=11, range=('G4', 'E6'), pad='sine', padGain=0.12,
                    lead='bell', leadGain=0.27, progA=['C', 'Am', 'F', 'G', 'C', 'Am', 'Dm', 'G'],
                    progB=['F', 'G', 'Em', 'Am', 'F', 'C', 'Dm', 'G'],
                    bass=[[(0, 0), (2, 7)], [(0, 0), (1.5, 7), (2, 12), (3, 7)]]),
    'bg_game1': dict(title='In-game music 1: light and steady, in D minor.', key='D', scale=[0, 2, 3, 5, 7, 8, 10],
                     bpm=108, gain=0.65, echo='0.75b 0.15', seed=21, range=('A4', 'F6'), pad='sine', padGain=0.11,
                     lead='bell', leadGain=0.26, hats=True, progA=['Dm', 'Bb', 'F', 'C', 'Dm', 'Bb', 'Gm', 'A'],
                     progB=['Bb', 'C', 'F', 'Dm', 'Gm', 'C', 'Bb', 'A'],
                     bass=[[(0, 0), (1.5, 0), (2, 7)], [(0, 0), (1, 7), (2, 0), (3, 7)]]),
    'bg_game2': dict(title='In-game music 2: a gentle waltz-like sway, in F major.', key='F',
                     scale=[0, 2, 4, 5, 7, 9, 10], bpm=100, gain=0.65, echo='0.5b 0.2', seed=32, range=('A4', 'F6'),
                     pad='triangle', padGain=0.09, lead='sine', leadGain=0.24,
                     progA=['F', 'Dm', 'Bb', 'C', 'F', 'Am', 'Bb', 'C'], progB=['Dm', 'Am', 'Bb', 'F', 'Gm', 'Am', 'Bb', 'C'],
                     bass=[[(0, 0), (2, 7), (3, 12)], [(0, 0), (2, 4), (3, 7)]]),
    'bg_game3': dict(title='In-game music 3: bright and curious, in G major.', key='G', scale=[0, 2, 4, 5, 7, 9, 11],
                     bpm=112, gain=0.62, echo='0.5b 0.16', seed=43, range=('B4', 'G6'), pad='sine', padGain=0.11,
                     lead='bell', leadGain=0.25, hats=True, progA=['G', 'Em', 'C', 'D', 'G', 'Bm', 'C', 'D'],
                     progB=['C', 'D', 'Bm', 'Em', 'Am', 'D', 'C', 'D'],
                     bass=[[(0, 0), (1, 7), (2, 0), (3, 7)], [(0, 0), (2, 7), (2.5, 12)]]),
    'bg_game4': dict(title='In-game music 4: calm and airy, in A minor.', key='A', scale=[0, 2, 3, 5, 7, 8, 10],
                     bpm=92, gain=0.68, echo='0.75b 0.22', seed=54, range=('A4', 'E6'), pad='sine', padGain=0.13,
                     lead='triangle', leadGain=0.22, progA=['Am', 'F', 'C', 'G', 'Am', 'F', 'Dm', 'E'],
                     progB=['F', 'G', 'Em', 'Am', 'Dm', 'G', 'C', 'E'],
                     bass=[[(0, 0), (2, 7)], [(0, 0), (2, 7), (3, 10)]]),
    'bg_game5': dict(title='In-game music 5: playful, in E-flat major.', key='Eb', scale=[0, 2, 4, 5, 7, 9, 11],
                     bpm=104, gain=0.64, echo='0.5b 0.17', seed=65, range=('G4', 'Eb6'), pad='triangle',
                     padGain=0.09, lead='bell', leadGain=0.26, hats=True,
                     progA=['Eb', 'Cm', 'Ab', 'Bb', 'Eb', 'Gm', 'Ab', 'Bb'], progB=['Ab', 'Bb', 'Gm', 'Cm', 'Fm', 'Bb', 'Ab', 'Bb'],
                     bass=[[(0, 0), (1.5, 7), (2, 0), (3, 7)], [(0, 0), (2, 7)]]),
    'bg_game_suc': dict(title='Result-screen music: a happy, bright piece in G major.', key='G',
                        scale=[0, 2, 4, 5, 7, 9, 11], bpm=120, gain=0.68, echo='0.5b 0.2', seed=76, range=('B4', 'G6'),
                        pad='triangle', padGain=0.1, lead='bell', leadGain=0.27, hats=True,
                        progA=['G', 'C', 'D', 'G', 'Em', 'C', 'Am', 'D'], progB=['C', 'D', 'Bm', 'Em', 'C', 'G', 'Am', 'D'],
                        bass=[[(0, 0), (1, 12), (2, 7), (3, 12)], [(0, 0), (2, 7)]]),
}

if __name__ == '__main__':
    root = Path(__file__).resolve().parent.parent / 'assets' / 'audio'
    for file, spec in PIECES.items():
        Piece(spec).write(root / f'{file}.sound')
        print('wrote', file)
