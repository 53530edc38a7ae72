"""Small drawing helpers for the theme background art: gradients, hills, trees, stars, clouds.

Every function returns SVG text; coordinates are pixels of the picture (origin top left).
Randomness always comes from a seeded random.Random, so a picture is the same on every run.
"""

import math
import random


class Svg:
    """An SVG document under construction: definitions and body kept apart."""

    def __init__(self, width, height, comment=""):
        self.width = width
        self.height = height
        self.comment = comment
        self.defs = []
        self.body = []
        self._ids = 0

    def uid(self, prefix):
        self._ids += 1
        return f"{prefix}{self._ids}"

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1):
        gid = self.uid("g")
        s = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in _stops(stops))
        self.defs.append(f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{s}</linearGradient>')
        return f"url(#{gid})"

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5):
        gid = self.uid("r")
        s = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in _stops(stops))
        self.defs.append(f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}">{s}</radialGradient>')
        return f"url(#{gid})"

    def blur(self, amount):
        fid = self.uid("f")
        self.defs.append(
            f'<filter id="{fid}" x="-50%" y="-50%" width="200%" height="200%">'
            f'<feGaussianBlur stdDeviation="{amount}"/></filter>')
        return f"url(#{fid})"

    def add(self, text):
        self.body.append(text)

    def text(self):
        head = f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" height="{self.height}" ' \
               f'viewBox="0 0 {self.width} {self.height}">\n'
        comment = f"  <!-- {self.comment} -->\n" if self.comment else ""
        defs = "  <defs>\n    " + "\n    ".join(self.defs) + "\n  </defs>\n" if self.defs else ""
        return head + comment + defs + "  " + "\n  ".join(self.body) + "\n</svg>\n"


def _stops(stops):
    for stop in stops:
        if len(stop) == 2:
            yield stop[0], stop[1], 1
        else:
            yield stop


def f(v):
    return f"{v:.1f}"


def ridge(width, base, parts, seed, step=8):
    """Points of a ridge line across the picture: base height minus a sum of sines."""
    rnd = random.Random(seed)
    phases = [rnd.uniform(0, math.tau) for _ in parts]
    points = []
    x = -step
    while x <= width + step:
        y = base
        for (amp, period), phase in zip(parts, phases):
            y -= amp * math.sin(x / period * math.tau + phase)
        points.append((x, y))
        x += step
    return points


def hill(svg, width, height, base, parts, fill, seed, opacity=1.0):
    """A filled band from a ridge line to the bottom of the picture."""
    pts = ridge(width, base, parts, seed)
    d = "M" + " L".join(f"{f(x)},{f(y)}" for x, y in pts) + f" L{width + 10},{height + 10} L-10,{height + 10} Z"
    svg.add(f'<path d="{d}" fill="{fill}" opacity="{opacity}"/>')
    return pts


def ridge_y(points, x):
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        if x0 <= x <= x1:
            t = (x - x0) / (x1 - x0) if x1 != x0 else 0
            return y0 + (y1 - y0) * t
    return points[-1][1]


def mountains(svg, width, height, base, peaks, fill, snow=None, seed=1):
    """Jagged peaks: (x, height above base, half width) triples, with optional snow caps."""
    rnd = random.Random(seed)
    d = f"M-10,{height + 10} L-10,{f(base)}"
    caps = []
    for x, h, hw in peaks:
        top = base - h
        left = x - hw
        right = x + hw
        # two shoulders on each side make the outline less regular
        l1 = (left + (x - left) * 0.45, base - h * rnd.uniform(0.35, 0.5))
        r1 = (x + (right - x) * 0.55, base - h * rnd.uniform(0.4, 0.6))
        d += f" L{f(left)},{f(base)} L{f(l1[0])},{f(l1[1])} L{f(x)},{f(top)} L{f(r1[0])},{f(r1[1])} L{f(right)},{f(base)}"
        if snow:
            sh = h * 0.3
            caps.append(
                f'<path d="M{f(x)},{f(top)} L{f(x - hw * 0.3)},{f(top + sh)} L{f(x - hw * 0.12)},{f(top + sh * 0.8)} '
                f'L{f(x)},{f(top + sh * 1.05)} L{f(x + hw * 0.14)},{f(top + sh * 0.75)} L{f(x + hw * 0.33)},{f(top + sh)} Z" '
                f'fill="{snow}"/>')
    d += f" L{width + 10},{f(base)} L{width + 10},{height + 10} Z"
    svg.add(f'<path d="{d}" fill="{fill}"/>')
    for cap in caps:
        svg.add(cap)


def round_tree(svg, x, y, size, trunk, leaf, light, seed):
    """A round-canopy tree standing with its trunk foot at (x, y)."""
    rnd = random.Random(seed)
    tw = size * 0.12
    th = size * 0.55
    parts = [f'<path d="M{f(x - tw / 2)},{f(y)} L{f(x - tw * 0.35)},{f(y - th)} L{f(x + tw * 0.35)},{f(y - th)} '
             f'L{f(x + tw / 2)},{f(y)} Z" fill="{trunk}"/>']
    cy = y - th - size * 0.25
    blobs = [(0, 0, 0.42)] + [(rnd.uniform(-0.35, 0.35), rnd.uniform(-0.3, 0.2), rnd.uniform(0.22, 0.3))
                              for _ in range(5)]
    for bx, by, br in blobs:
        parts.append(f'<circle cx="{f(x + bx * size)}" cy="{f(cy + by * size)}" r="{f(br * size)}" fill="{leaf}"/>')
    for bx, by, br in blobs[:3]:
        parts.append(f'<circle cx="{f(x + bx * size - br * size * 0.25)}" cy="{f(cy + by * size - br * size * 0.3)}" '
                     f'r="{f(br * size * 0.55)}" fill="{light}" opacity="0.55"/>')
    svg.add("<g>" + "".join(parts) + "</g>")


