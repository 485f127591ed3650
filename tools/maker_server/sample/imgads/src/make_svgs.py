#!/usr/bin/env python3
"""Writes the sample promo pictures' SVG sources: for each of the four
fictional games an icon, a feature banner, an exit picture and a big ad, in
the flat style of the game's own art (dark outlines, flat fills). Then
render_pictures.cc turns them into the served files in the folder above:
    python3 make_svgs.py
    g++ -std=c++20 render_pictures.cc $(pkg-config --cflags --libs sdl2 SDL2_image) -o render
    ./render *.svg
"""

OUT = "#3d2b24"

GAMES = {
    # id: (sky, ground, accent, emblem)
    "noodlestand": ("#8fd3e8", "#3f7fa8", "#d9473a", "bowl"),
    "lanternbakery": ("#f6c978", "#b9773f", "#e0572f", "bread"),
    "tidepooltacos": ("#ffd9a0", "#e0b25c", "#2f9e8f", "taco"),
    "meadowicecream": ("#c9ecf7", "#7cc04b", "#f28cb4", "cone"),
}


def emblem(kind, accent, x, y, s):
    """The game's emblem, centred at (x, y), about 100 * s wide."""
    t = f'transform="translate({x} {y}) scale({s})"'
    stroke = f'stroke="{OUT}" stroke-width="6" stroke-linejoin="round" stroke-linecap="round"'
    if kind == "bowl":
        return (f'<g {t}><path d="M-30 -20 C-20 -60 -10 -60 -4 -20 M4 -20 C10 -70 24 -70 30 -20" fill="none" {stroke}/>'
                f'<path d="M-58 -20 H58 C58 30 30 50 0 50 C-30 50 -58 30 -58 -20 Z" fill="{accent}" {stroke}/>'
                f'<path d="M-40 0 H40" stroke="#ffffff" stroke-width="6" stroke-opacity="0.5" stroke-linecap="round"/>'
                f'<path d="M40 -70 L-10 -10 M56 -62 L6 -6" {stroke}/></g>')
    if kind == "bread":
        return (f'<g {t}><path d="M-60 20 C-70 -30 -30 -50 0 -50 C30 -50 70 -30 60 20 Z" fill="#e8a65a" {stroke}/>'
                f'<path d="M-30 -36 L-20 4 M0 -44 L0 4 M30 -36 L20 4" fill="none" {stroke}/>'
                f'<rect x="-66" y="18" width="132" height="26" rx="12" fill="{accent}" {stroke}/></g>')
    if kind == "taco":
        return (f'<g {t}><path d="M-62 30 A62 62 0 0 1 62 30 Z" fill="#f2c94c" {stroke}/>'
                f'<path d="M-46 10 C-30 -20 30 -20 46 10" fill="none" stroke="#7cc04b" stroke-width="14" stroke-linecap="round"/>'
                f'<circle cx="-16" cy="-4" r="8" fill="{accent}"/><circle cx="16" cy="-6" r="8" fill="#d9473a"/>'
                f'<path d="M-62 30 A62 62 0 0 1 62 30" fill="none" {stroke}/></g>')
    return (f'<g {t}><path d="M-34 -4 L0 70 L34 -4 Z" fill="#e8a65a" {stroke}/>'
            f'<path d="M-20 10 L14 40 M-6 -2 L22 20" stroke="{OUT}" stroke-width="3"/>'
            f'<circle cx="0" cy="-30" r="36" fill="{accent}" {stroke}/>'
            f'<circle cx="-10" cy="-40" r="8" fill="#ffffff" fill-opacity="0.6"/></g>')


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'{body}\n</svg>\n')


def scene(w, h, sky, ground, accent):
    return (f'<rect width="{w}" height="{h}" fill="{sky}"/>'
            f'<circle cx="{w * 0.85}" cy="{h * 0.22}" r="{h * 0.1}" fill="#fff3b8"/>'
            f'<path d="M0 {h * 0.68} C{w * 0.3} {h * 0.58} {w * 0.7} {h * 0.78} {w} {h * 0.64} V{h} H0 Z" fill="{ground}"/>'
            f'<path d="M0 {h * 0.9} H{w}" stroke="{accent}" stroke-width="{h * 0.04}" stroke-dasharray="{h * 0.08} {h * 0.06}"/>'
            f'<rect x="4" y="4" width="{w - 8}" height="{h - 8}" rx="{h * 0.06}" fill="none" stroke="{OUT}" stroke-width="8"/>')


def stall(x, y, s, accent):
    return (f'<g transform="translate({x} {y}) scale({s})">'
            f'<rect x="-90" y="-10" width="180" height="100" fill="#fff4e0" stroke="{OUT}" stroke-width="6"/>'
            f'<path d="M-100 -10 L-80 -60 H80 L100 -10 Z" fill="{accent}" stroke="{OUT}" stroke-width="6" stroke-linejoin="round"/>'
            f'<path d="M-60 -60 L-66 -10 M-20 -60 L-22 -10 M20 -60 L22 -10 M60 -60 L66 -10" stroke="#ffffff" stroke-width="10" stroke-opacity="0.6"/>'
            f'<rect x="-60" y="20" width="50" height="40" rx="6" fill="#8fd3e8" stroke="{OUT}" stroke-width="5"/>'
            f'<circle cx="-50" cy="100" r="16" fill="#555" stroke="{OUT}" stroke-width="5"/>'
            f'<circle cx="50" cy="100" r="16" fill="#555" stroke="{OUT}" stroke-width="5"/></g>')


for gid, (sky, ground, accent, kind) in GAMES.items():
    icon = (f'<rect x="6" y="6" width="244" height="244" rx="44" fill="{sky}" stroke="{OUT}" stroke-width="10"/>'
            f'<path d="M6 170 C80 150 170 190 250 160 V206 A44 44 0 0 1 206 250 H50 A44 44 0 0 1 6 206 Z" fill="{ground}"/>'
            + emblem(kind, accent, 128, 118, 1.35)
            + f'<rect x="6" y="6" width="244" height="244" rx="44" fill="none" stroke="{OUT}" stroke-width="10"/>')
    files = {
        f"{gid}_icon": svg(256, 256, icon),
        f"{gid}feature": svg(840, 300, scene(840, 300, sky, ground, accent)
                              + stall(560, 150, 1.2, accent) + emblem(kind, accent, 220, 140, 1.5)),
        f"{gid}exitpic": svg(800, 400, scene(800, 400, sky, ground, accent)
                              + stall(400, 190, 1.6, accent) + emblem(kind, accent, 140, 120, 1.1)
                              + emblem(kind, accent, 660, 120, 1.1)),
        f"{gid}BigAd": svg(1000, 540, scene(1000, 540, sky, ground, accent)
                            + stall(640, 250, 2.0, accent) + emblem(kind, accent, 250, 250, 2.4)),
    }
    for name, text in files.items():
        with open(name + ".svg", "w") as out:
            out.write(text)
