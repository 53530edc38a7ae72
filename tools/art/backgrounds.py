#!/usr/bin/env python3
"""Writes the SVG sources of the theme backgrounds.

    python3 tools/art/backgrounds.py        (from the repository root)

assets/art/background/BackGround{id}.svg: one 720 x 1280 picture per background id of the theme
sheet (the design size of the background camera, 100 pixels per world unit). Themes with an
authored scene use their picture as the scene's backdrop; the moving parts of those scenes are
separate sprites in assets/art/background/scene/ (written by scene_sprites.py). The SVGs are the
committed sources; the build bakes them to PNG.
"""

import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(__file__))
from svgkit import (Svg, cloud, f, flowers, glow, grass_tufts, hill, mountains, pine, ridge_y,  # noqa: E402
                    round_tree, sparkle, stars)

W, H = 720, 1280
OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "art", "background")


def sunny_meadow():
    s = Svg(W, H, "Sunny Meadow: a summer meadow with a pond under a bright sky (scene 1 backdrop).")
    s.add(f'<rect width="{W}" height="{H}" fill="{s.linear([(0, "#6EC6FF"), (0.55, "#BDE9FF"), (0.78, "#FFF7D6")])}"/>')
    glow(s, 560, 190, 260, "#FFF9C4", 0.9)
    s.add('<circle cx="560" cy="190" r="62" fill="#FFF3A0"/>')
    s.add('<circle cx="560" cy="190" r="48" fill="#FFFBE0"/>')
    hill(s, W, H, 760, [(28, 700), (14, 260)], "#A7D8C9", 11)
    hill(s, W, H, 820, [(36, 820), (12, 300)], "#8CCB8F", 12)
    far = hill(s, W, H, 905, [(30, 900), (10, 240)], "#6DB86B", 13)
    for i, x in enumerate([40, 120, 210, 470, 650]):
        round_tree(s, x, ridge_y(far, x) + 6, 46 + (i % 2) * 12, "#5D4632", "#4E9A4A", "#7CC36F", 30 + i)
    near = hill(s, W, H, 1000, [(24, 640), (8, 210)], "#5FAE55", 14)
    s.add(f'<path d="M-10,{H + 10} L-10,1040 Q180,990 360,1030 Q560,1075 730,1020 L730,{H + 10} Z" '
          f'fill="{s.linear([(0, "#56A84D"), (1, "#3F8C3B")])}"/>')
    # the pond: water with a lighter rim and the sky mirrored in it
    s.add(f'<ellipse cx="380" cy="1165" rx="330" ry="92" fill="#3A8C44"/>')
    s.add(f'<ellipse cx="380" cy="1168" rx="312" ry="80" fill="{s.linear([(0, "#8ED8FF"), (1, "#3D9BD6")])}"/>')
    s.add('<ellipse cx="300" cy="1140" rx="120" ry="14" fill="#FFFFFF" opacity="0.35"/>')
    s.add('<ellipse cx="470" cy="1190" rx="90" ry="9" fill="#FFFFFF" opacity="0.25"/>')
    flowers(s, 70, (0, 1010, W, 1090), 15, ["#FFFFFF", "#FFD1DC", "#FFE066", "#C9B6FF"], 2.5, 5.5)
    grass_tufts(s, 60, (0, 1040, W, 1110), 16, ["#3E8A39", "#4F9E45", "#6BBE5A"], 8, 20)
    # lily pads
    for x, y, r in [(210, 1185, 22), (255, 1200, 14), (540, 1150, 18)]:
        s.add(f'<path d="M{x},{y} m-{r},0 a{r},{r * 0.45} 0 1,0 {2 * r},0 a{r},{r * 0.45} 0 1,0 -{2 * r},0" fill="#4FAF5A"/>')
        s.add(f'<circle cx="{x + r * 0.3}" cy="{y - 3}" r="4" fill="#FF9EC4"/>')
    return s


