#!/usr/bin/env python3
"""Writes the SVG sources of the moving parts of the authored background scenes.

    python3 tools/art/scene_sprites.py        (from the repository root)

assets/art/background/scene/*.svg: clouds, trees, water layers, waves, boats, birds, drops, lights
and the particle pictures that the scene templates (assets/prefab/background/BackGround{id}.prefab)
place over their backdrop picture. Sizes are pixels at 100 pixels per world unit.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from svgkit import Svg, cloud, f, pine, round_tree, sparkle  # noqa: E402

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "art", "background", "scene")


def write(name, svg):
    with open(os.path.join(OUT, name + ".svg"), "w") as out:
        out.write(svg.text())


def clouds():
    for name, w, h, fill, shade, comment in [
            ("s1_cloud_a", 300, 120, "#FFFFFF", "#DDEFFF", "A big summer cloud."),
            ("s1_cloud_b", 220, 90, "#FFFFFF", "#DDEFFF", "A small summer cloud."),
            ("s8_cloud", 280, 100, "#F7A98E", "#B0607A", "A dusk cloud lit from below."),
            ("s9_cloud", 260, 90, "#F4F8FF", "#B7CCE6", "A snow cloud."),
            ("s28_cloud", 320, 110, "#3B4690", "#1A2558", "A night cloud."),
    ]:
        s = Svg(w, h, comment)
        s.add(cloud(w / 2, h - 6, w - 24, fill, 1.0, shade, seed=w))
        write(name, s)


def meadow():
    s = Svg(280, 310, "The big meadow tree; its trunk foot is the bottom centre.")
    round_tree(s, 140, 310, 200, "#6B4B33", "#4E9A4A", "#86CC72", 7)
    write("s1_tree_big", s)
    s = Svg(190, 200, "A small meadow tree; its trunk foot is the bottom centre.")
    round_tree(s, 95, 200, 130, "#6B4B33", "#5DAA50", "#95D47E", 8)
    write("s1_tree_small", s)
    s = Svg(140, 280, "Reeds and cattails by the pond; their foot is the bottom centre.")
    for x, h, lean, c in [(40, 250, -0.18, "#4F9E45"), (62, 270, -0.05, "#3E8A39"), (80, 230, 0.1, "#5FB552"),
                          (100, 200, 0.22, "#4F9E45"), (52, 180, -0.3, "#6BBE5A")]:
        tx, ty = x + lean * h, 280 - h
        s.add(f'<path d="M{x - 3},280 Q{f(x + lean * h * 0.3)},{f(280 - h * 0.5)} {f(tx)},{f(ty)} '
              f'Q{f(x + lean * h * 0.3 + 4)},{f(280 - h * 0.5)} {x + 4},280 Z" fill="{c}"/>')
    for x, h, lean in [(62, 270, -0.05), (80, 230, 0.1)]:
        tx, ty = x + lean * h * 0.92, 280 - h * 0.92
        s.add(f'<rect x="{f(tx - 6)}" y="{f(ty)}" width="12" height="44" rx="6" fill="#7A4E2E" '
              f'transform="rotate({f(math.degrees(math.atan(lean)))} {f(tx)} {f(ty + 22)})"/>')
    write("s1_reeds", s)
    for name, alpha in [("s1_water1", 0.55), ("s1_water2", 0.4)]:
        s = Svg(600, 140, "Light rippling on the pond.")
        for k, (y, w) in enumerate([(30, 360), (58, 480), (86, 420), (112, 300)]):
            x0 = 300 - w / 2 + (k % 2) * (30 if name == "s1_water1" else -30)
            s.add(f'<path d="M{x0},{y} Q{x0 + w * 0.25},{y - 6} {x0 + w * 0.5},{y} T{x0 + w},{y}" fill="none" '
                  f'stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" opacity="{alpha}"/>')
        write(name, s)
    s = Svg(48, 36, "A butterfly.")
    s.add('<ellipse cx="15" cy="14" rx="13" ry="11" fill="#FF9EC4"/><ellipse cx="33" cy="14" rx="13" ry="11" fill="#FF9EC4"/>')
    s.add('<ellipse cx="17" cy="26" rx="8" ry="7" fill="#FFC2DA"/><ellipse cx="31" cy="26" rx="8" ry="7" fill="#FFC2DA"/>')
    s.add('<rect x="22.5" y="8" width="3" height="24" rx="1.5" fill="#5A3A4A"/>')
    write("s1_butterfly", s)


def ocean():
    for name, crest, body, comment in [("s2_wave_far", "#A9C4F0", "#5C80CC", "The far row of waves, tiling across."),
                                       ("s2_wave_near", "#D6E6FF", "#3866B4", "The near row of waves, tiling across.")]:
        s = Svg(720, 70, comment)
        d = "M0,30"
        for k in range(8):
            x = k * 90
            d += f" Q{x + 22},{12} {x + 45},{30} T{x + 90},{30}"
        s.add(f'<path d="{d} L720,70 L0,70 Z" fill="{body}"/>')
        s.add(f'<path d="{d}" fill="none" stroke="{crest}" stroke-width="5" stroke-linecap="round"/>')
        write(name, s)
    s = Svg(130, 150, "A sailboat.")
    s.add('<path d="M62,10 L62,112 L14,112 Z" fill="#FFFFFF"/><path d="M68,24 L68,112 L112,112 Z" fill="#FFD9A0"/>')
    s.add('<rect x="62" y="8" width="5" height="110" fill="#6E4A3A"/>')
    s.add('<path d="M8,118 L122,118 L104,142 L24,142 Z" fill="#C2443E"/><rect x="8" y="116" width="114" height="6" fill="#F2F2F7"/>')
    write("s2_boat", s)
    s = Svg(56, 26, "A gull in flight.")
    s.add('<path d="M2,14 Q14,2 28,16 Q42,2 54,14 Q42,8 28,22 Q14,8 2,14 Z" fill="#FFFFFF"/>')
    write("s2_gull", s)


def forest():
    s = Svg(720, 180, "A band of drifting mist.")
    fill = s.radial([(0, "#FFFFFF", 0.75), (1, "#FFFFFF", 0)], 0.5, 0.5, 0.5)
    for cx, rx, ry in [(160, 220, 70), (420, 260, 80), (640, 180, 60)]:
        s.add(f'<ellipse cx="{cx}" cy="90" rx="{rx}" ry="{ry}" fill="{fill}"/>')
    write("s5_fog", s)
    s = Svg(30, 22, "A falling leaf.")
    s.add('<path d="M2,11 Q15,-2 28,11 Q15,24 2,11 Z" fill="#E98A2F"/><path d="M2,11 L28,11" stroke="#A0541E" stroke-width="1.5"/>')
    write("s5_leaf", s)
    s = Svg(44, 22, "A small bird.")
    s.add('<path d="M2,10 Q11,1 22,12 Q33,1 42,10 Q33,6 22,18 Q11,6 2,10 Z" fill="#2F4A3A"/>')
    write("s5_bird", s)


def desert():
    s = Svg(28, 40, "A water drop.")
    s.add(f'<path d="M14,2 Q26,22 24,28 A10,10 0 0,1 4,28 Q2,22 14,2 Z" fill="{s.linear([(0, "#C8F0FF"), (1, "#4FA8E0")])}"/>')
    s.add('<ellipse cx="10" cy="26" rx="3" ry="5" fill="#FFFFFF" opacity="0.8"/>')
    write("s8_drop", s)
    s = Svg(180, 90, "A camel with its rider, walking.")
    c = "#4A2A48"
    s.add(f'<path d="M30,52 Q40,20 62,34 Q78,12 96,34 Q112,40 120,30 L132,22 Q142,18 146,26 L142,34 Q132,34 126,46 Q120,58 110,58 Z" fill="{c}"/>')
    for x in (44, 56, 96, 108):
        s.add(f'<rect x="{x}" y="54" width="6" height="34" rx="3" fill="{c}"/>')
    s.add(f'<path d="M70,30 L70,8 Q78,0 86,8 L86,30 Z" fill="{c}"/><circle cx="78" cy="6" r="6" fill="{c}"/>')
    write("s8_camel", s)


def snow():
    s = Svg(720, 320, "The aurora: bands of green and violet light.")
    for k, (y, c, a) in enumerate([(120, "#7CFFC4", 0.55), (170, "#9B8CFF", 0.45), (210, "#7CE8FF", 0.35)]):
        g = s.linear([(0, c, 0), (0.5, c, a), (1, c, 0)], 0, 0, 1, 0)
        d = f"M-20,{y} Q180,{y - 90 + k * 20} 360,{y - 20} T740,{y - 40} L740,{y + 50} Q540,{y + 10} 360,{y + 40} T-20,{y + 60} Z"
        s.add(f'<path d="{d}" fill="{g}" filter="{s.blur(8)}"/>')
    write("s9_aurora", s)
    s = Svg(24, 24, "A snowflake.")
    for a in (0, 60, 120):
        s.add(f'<rect x="11" y="1" width="2" height="22" rx="1" fill="#FFFFFF" transform="rotate({a} 12 12)"/>')
    s.add('<circle cx="12" cy="12" r="3" fill="#FFFFFF"/>')
    write("s9_flake", s)
    s = Svg(48, 48, "A puff of chimney smoke.")
    s.add(f'<circle cx="24" cy="24" r="22" fill="{s.radial([(0, "#FFFFFF", 0.8), (1, "#E6EEF8", 0)])}"/>')
    write("s9_smoke", s)


def night():
    s = Svg(20, 22, "A lit window.")
    s.add('<rect x="3" y="3" width="14" height="16" rx="2" fill="#FFD66B"/><rect x="9" y="3" width="2" height="16" fill="#E0A84A"/>'
          '<rect x="3" y="10" width="14" height="2" fill="#E0A84A"/>')
    write("s28_window", s)
    s = Svg(80, 80, "The glow around a lit window.")
    s.add(f'<circle cx="40" cy="40" r="38" fill="{s.radial([(0, "#FFD66B", 0.7), (1, "#FFD66B", 0)])}"/>')
    write("s28_window_glow", s)
    s = Svg(72, 72, "A bright star with its rays.")
    s.add(f'<circle cx="36" cy="36" r="34" fill="{s.radial([(0, "#FFFFFF", 0.8), (0.4, "#C9C2FF", 0.25), (1, "#C9C2FF", 0)])}"/>')
    s.add(sparkle(36, 36, 30, "#FFFFFF", 0.95))
    write("s28_star", s)


def particles():
    s = Svg(32, 32, "A soft round glow, the picture of glowing particles.")
    s.add(f'<circle cx="16" cy="16" r="15" fill="{s.radial([(0, "#FFFFFF", 1), (0.35, "#FFFFFF", 0.7), (1, "#FFFFFF", 0)])}"/>')
    write("fx_glow", s)
    s = Svg(32, 32, "A four-pointed sparkle.")
    s.add(sparkle(16, 16, 15, "#FFFFFF"))
    write("fx_spark", s)
    s = Svg(128, 128, "A large soft light for the drifting motes.")
    s.add(f'<circle cx="64" cy="64" r="62" fill="{s.radial([(0, "#FFFFFF", 0.55), (0.6, "#FFFFFF", 0.18), (1, "#FFFFFF", 0)])}"/>')
    write("fx_mote", s)


def main():
    os.makedirs(OUT, exist_ok=True)
    clouds()
    meadow()
    ocean()
    forest()
    desert()
    snow()
    night()
    particles()


if __name__ == "__main__":
    main()