def pine(svg, x, y, h, fill, snow=None, shade=None):
    """A layered pine with its foot at (x, y)."""
    w = h * 0.42
    parts = [f'<rect x="{f(x - h * 0.03)}" y="{f(y - h * 0.12)}" width="{f(h * 0.06)}" height="{f(h * 0.12)}" fill="{shade or fill}"/>']
    for i in range(3):
        top = y - h + i * h * 0.22
        bottom = y - h * 0.1 - (2 - i) * h * 0.18
        half = w * (0.55 + i * 0.22)
        parts.append(f'<path d="M{f(x)},{f(top)} L{f(x - half)},{f(bottom)} Q{f(x)},{f(bottom + h * 0.05)} '
                     f'{f(x + half)},{f(bottom)} Z" fill="{fill}"/>')
        if snow:
            parts.append(f'<path d="M{f(x)},{f(top)} L{f(x - half * 0.45)},{f(top + (bottom - top) * 0.45)} '
                         f'Q{f(x)},{f(top + (bottom - top) * 0.35)} {f(x + half * 0.45)},{f(top + (bottom - top) * 0.45)} Z" '
                         f'fill="{snow}"/>')
    svg.add("<g>" + "".join(parts) + "</g>")


def stars(svg, count, box, seed, color="#FFFFFF", rmin=0.8, rmax=2.2, amin=0.35, amax=1.0):
    rnd = random.Random(seed)
    x0, y0, x1, y1 = box
    parts = []
    for _ in range(count):
        x = rnd.uniform(x0, x1)
        # more stars high up
        y = y0 + (y1 - y0) * rnd.random() ** 1.6
        parts.append(f'<circle cx="{f(x)}" cy="{f(y)}" r="{rnd.uniform(rmin, rmax):.2f}" fill="{color}" '
                     f'opacity="{rnd.uniform(amin, amax):.2f}"/>')
    svg.add("<g>" + "".join(parts) + "</g>")


def sparkle(x, y, r, fill, opacity=1.0):
    """A four-pointed sparkle."""
    k = r * 0.22
    return (f'<path d="M{f(x)},{f(y - r)} Q{f(x + k)},{f(y - k)} {f(x + r)},{f(y)} Q{f(x + k)},{f(y + k)} {f(x)},{f(y + r)} '
            f'Q{f(x - k)},{f(y + k)} {f(x - r)},{f(y)} Q{f(x - k)},{f(y - k)} {f(x)},{f(y - r)} Z" fill="{fill}" '
            f'opacity="{opacity}"/>')


def cloud(x, y, w, fill, opacity=1.0, shade=None, seed=0):
    """A soft cumulus: a flat base with round puffs, centred at x with its base at y."""
    rnd = random.Random(seed)
    h = w * 0.3
    parts = [f'<rect x="{f(x - w / 2)}" y="{f(y - h * 0.55)}" width="{f(w)}" height="{f(h * 0.55)}" rx="{f(h * 0.27)}" fill="{fill}"/>']
    puffs = [(-0.28, 0.42), (0.0, 0.62), (0.27, 0.48), (rnd.uniform(-0.12, 0.12), 0.5)]
    for px, pr in puffs:
        parts.append(f'<circle cx="{f(x + px * w)}" cy="{f(y - h * 0.5)}" r="{f(pr * h)}" fill="{fill}"/>')
    if shade:
        parts.append(f'<rect x="{f(x - w / 2 + h * 0.1)}" y="{f(y - h * 0.2)}" width="{f(w - h * 0.2)}" height="{f(h * 0.2)}" '
                     f'rx="{f(h * 0.1)}" fill="{shade}" opacity="0.5"/>')
    return f'<g opacity="{opacity}">' + "".join(parts) + "</g>"


def glow(svg, cx, cy, r, color, opacity=0.6):
    fill = svg.radial([(0, color, opacity), (1, color, 0)])
    svg.add(f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="{fill}"/>')


def grass_tufts(svg, count, box, seed, colors, hmin=10, hmax=26):
    rnd = random.Random(seed)
    x0, y0, x1, y1 = box
    parts = []
    for _ in range(count):
        x = rnd.uniform(x0, x1)
        y = rnd.uniform(y0, y1)
        h = rnd.uniform(hmin, hmax) * (0.6 + 0.4 * (y - y0) / max(1, y1 - y0))
        c = rnd.choice(colors)
        for lean in (-0.5, 0.0, 0.45):
            parts.append(f'<path d="M{f(x - 2)},{f(y)} Q{f(x + lean * h * 0.3)},{f(y - h * 0.6)} {f(x + lean * h)},{f(y - h)} '
                         f'Q{f(x + lean * h * 0.2 + 1)},{f(y - h * 0.5)} {f(x + 2)},{f(y)} Z" fill="{c}"/>')
    svg.add("<g>" + "".join(parts) + "</g>")


def flowers(svg, count, box, seed, colors, rmin=3, rmax=7):
    rnd = random.Random(seed)
    x0, y0, x1, y1 = box
    parts = []
    for _ in range(count):
        x = rnd.uniform(x0, x1)
        y = rnd.uniform(y0, y1)
        r = rmin + (rmax - rmin) * (y - y0) / max(1, y1 - y0)
        c = rnd.choice(colors)
        for k in range(5):
            a = k / 5 * math.tau
            parts.append(f'<circle cx="{f(x + math.cos(a) * r * 0.7)}" cy="{f(y + math.sin(a) * r * 0.7)}" r="{f(r * 0.55)}" fill="{c}"/>')
        parts.append(f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(r * 0.35)}" fill="#FFE27A"/>')
    svg.add("<g>" + "".join(parts) + "</g>")