def ocean_breeze():
    s = Svg(W, H, "Ocean Breeze: an evening sea with an island lighthouse and a sandy beach (scene 2 backdrop).")
    s.add(f'<rect width="{W}" height="{H}" fill="{s.linear([(0, "#1D3F8A"), (0.35, "#4E6FC4"), (0.6, "#F4A6A0"), (0.7, "#FFD3A1")])}"/>')
    stars(s, 70, (0, 0, W, 420), 21, "#FFFFFF", 0.7, 1.8, 0.3, 0.9)
    glow(s, 210, 210, 120, "#FFFFFF", 0.35)
    s.add('<path d="M210,176 A34,34 0 1,0 240,226 A30,30 0 1,1 210,176 Z" fill="#FFF6E0"/>')
    for x, y, w in [(560, 520, 220), (120, 600, 170)]:
        s.add(cloud(x, y, w, "#FFC9B5", 0.55, seed=x))
    horizon = 880
    glow(s, 470, horizon, 260, "#FFE3B0", 0.7)
    # island with the lighthouse
    s.add(f'<path d="M470,{horizon} Q520,{horizon - 48} 580,{horizon - 52} Q650,{horizon - 40} 700,{horizon} Z" fill="#3D3F6E"/>')
    s.add(f'<path d="M600,{horizon - 50} L606,{horizon - 150} L622,{horizon - 150} L628,{horizon - 50} Z" fill="#F2F2F7"/>')
    for k in range(3):
        y0 = horizon - 140 + k * 30
        s.add(f'<path d="M{607 - k * 0.5},{y0} L{621 + k * 0.5},{y0} L{622 + k * 0.7},{y0 + 12} L{606 - k * 0.7},{y0 + 12} Z" fill="#E2574C"/>')
    s.add(f'<rect x="603" y="{horizon - 168}" width="22" height="18" rx="3" fill="#FFE58A"/>')
    s.add(f'<path d="M598,{horizon - 168} L614,{horizon - 184} L630,{horizon - 168} Z" fill="#B5383A"/>')
    glow(s, 614, horizon - 160, 70, "#FFF2A8", 0.7)
    s.add(f'<rect y="{horizon}" width="{W}" height="{H - horizon}" fill="{s.linear([(0, "#6F8FD8"), (0.4, "#2F5DA8"), (1, "#173E7A")])}"/>')
    # the glow of the low sky on the water: short bright strokes, denser near the horizon
    rnd = random.Random(23)
    for _ in range(70):
        t = rnd.random() ** 1.8
        y = horizon + 6 + t * 230
        x = 470 + rnd.gauss(0, 40 + t * 90)
        w = 8 + t * 40
        s.add(f'<rect x="{f(x - w / 2)}" y="{f(y)}" width="{f(w)}" height="{f(2 + t * 2)}" rx="1.5" fill="#FFE3B0" '
              f'opacity="{0.75 - t * 0.55:.2f}"/>')
    rnd = random.Random(22)
    for _ in range(40):
        y = rnd.uniform(horizon + 8, 1080)
        x = rnd.uniform(0, W)
        w = 10 + (y - horizon) * 0.25
        s.add(f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="2.2" rx="1.1" fill="#FFFFFF" opacity="{rnd.uniform(0.15, 0.4):.2f}"/>')
    # the beach in front
    s.add(f'<path d="M-10,{H + 10} L-10,1110 Q200,1070 420,1105 Q600,1135 730,1095 L730,{H + 10} Z" fill="{s.linear([(0, "#F5D7A1"), (1, "#E2B46F")])}"/>')
    s.add('<path d="M-10,1112 Q200,1072 420,1107 Q600,1137 730,1097" fill="none" stroke="#FFFFFF" stroke-width="6" opacity="0.7"/>')
    for x, y, c in [(110, 1190, "#FF9E8A"), (520, 1220, "#FFFFFF"), (640, 1170, "#FFC27A")]:
        s.add(f'<path d="M{x - 14},{y} Q{x},{y - 22} {x + 14},{y} Z" fill="{c}"/>')
        for k in (-7, 0, 7):
            s.add(f'<line x1="{x}" y1="{y - 18}" x2="{x + k}" y2="{y}" stroke="#C97A5A" stroke-width="1.5" opacity="0.6"/>')
    s.add('<path d="M300,1215 l6,-16 l6,16 l-16,-10 h20 z" fill="#FF7B6B"/>')
    return s


def cherry_blossom():
    s = Svg(W, H, "Cherry Blossom: a spring morning, a snow-capped peak, a red bridge over a stream and blossoming trees.")
    s.add(f'<rect width="{W}" height="{H}" fill="{s.linear([(0, "#FFC4D6"), (0.5, "#FFE6EE"), (0.75, "#FFF6F0")])}"/>')
    glow(s, 180, 260, 200, "#FFFFFF", 0.7)
    mountains(s, W, H, 760, [(420, 330, 300)], "#C9B7D9", "#FFFFFF", 41)
    hill(s, W, H, 800, [(22, 600), (10, 200)], "#E3C6DF", 42)
    mid = hill(s, W, H, 880, [(26, 760), (8, 240)], "#B9D8A6", 43)
    # a row of distant blossom trees on the ridge
    for i, x in enumerate(range(-10, 740, 55)):
        round_tree(s, x, ridge_y(mid, x) + 8, 40 + (i % 3) * 8, "#7A5560", "#F7A8C4", "#FFD6E4", 50 + i)
    hill(s, W, H, 960, [(18, 500), (6, 170)], "#9CCB84", 44)
    # the stream winding towards us
    s.add(f'<path d="M330,960 Q300,1010 360,1060 Q440,1120 330,1190 Q260,1240 300,1290 L470,1290 Q420,1230 500,1180 '
          f'Q580,1110 470,1050 Q400,1000 390,960 Z" fill="{s.linear([(0, "#BFE6FF"), (1, "#7BC3EE")])}"/>')
    # the red arched bridge
    s.add('<path d="M250,1075 Q375,990 500,1075" fill="none" stroke="#C8403F" stroke-width="16" stroke-linecap="round"/>')
    s.add('<path d="M250,1060 Q375,975 500,1060" fill="none" stroke="#E35B55" stroke-width="6" stroke-linecap="round"/>')
    for x in range(270, 500, 38):
        y = 1075 - 85 * (1 - ((x - 375) / 125) ** 2)
        s.add(f'<line x1="{x}" y1="{f(y)}" x2="{x}" y2="{f(y - 22)}" stroke="#C8403F" stroke-width="5"/>')
    # near trees framing the view
    for x, y, size, seed in [(60, 1150, 190, 61), (660, 1120, 170, 62)]:
        round_tree(s, x, y, size, "#6B4650", "#F490B4", "#FFD0E0", seed)
    s.add(f'<path d="M-10,{H + 10} L-10,1190 Q120,1150 250,1200 L250,{H + 10} Z" fill="#8BC275"/>')
    s.add(f'<path d="M520,{H + 10} L520,1210 Q640,1160 730,1180 L730,{H + 10} Z" fill="#8BC275"/>')
    rnd = random.Random(63)
    for _ in range(60):
        x, y = rnd.uniform(0, W), rnd.uniform(0, H)
        r = rnd.uniform(3, 7)
        a = rnd.uniform(0, 180)
        s.add(f'<ellipse cx="{f(x)}" cy="{f(y)}" rx="{f(r)}" ry="{f(r * 0.55)}" fill="#FF9DBF" opacity="{rnd.uniform(0.45, 0.9):.2f}" '
              f'transform="rotate({f(a)} {f(x)} {f(y)})"/>')
    return s


def forest_trail():
    s = Svg(W, H, "Forest Trail: a misty pine forest with a trail into the light (scene 5 backdrop).")
    s.add(f'<rect width="{W}" height="{H}" fill="{s.linear([(0, "#9ED9C0"), (0.45, "#E4F5DC"), (0.7, "#F7F3D4")])}"/>')
    glow(s, 380, 560, 330, "#FFFBE0", 0.9)
    for layer, (base, color, hmin, hmax, gap, seed) in enumerate([
            (720, "#A9CFB8", 120, 170, 34, 71), (800, "#84B79B", 150, 210, 42, 72), (900, "#5D9979", 200, 270, 55, 73)]):
        rnd = random.Random(seed)
        hill(s, W, H, base, [(10, 500)], color, seed)
        x = -20
        while x < W + 40:
            # the trail's clearing in the middle stays open
            if not (300 < x < 440 and layer == 2):
                pine(s, x, base + 10, rnd.uniform(hmin, hmax), color)
            x += gap * rnd.uniform(0.7, 1.2)
    # light rays through the trees
    for x0, w in [(300, 60), (380, 90), (460, 50)]:
        s.add(f'<path d="M{x0},{0} L{x0 + w},{0} L{x0 + w * 3},{960} L{x0 + w * 1.6},{960} Z" fill="#FFFDE8" opacity="0.18"/>')
    s.add(f'<path d="M-10,{H + 10} L-10,960 Q360,925 730,960 L730,{H + 10} Z" fill="{s.linear([(0, "#4F8A5F"), (1, "#2F6141")])}"/>')
    # the trail, narrowing into the distance
    s.add(f'<path d="M340,935 Q330,980 300,1040 Q250,1140 180,1290 L560,1290 Q470,1140 430,1040 Q405,980 395,935 Z" '
          f'fill="{s.linear([(0, "#E8D3A2"), (1, "#C49A62")])}"/>')
    rnd = random.Random(74)
    for _ in range(18):
        y = rnd.uniform(980, 1260)
        x = 370 + rnd.uniform(-1, 1) * (y - 930) * 0.5
        s.add(f'<ellipse cx="{f(x)}" cy="{f(y)}" rx="{f(3 + (y - 930) * 0.03)}" ry="{f(2 + (y - 930) * 0.015)}" fill="#A88455" opacity="0.7"/>')
    # near pines framing both sides
    for x, h in [(40, 520), (-30, 430), (690, 540), (760, 450), (120, 330), (610, 350)]:
        pine(s, x, 1290, h, "#245238", shade="#1A3D2A")
    grass_tufts(s, 50, (0, 1100, 260, 1270), 75, ["#3E7A4C", "#5A9A5E"], 14, 30)
    grass_tufts(s, 50, (470, 1100, W, 1270), 76, ["#3E7A4C", "#5A9A5E"], 14, 30)
    # mushrooms by the path
    for x, y, r in [(200, 1200, 14), (225, 1212, 9), (545, 1180, 12)]:
        s.add(f'<rect x="{x - r * 0.25}" y="{y - r * 0.9}" width="{r * 0.5}" height="{r * 0.9}" rx="2" fill="#FFF3DD"/>')
        s.add(f'<path d="M{x - r},{y - r * 0.8} Q{x},{y - r * 2.1} {x + r},{y - r * 0.8} Z" fill="#E0533D"/>')
        s.add(f'<circle cx="{x - r * 0.3}" cy="{y - r * 1.25}" r="{r * 0.15}" fill="#FFFFFF"/>')
    return s


def autumn_leaves():
    s = Svg(W, H, "Autumn Leaves: golden hills, a farm road and red and orange trees under a low sun.")
    s.add(f'<rect width="{W}" height="{H}" fill="{s.linear([(0, "#F79E5B"), (0.45, "#FFD08A"), (0.7, "#FFF0C8")])}"/>')
    glow(s, 360, 700, 320, "#FFF2C0", 0.9)
    s.add('<circle cx="360" cy="720" r="70" fill="#FFF4CF"/>')
    hill(s, W, H, 760, [(30, 700), (12, 230)], "#E7B383", 81)
    ridge1 = hill(s, W, H, 830, [(34, 820), (10, 260)], "#D7935E", 82)
    for i, x in enumerate(range(0, 740, 48)):
        c = ["#D9572E", "#F0883A", "#E9B33E", "#B9452E"][i % 4]
        round_tree(s, x + (i % 2) * 10, ridge_y(ridge1, x) + 8, 36 + (i % 3) * 7, "#6A3E2B", c, "#FFD27A", 90 + i)
    ridge2 = hill(s, W, H, 920, [(28, 620), (9, 200)], "#C6803F", 83)
    # a red barn on the middle hill
    bx, by = 520, ridge_y(ridge2, 520) + 12
    s.add(f'<path d="M{bx - 40},{by} L{bx - 40},{by - 45} L{bx},{by - 72} L{bx + 40},{by - 45} L{bx + 40},{by} Z" fill="#B8362F"/>')
    s.add(f'<path d="M{bx - 46},{by - 42} L{bx},{by - 76} L{bx + 46},{by - 42}" fill="none" stroke="#F3E4C8" stroke-width="6"/>')
    s.add(f'<rect x="{bx - 12}" y="{by - 30}" width="24" height="30" fill="#7A211E"/>')
    s.add(f'<path d="M-10,{H + 10} L-10,990 Q360,940 730,985 L730,{H + 10} Z" fill="{s.linear([(0, "#B8733A"), (1, "#8C4E24")])}"/>')
    # the road
    s.add('<path d="M345,960 Q330,1060 250,1290 L470,1290 Q400,1060 375,960 Z" fill="#E9C99A"/>')
    for x, y, size, c in [(70, 1180, 230, "#D2472A"), (670, 1160, 210, "#E98A2F"), (170, 1060, 120, "#EDB03A")]:
        round_tree(s, x, y, size, "#5B3323", c, "#FFD780", int(x + y))
    rnd = random.Random(84)
    for _ in range(90):
        x, y = rnd.uniform(0, W), rnd.uniform(1000, H)
        r = rnd.uniform(4, 9)
        c = rnd.choice(["#E0552B", "#F4A03A", "#C9402C", "#F6C75A"])
        a = rnd.uniform(0, 360)
        s.add(f'<path d="M{f(x - r)},{f(y)} Q{f(x)},{f(y - r * 0.8)} {f(x + r)},{f(y)} Q{f(x)},{f(y + r * 0.8)} {f(x - r)},{f(y)} Z" '
              f'fill="{c}" transform="rotate({f(a)} {f(x)} {f(y)})"/>')
    for _ in range(25):
        x, y = rnd.uniform(0, W), rnd.uniform(80, 900)
        r = rnd.uniform(4, 8)
        a = rnd.uniform(0, 360)
        s.add(f'<path d="M{f(x - r)},{f(y)} Q{f(x)},{f(y - r * 0.8)} {f(x + r)},{f(y)} Q{f(x)},{f(y + r * 0.8)} {f(x - r)},{f(y)} Z" '
              f'fill="#E96A2E" opacity="0.75" transform="rotate({f(a)} {f(x)} {f(y)})"/>')
    return s


def lavender_field():
    s = Svg(W, H, "Lavender Field: rows of lavender running to a farmhouse and poplars at sunset.")
    s.add(f'<rect width="{W}" height="{H}" fill="{s.linear([(0, "#6E5BB8"), (0.35, "#B48BD6"), (0.58, "#FFB6A3"), (0.68, "#FFE0B0")])}"/>')
    glow(s, 470, 760, 260, "#FFE7B8", 0.9)
    s.add('<circle cx="470" cy="770" r="56" fill="#FFE9C2"/>')
    for x, y, w in [(160, 330, 240), (560, 430, 200), (300, 560, 160)]:
        s.add(cloud(x, y, w, "#F6C6E0", 0.5, seed=x))
    horizon = 800
    hill(s, W, H, horizon, [(14, 620), (6, 200)], "#8A74B8", 101)
    # farmhouse and poplars on the horizon
    s.add(f'<path d="M150,{horizon - 4} L150,{horizon - 40} L185,{horizon - 62} L220,{horizon - 40} L220,{horizon - 4} Z" fill="#F2D6B8"/>')
    s.add(f'<path d="M142,{horizon - 38} L185,{horizon - 66} L228,{horizon - 38} Z" fill="#C0604A"/>')
    s.add(f'<rect x="178" y="{horizon - 28}" width="14" height="16" fill="#FFD67A"/>')
    for x, h in [(245, 120), (268, 95), (620, 110), (640, 84)]:
        s.add(f'<ellipse cx="{x}" cy="{horizon - h / 2}" rx="12" ry="{h / 2}" fill="#4E5A8C"/>')
    s.add(f'<rect y="{horizon}" width="{W}" height="{H - horizon}" fill="#7E63B3"/>')
    # rows converging to a vanishing point on the horizon
    vx = 360
    rows = 14
    for i in range(rows + 1):
        x_bottom = -700 + i * (2100 / rows)
        x_next = -700 + (i + 0.55) * (2100 / rows)
        s.add(f'<path d="M{vx - 6 + i * 0.9},{horizon} L{f(x_bottom)},{H + 10} L{f(x_next)},{H + 10} L{vx - 4 + i * 0.9},{horizon} Z" '
              f'fill="{s.linear([(0, "#9B7FD0"), (1, "#6C3FB0")])}"/>')
    rnd = random.Random(102)
    for _ in range(220):
        y = horizon + (H - horizon) * rnd.random() ** 0.7
        t = (y - horizon) / (H - horizon)
        x = rnd.uniform(-100, W + 100)
        r = 1.2 + t * 5
        s.add(f'<ellipse cx="{f(x)}" cy="{f(y)}" rx="{f(r * 0.6)}" ry="{f(r * 1.5)}" fill="{rnd.choice(["#B28AE8", "#9A6BE0", "#D3B5FF"])}" opacity="0.9"/>')
    s.add(f'<rect y="{horizon}" width="{W}" height="60" fill="{s.linear([(0, "#FFD0B0", 0.5), (1, "#FFD0B0", 0)])}"/>')
    for x, y in [(120, 1000), (560, 1120), (300, 1210)]:
        s.add(f'<g transform="translate({x},{y})"><ellipse cx="-5" cy="0" rx="6" ry="4" fill="#FFFFFF" opacity="0.9"/>'
              f'<ellipse cx="5" cy="0" rx="6" ry="4" fill="#FFFFFF" opacity="0.9"/><circle r="1.5" fill="#3A2A50"/></g>')
    return s


def desert_dusk():
    s = Svg(W, H, "Desert Dusk: dunes, a palm oasis and cacti under a violet dusk (scene 8 backdrop).")
    s.add(f'<rect width="{W}" height="{H}" fill="{s.linear([(0, "#3E2A6E"), (0.35, "#9A4E8E"), (0.58, "#F28C6A"), (0.7, "#FFC98A")])}"/>')
    stars(s, 45, (0, 0, W, 360), 111, "#FFE8F0", 0.6, 1.6, 0.3, 0.8)
    glow(s, 250, 820, 320, "#FFD58A", 0.9)
    s.add('<circle cx="250" cy="840" r="110" fill="#FFD98E"/>')
    s.add('<circle cx="250" cy="840" r="90" fill="#FFE6A8"/>')
    # mesas far away
    s.add('<path d="M540,872 L556,828 L640,824 L652,846 L690,846 L700,872 Z M-10,880 L20,842 L110,838 L126,880 Z" fill="#B0607A"/>')
    s.add('<path d="M556,828 L640,824 L642,830 L558,834 Z M20,842 L110,838 L112,844 L22,848 Z" fill="#E89A8E" opacity="0.7"/>')
    hill(s, W, H, 880, [(22, 720), (10, 260)], "#D9865F", 112)
    hill(s, W, H, 960, [(30, 900), (12, 300)], "#C86F4B", 113)
    # the oasis: water and palms
    s.add(f'<ellipse cx="520" cy="985" rx="150" ry="22" fill="{s.linear([(0, "#7FB8D8"), (1, "#3F7FA8")])}"/>')
    for x, h, lean in [(440, 150, -0.2), (480, 120, 0.15), (610, 160, 0.25)]:
        tx, ty = x + lean * h, 985 - h
        s.add(f'<path d="M{x - 5},985 Q{x + lean * h * 0.4},{985 - h * 0.5} {f(tx)},{f(ty)} L{f(tx + 6)},{f(ty + 2)} '
              f'Q{x + lean * h * 0.4 + 8},{985 - h * 0.5} {x + 6},985 Z" fill="#5A3A4A"/>')
        for a in range(0, 360, 60):
            ax = tx + math.cos(math.radians(a)) * 55
            ay = ty + math.sin(math.radians(a)) * 22 + 10
            s.add(f'<path d="M{f(tx)},{f(ty)} Q{f((tx + ax) / 2)},{f(ty - 20)} {f(ax)},{f(ay)} Q{f((tx + ax) / 2)},{f(ty - 5)} {f(tx)},{f(ty + 6)} Z" fill="#3F5A4A"/>')
    s.add(f'<path d="M-10,{H + 10} L-10,1030 Q200,980 420,1050 Q600,1100 730,1040 L730,{H + 10} Z" fill="{s.linear([(0, "#E9A06A"), (1, "#B8643F")])}"/>')
    s.add('<path d="M-10,1060 Q200,1010 420,1080" fill="none" stroke="#FFD2A0" stroke-width="4" opacity="0.6"/>')
    # cacti in front
    for x, y, h in [(90, 1170, 170), (640, 1200, 130)]:
        w = h * 0.16
        s.add(f'<rect x="{x - w / 2}" y="{y - h}" width="{w}" height="{h}" rx="{w / 2}" fill="#3F6A4E"/>')
        s.add(f'<path d="M{x - w / 2},{y - h * 0.45} h-{w * 1.2} a{w / 2},{w / 2} 0 0 1 -{w / 2},-{w / 2} v-{h * 0.25} a{w / 2},{w / 2} 0 0 1 {w},0 v{h * 0.15} h{w * 0.7} Z" fill="#3F6A4E"/>')
        s.add(f'<path d="M{x + w / 2},{y - h * 0.6} h{w * 1.1} v-{h * 0.2} a{w / 2},{w / 2} 0 0 1 {w},0 v{h * 0.25} a{w / 2},{w / 2} 0 0 1 -{w / 2},{w / 2} h-{w * 1.6} Z" fill="#3F6A4E"/>')
        s.add(f'<rect x="{x - w * 0.15}" y="{y - h + 6}" width="{w * 0.2}" height="{h - 12}" rx="2" fill="#5E8E68" opacity="0.7"/>')
    rnd = random.Random(114)
    for _ in range(40):
        x, y = rnd.uniform(0, W), rnd.uniform(1080, H)
        s.add(f'<ellipse cx="{f(x)}" cy="{f(y)}" rx="{f(rnd.uniform(2, 6))}" ry="{f(rnd.uniform(1, 3))}" fill="#9A5233" opacity="0.5"/>')
    return s


def snow_peaks():
    s = Svg(W, H, "Snow Peaks: icy mountains above a pine valley with a lit cabin (scene 9 backdrop).")
    s.add(f'<rect width="{W}" height="{H}" fill="{s.linear([(0, "#3C6FB8"), (0.45, "#9CC8EE"), (0.7, "#E8F4FF")])}"/>')
    glow(s, 540, 260, 200, "#FFFFFF", 0.55)
    mountains(s, W, H, 780, [(140, 300, 220), (470, 430, 280), (700, 260, 200)], "#8FA8D0", "#FFFFFF", 121)
    mountains(s, W, H, 860, [(40, 230, 200), (320, 270, 240), (620, 200, 210)], "#6F8CBE", "#F2F8FF", 122)
    mid = hill(s, W, H, 930, [(16, 600), (6, 200)], "#DDEBFA", 123)
    rnd = random.Random(124)
    x = -10
    while x < W + 20:
        pine(s, x, ridge_y(mid, x) + 10, rnd.uniform(60, 95), "#3E6A7E", snow="#F4FAFF")
        x += rnd.uniform(26, 44)
    s.add(f'<path d="M-10,{H + 10} L-10,1010 Q360,960 730,1010 L730,{H + 10} Z" fill="{s.linear([(0, "#F7FBFF"), (1, "#D3E4F5")])}"/>')
    # the cabin
    cx, cy = 520, 1060
    s.add(f'<rect x="{cx - 60}" y="{cy - 60}" width="120" height="60" fill="#8A5A3C"/>')
    for k in range(5):
        s.add(f'<line x1="{cx - 60}" y1="{cy - 50 + k * 12}" x2="{cx + 60}" y2="{cy - 50 + k * 12}" stroke="#6E4430" stroke-width="2"/>')
    s.add(f'<path d="M{cx - 78},{cy - 56} L{cx},{cy - 112} L{cx + 78},{cy - 56} Z" fill="#FFFFFF"/>')
    s.add(f'<path d="M{cx - 78},{cy - 56} L{cx},{cy - 104} L{cx + 78},{cy - 56}" fill="none" stroke="#C9DDF0" stroke-width="4"/>')
    s.add(f'<rect x="{cx - 40}" y="{cy - 42}" width="26" height="22" fill="#FFD66B"/>')
    s.add(f'<rect x="{cx + 14}" y="{cy - 42}" width="26" height="22" fill="#FFD66B"/>')
    glow(s, cx, cy - 30, 90, "#FFD66B", 0.35)
    s.add(f'<rect x="{cx + 30}" y="{cy - 120}" width="14" height="34" fill="#6E4430"/>')
    for x, h in [(60, 330), (140, 240), (680, 300)]:
        pine(s, x, 1290, h, "#2E5566", snow="#FFFFFF")
    rnd = random.Random(125)
    for _ in range(25):
        x, y = rnd.uniform(0, W), rnd.uniform(1120, H)
        s.add(f'<ellipse cx="{f(x)}" cy="{f(y)}" rx="{f(rnd.uniform(10, 30))}" ry="3" fill="#BCD3EA" opacity="0.6"/>')
    return s


def coral_reef():
    s = Svg(W, H, "Coral Reef: sunlit water over a coral garden with fish and bubbles.")
    s.add(f'<rect width="{W}" height="{H}" fill="{s.linear([(0, "#7FE3F0"), (0.35, "#25A9CE"), (1, "#0B4A7E")])}"/>')
    # the rippled surface light and its rays
    s.add(f'<rect width="{W}" height="60" fill="{s.linear([(0, "#FFFFFF", 0.55), (1, "#FFFFFF", 0)])}"/>')
    for x0, w, a in [(80, 70, 0.16), (220, 110, 0.2), (420, 60, 0.14), (540, 120, 0.18)]:
        s.add(f'<path d="M{x0},0 L{x0 + w},0 L{x0 + w * 0.6 + 140},1000 L{x0 + 40},1000 Z" fill="#E8FFFF" opacity="{a}"/>')
    hill(s, W, H, 1000, [(40, 700), (14, 230)], "#1B6E93", 131, 0.7)
    rnd = random.Random(132)
    # far coral silhouettes
    for i in range(14):
        x = rnd.uniform(0, W)
        y = 1020 + rnd.uniform(-10, 20)
        h = rnd.uniform(50, 110)
        s.add(f'<path d="M{f(x - 8)},{f(y)} Q{f(x - 30)},{f(y - h * 0.6)} {f(x - 18)},{f(y - h)} Q{f(x - 8)},{f(y - h * 0.5)} {f(x)},{f(y - h * 0.8)} '
              f'Q{f(x + 10)},{f(y - h * 0.4)} {f(x + 22)},{f(y - h * 0.9)} Q{f(x + 30)},{f(y - h * 0.4)} {f(x + 8)},{f(y)} Z" fill="#2B85A6" opacity="0.8"/>')
    s.add(f'<path d="M-10,{H + 10} L-10,1120 Q180,1080 360,1115 Q560,1150 730,1100 L730,{H + 10} Z" fill="{s.linear([(0, "#F2D9A8"), (1, "#C8A36E")])}"/>')
    # near corals: branching, fan and brain corals
    for x, y, h, c in [(70, 1160, 180, "#FF7A8A"), (620, 1150, 200, "#FF9F5A"), (180, 1200, 110, "#FFC25A")]:
        for k, lean in enumerate([-0.5, -0.2, 0.15, 0.45]):
            hh = h * (0.7 + 0.3 * ((k + 1) % 2))
            s.add(f'<path d="M{x},{y} Q{f(x + lean * hh * 0.3)},{f(y - hh * 0.5)} {f(x + lean * hh)},{f(y - hh)}" fill="none" '
                  f'stroke="{c}" stroke-width="{14 - k * 2}" stroke-linecap="round"/>')
    s.add(f'<path d="M470,1180 Q520,1040 600,1100 Q640,1000 560,980 Q480,990 470,1180 Z" fill="#B65FD0" opacity="0.9"/>')
    for k in range(6):
        s.add(f'<path d="M470,1180 Q{500 + k * 15},{1060 - k * 5} {540 + k * 12},{990 + k * 14}" fill="none" stroke="#E0A2F0" stroke-width="2"/>')
    s.add('<ellipse cx="330" cy="1185" rx="60" ry="34" fill="#7FCF8A"/>')
    for k in range(5):
        s.add(f'<path d="M{280 + k * 8},{1170 + k * 5} Q330,{1150 + k * 8} {380 - k * 8},{1170 + k * 5}" fill="none" stroke="#5AAE6A" stroke-width="3"/>')
    # fish schools
    for cx, cy, n, c, flip in [(540, 430, 7, "#FFD45A", 1), (170, 720, 5, "#FF8A5A", -1), (450, 860, 4, "#9AE6FF", 1)]:
        for k in range(n):
            x = cx + (k % 3) * 34 * flip + rnd.uniform(-6, 6)
            y = cy + (k // 3) * 24 + rnd.uniform(-5, 5)
            s.add(f'<g transform="translate({f(x)},{f(y)}) scale({flip},1)"><ellipse rx="14" ry="7" fill="{c}"/>'
                  f'<path d="M12,0 L24,-8 L24,8 Z" fill="{c}"/><circle cx="-8" cy="-2" r="1.8" fill="#1A3550"/></g>')
    for _ in range(45):
        x, y = rnd.uniform(0, W), rnd.uniform(100, 1150)
        r = rnd.uniform(2, 7)
        s.add(f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(r)}" fill="none" stroke="#E8FFFF" stroke-width="1.4" opacity="0.6"/>')
    return s


def starry_night():
    s = Svg(W, H, "Starry Night: a hill town under the moon and the milky way (scene 28 backdrop).")
    s.add(f'<rect width="{W}" height="{H}" fill="{s.linear([(0, "#070B24"), (0.45, "#1A2558"), (0.72, "#3B3F86")])}"/>')
    # the milky way: a soft diagonal band of glow and dense stars
    s.add(f'<path d="M-40,780 Q300,420 780,120 L780,330 Q360,600 -40,960 Z" fill="{s.linear([(0, "#8E7CFF", 0.0), (0.5, "#B7A8FF", 0.22), (1, "#8E7CFF", 0.0)], 0, 1, 1, 0)}" filter="{s.blur(18)}"/>')
    stars(s, 260, (0, 0, W, 860), 141, "#FFFFFF", 0.5, 1.7, 0.3, 1.0)
    rnd = random.Random(142)
    for _ in range(120):
        t = rnd.random()
        x = -40 + t * 820 + rnd.gauss(0, 50)
        y = 870 - t * 700 + rnd.gauss(0, 50)
        s.add(f'<circle cx="{f(x)}" cy="{f(y)}" r="{rnd.uniform(0.5, 1.4):.2f}" fill="#E8E0FF" opacity="{rnd.uniform(0.4, 1):.2f}"/>')
    glow(s, 560, 230, 170, "#FFF3C4", 0.45)
    # a crescent: the lit disc minus a second, shifted disc
    s.add('<path d="M560,172 A58,58 0 1,0 612,258 A52,52 0 1,1 560,172 Z" fill="#FFF6D6"/>')
    hill(s, W, H, 930, [(30, 800), (10, 250)], "#232A63", 143)
    town = hill(s, W, H, 1000, [(40, 900), (10, 260)], "#161C48", 144)
    # houses climbing the hill (their windows are the scene's blinking lights)
    for x, w, h in [(70, 60, 70), (140, 50, 90), (205, 66, 60), (430, 56, 80), (500, 70, 100), (580, 52, 70), (645, 60, 86)]:
        y = ridge_y(town, x) + 10
        s.add(f'<rect x="{x - w / 2}" y="{f(y - h)}" width="{w}" height="{h}" fill="#10143A"/>')
        s.add(f'<path d="M{x - w / 2 - 6},{f(y - h)} L{x},{f(y - h - w * 0.45)} L{x + w / 2 + 6},{f(y - h)} Z" fill="#0B0F30"/>')
        s.add(f'<rect x="{x - 7}" y="{f(y - h * 0.62)}" width="14" height="16" rx="2" fill="#2A3170"/>')
    # the church tower
    s.add(f'<rect x="300" y="{f(ridge_y(town, 320) - 150)}" width="40" height="160" fill="#10143A"/>')
    s.add(f'<path d="M294,{f(ridge_y(town, 320) - 150)} L320,{f(ridge_y(town, 320) - 215)} L346,{f(ridge_y(town, 320) - 150)} Z" fill="#0B0F30"/>')
    s.add(f'<path d="M-10,{H + 10} L-10,1110 Q360,1060 730,1110 L730,{H + 10} Z" fill="#0A0E2C"/>')
    grass_tufts(s, 70, (0, 1110, W, 1270), 145, ["#141A44", "#1C2456"], 12, 28)
    return s


def golden_month():
    s = Svg(W, H, "Golden Month: golden wheat hills with hot-air balloons in a honey sunset.")
    s.add(f'<rect width="{W}" height="{H}" fill="{s.linear([(0, "#FFB347"), (0.45, "#FFD98A"), (0.7, "#FFF2C4")])}"/>')
    glow(s, 360, 760, 360, "#FFFBE0", 0.9)
    s.add('<circle cx="360" cy="780" r="90" fill="#FFF3C8"/>')
    for x, y, r, c1, c2 in [(150, 330, 56, "#E85D4A", "#FFD15A"), (560, 220, 40, "#4AA3E8", "#FFFFFF"), (470, 520, 28, "#9B5DE5", "#FFD15A")]:
        s.add(f'<path d="M{x - r},{y} A{r},{r * 1.1} 0 1,1 {x + r},{y} Q{x + r * 0.7},{y + r * 0.9} {x + r * 0.25},{y + r * 1.3} L{x - r * 0.25},{y + r * 1.3} '
              f'Q{x - r * 0.7},{y + r * 0.9} {x - r},{y} Z" fill="{c1}"/>')
        s.add(f'<path d="M{x},{y - r * 1.1} Q{x - r * 0.4},{y} {x - r * 0.25},{y + r * 1.3} L{x + r * 0.25},{y + r * 1.3} Q{x + r * 0.4},{y} {x},{y - r * 1.1} Z" fill="{c2}"/>')
        s.add(f'<rect x="{x - r * 0.22}" y="{y + r * 1.5}" width="{r * 0.44}" height="{r * 0.35}" rx="2" fill="#8A5A2B"/>')
        s.add(f'<path d="M{x - r * 0.25},{y + r * 1.3} L{x - r * 0.2},{y + r * 1.5} M{x + r * 0.25},{y + r * 1.3} L{x + r * 0.2},{y + r * 1.5}" stroke="#8A5A2B" stroke-width="1.5"/>')
    hill(s, W, H, 840, [(26, 760), (10, 260)], "#E9B95A", 151)
    hill(s, W, H, 920, [(30, 880), (10, 300)], "#DDA13E", 152)
    near = hill(s, W, H, 1020, [(30, 700), (10, 240)], "#C98A2E", 153)
    # a windmill on the middle hill
    mx, my = 560, 905
    s.add(f'<path d="M{mx - 16},{my} L{mx - 10},{my - 90} L{mx + 10},{my - 90} L{mx + 16},{my} Z" fill="#F3E2C0"/>')
    for a in (20, 110, 200, 290):
        ex = mx + math.cos(math.radians(a)) * 60
        ey = my - 90 + math.sin(math.radians(a)) * 60
        s.add(f'<line x1="{mx}" y1="{my - 90}" x2="{f(ex)}" y2="{f(ey)}" stroke="#8A5A2B" stroke-width="5"/>')
    s.add(f'<circle cx="{mx}" cy="{my - 90}" r="6" fill="#8A5A2B"/>')
    rnd = random.Random(154)
    for _ in range(260):
        x = rnd.uniform(-10, W + 10)
        y = ridge_y(near, x) + rnd.uniform(0, H - 1000) ** 1.0
        t = (y - 1000) / 280
        h = 10 + t * 40
        c = rnd.choice(["#F6C451", "#E9A93A", "#FFD978"])
        s.add(f'<path d="M{f(x)},{f(y)} Q{f(x + 3)},{f(y - h * 0.5)} {f(x + 1)},{f(y - h)}" stroke="{c}" stroke-width="{f(1 + t * 1.5)}" fill="none"/>')
        s.add(f'<ellipse cx="{f(x + 1)}" cy="{f(y - h)}" rx="{f(1.5 + t * 2)}" ry="{f(3 + t * 4)}" fill="{c}"/>')
    return s


def silver_month():
    s = Svg(W, H, "Silver Month: a frozen lake under a full moon, frosted pines mirrored in the ice.")
    s.add(f'<rect width="{W}" height="{H}" fill="{s.linear([(0, "#2B3550"), (0.45, "#6B7A99"), (0.68, "#C9D2E3")])}"/>')
    stars(s, 90, (0, 0, W, 500), 161, "#FFFFFF", 0.6, 1.6, 0.3, 0.9)
    glow(s, 360, 360, 240, "#FFFFFF", 0.5)
    s.add('<circle cx="360" cy="360" r="78" fill="#F4F6FB"/>')
    for x, y, r in [(335, 345, 14), (385, 385, 10), (370, 330, 7)]:
        s.add(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#D9DEEA"/>')
    mountains(s, W, H, 830, [(120, 220, 200), (420, 280, 250), (680, 200, 180)], "#8C97B4", "#F2F5FA", 162)
    horizon = 860
    rnd = random.Random(163)
    pines = []
    x = -10
    while x < W + 20:
        pines.append((x, rnd.uniform(50, 110)))
        x += rnd.uniform(22, 40)
    s.add(f'<rect y="{horizon - 20}" width="{W}" height="30" fill="#4E5A78"/>')
    for x, h in pines:
        pine(s, x, horizon, h, "#3E4A66", snow="#E8EDF6")
    # the frozen lake and its mirror
    s.add(f'<rect y="{horizon}" width="{W}" height="{H - horizon}" fill="{s.linear([(0, "#AEB9CF"), (1, "#DCE3EE")])}"/>')
    s.add(f'<g opacity="0.35" transform="translate(0,{2 * horizon}) scale(1,-1)">')
    for x, h in pines:
        pine(s, x, horizon, h, "#3E4A66")
    s.add("</g>")
    s.add(f'<ellipse cx="360" cy="{horizon + 150}" rx="40" ry="130" fill="#FFFFFF" opacity="0.35"/>')
    for _ in range(30):
        y = rnd.uniform(horizon + 20, H)
        x = rnd.uniform(0, W)
        s.add(f'<line x1="{f(x)}" y1="{f(y)}" x2="{f(x + rnd.uniform(30, 90))}" y2="{f(y + rnd.uniform(-4, 4))}" stroke="#FFFFFF" stroke-width="1.2" opacity="0.5"/>')
    s.add(f'<path d="M-10,{H + 10} L-10,1150 Q150,1120 300,1170 L300,{H + 10} Z" fill="#F2F5FA"/>')
    s.add(f'<path d="M460,{H + 10} L460,1190 Q600,1130 730,1160 L730,{H + 10} Z" fill="#F2F5FA"/>')
    for x, h in [(40, 260), (660, 230)]:
        pine(s, x, 1290, h, "#34405A", snow="#FFFFFF")
    for _ in range(40):
        s.add(sparkle(rnd.uniform(0, W), rnd.uniform(0, H), rnd.uniform(2, 5), "#FFFFFF", 0.6))
    return s


def ruby_month():
    s = Svg(W, H, "Ruby Month: a red rock canyon with a winding river at a crimson sunset.")
    s.add(f'<rect width="{W}" height="{H}" fill="{s.linear([(0, "#5A0F2E"), (0.4, "#C2334D"), (0.62, "#FF8A6B"), (0.72, "#FFC79A")])}"/>')
    glow(s, 420, 700, 260, "#FFD2A0", 0.8)
    s.add('<circle cx="420" cy="720" r="64" fill="#FFD9B0"/>')
    for x, y, w in [(170, 280, 240), (540, 380, 200)]:
        s.add(cloud(x, y, w, "#FF9A8A", 0.45, seed=x))
    # mesas in three depths
    for base, color, shapes in [
            (800, "#B5485A", [(0, 90, 180), (260, 60, 120), (520, 110, 220)]),
            (880, "#93304A", [(-40, 140, 220), (420, 170, 200)]),
            (980, "#6E1F3A", [(-60, 230, 260), (500, 260, 260)])]:
        for x, h, w in shapes:
            s.add(f'<path d="M{x},{base} L{x + w * 0.1},{base - h} L{x + w * 0.9},{base - h} L{x + w},{base} Z" fill="{color}"/>')
            s.add(f'<rect x="{x + w * 0.1}" y="{base - h}" width="{w * 0.8}" height="6" fill="#FFB09A" opacity="0.5"/>')
            for k in range(3):
                y = base - h * (0.3 + k * 0.22)
                s.add(f'<line x1="{x + w * 0.12}" y1="{f(y)}" x2="{x + w * 0.88}" y2="{f(y)}" stroke="#000000" stroke-width="2" opacity="0.12"/>')
        s.add(f'<rect y="{base - 2}" width="{W}" height="{H - base + 2}" fill="{color}"/>')
    # the river
    s.add(f'<path d="M380,980 Q340,1040 400,1090 Q470,1150 380,1210 Q320,1250 340,1290 L520,1290 Q480,1240 540,1190 '
          f'Q610,1120 500,1060 Q440,1020 420,980 Z" fill="{s.linear([(0, "#FFB39A"), (1, "#C95F7A")])}"/>')
    rnd = random.Random(171)
    # ruby crystals glinting on the near rocks
    for x, y, r in [(90, 1150, 26), (130, 1175, 16), (640, 1120, 22), (610, 1160, 14), (250, 1240, 12)]:
        s.add(f'<path d="M{x},{y - r * 1.6} L{x + r * 0.6},{y} L{x},{y + r * 0.2} L{x - r * 0.6},{y} Z" fill="#E0204F"/>')
        s.add(f'<path d="M{x},{y - r * 1.6} L{x + r * 0.6},{y} L{x},{y} Z" fill="#FF5C82"/>')
        s.add(sparkle(x - r * 0.2, y - r, r * 0.5, "#FFFFFF", 0.8))
    for _ in range(30):
        x, y = rnd.uniform(0, W), rnd.uniform(1000, H)
        s.add(f'<ellipse cx="{f(x)}" cy="{f(y)}" rx="{f(rnd.uniform(3, 8))}" ry="{f(rnd.uniform(2, 4))}" fill="#4E1029" opacity="0.6"/>')
    return s


PICTURES = {
    1: sunny_meadow, 2: ocean_breeze, 4: cherry_blossom, 5: forest_trail, 6: autumn_leaves, 7: lavender_field,
    8: desert_dusk, 9: snow_peaks, 11: coral_reef, 28: starry_night, 1001: golden_month, 1002: silver_month,
    1003: ruby_month,
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for bgid, draw in PICTURES.items():
        with open(os.path.join(OUT, f"BackGround{bgid}.svg"), "w") as out:
            out.write(draw().text())


if __name__ == "__main__":
    main()
