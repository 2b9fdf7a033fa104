#!/usr/bin/env python3
"""Writes every sprite of the game into assets/sprites/*.svg, plus the window icon assets/icon.svg.

The game loads SVG through SDL2_image (nanosvg), so the drawings keep to what it renders well:
basic shapes, paths, transforms and linear/radial gradients; no text, filters, masks or CSS.
Tintable shapes and icons are pure white on transparent so an image colour paints them.

Run from anywhere: python3 tools/make_sprites.py
"""
import math
import os
import random

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SPRITES = os.path.join(ROOT, "assets", "sprites")

W = "#FFFFFF"


def svg(size, body, height=None):
    h = height if height is not None else size
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{h}" '
            f'viewBox="0 0 {size} {h}">\n{body}\n</svg>\n')


def f(v):
    """Short number text."""
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


def pts(points):
    return " ".join(f"{f(x)},{f(y)}" for x, y in points)


def stroke(width, cap="round", join="round"):
    return (f'fill="none" stroke="{W}" stroke-width="{f(width)}" '
            f'stroke-linecap="{cap}" stroke-linejoin="{join}"')


def rrect_path(x, y, w, h, r):
    """A rounded rectangle as a path (usable as one sub-path of an even-odd shape)."""
    return (f"M{f(x + r)} {f(y)}H{f(x + w - r)}A{f(r)} {f(r)} 0 0 1 {f(x + w)} {f(y + r)}"
            f"V{f(y + h - r)}A{f(r)} {f(r)} 0 0 1 {f(x + w - r)} {f(y + h)}"
            f"H{f(x + r)}A{f(r)} {f(r)} 0 0 1 {f(x)} {f(y + h - r)}"
            f"V{f(y + r)}A{f(r)} {f(r)} 0 0 1 {f(x + r)} {f(y)}Z")


def circle_path(cx, cy, r):
    return (f"M{f(cx - r)} {f(cy)}A{f(r)} {f(r)} 0 1 0 {f(cx + r)} {f(cy)}"
            f"A{f(r)} {f(r)} 0 1 0 {f(cx - r)} {f(cy)}Z")


def star_points(cx, cy, n, outer, inner, start=-90.0):
    out = []
    for i in range(2 * n):
        r = outer if i % 2 == 0 else inner
        a = math.radians(start + i * 180.0 / n)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def polar(cx, cy, r, deg):
    a = math.radians(deg)
    return cx + r * math.cos(a), cy + r * math.sin(a)


def four_point_star(cx, cy, r, pinch=0.12):
    """A twinkle: four points joined by inward curves."""
    k = r * pinch
    return (f"M{f(cx)} {f(cy - r)}Q{f(cx + k)} {f(cy - k)} {f(cx + r)} {f(cy)}"
            f"Q{f(cx + k)} {f(cy + k)} {f(cx)} {f(cy + r)}"
            f"Q{f(cx - k)} {f(cy + k)} {f(cx - r)} {f(cy)}"
            f"Q{f(cx - k)} {f(cy - k)} {f(cx)} {f(cy - r)}Z")


def question_mark(cx, cy, s):
    """A question mark drawn as a stroked hook and a dot, centred at (cx, cy), about 2*s tall."""
    p = (f"M{f(cx - 0.45 * s)} {f(cy - 0.45 * s)}"
         f"C{f(cx - 0.45 * s)} {f(cy - 0.95 * s)} {f(cx - 0.1 * s)} {f(cy - 1.05 * s)} {f(cx + 0.02 * s)} {f(cy - 1.05 * s)}"
         f"C{f(cx + 0.35 * s)} {f(cy - 1.05 * s)} {f(cx + 0.55 * s)} {f(cy - 0.8 * s)} {f(cx + 0.55 * s)} {f(cy - 0.55 * s)}"
         f"C{f(cx + 0.55 * s)} {f(cy - 0.25 * s)} {f(cx + 0.3 * s)} {f(cy - 0.12 * s)} {f(cx + 0.12 * s)} {f(cy)}"
         f"C{f(cx)} {f(cy + 0.08 * s)} {f(cx)} {f(cy + 0.2 * s)} {f(cx)} {f(cy + 0.35 * s)}")
    return p, (cx, cy + 0.78 * s), 0.17 * s


# ---------------------------------------------------------------- shapes (256 unless stated)

def panel():
    return svg(128, f'<rect x="0" y="0" width="128" height="128" rx="48" ry="48" fill="{W}"/>')


def panel_outline():
    return svg(128, f'<rect x="4" y="4" width="120" height="120" rx="44" ry="44" '
                    f'fill="none" stroke="{W}" stroke-width="8"/>')


def circle():
    return svg(256, f'<circle cx="128" cy="128" r="128" fill="{W}"/>')


def ring():
    # Outer edge at 128, inner at 104: 24 px thick. Drawn as an even-odd path so it is a true fill.
    return svg(256, f'<path fill-rule="evenodd" fill="{W}" d="{circle_path(128, 128, 128)}'
                    f'{circle_path(128, 128, 104)}"/>')


def glow():
    stops = [(0.0, 1.0), (0.25, 0.75), (0.5, 0.42), (0.75, 0.14), (1.0, 0.0)]
    s = "".join(f'<stop offset="{o}" stop-color="{W}" stop-opacity="{a}"/>' for o, a in stops)
    return svg(256, f'<defs><radialGradient id="g" cx="128" cy="128" r="128" fx="128" fy="128" '
                    f'gradientUnits="userSpaceOnUse">{s}</radialGradient></defs>'
                    f'<circle cx="128" cy="128" r="128" fill="url(#g)"/>')


def burst():
    rays = star_points(128, 128, 12, 126, 70, start=-90)
    return svg(256, f'<polygon points="{pts(rays)}" fill="{W}" stroke="{W}" stroke-width="4" '
                    f'stroke-linejoin="round"/>')


def sparkle():
    return svg(256, f'<path fill="{W}" d="{four_point_star(128, 128, 122, 0.1)}"/>')


def star_shape(size, cx, cy, outer, inner, round_w):
    p = star_points(cx, cy, 5, outer, inner)
    return (f'<polygon points="{pts(p)}" fill="{W}" stroke="{W}" stroke-width="{f(round_w)}" '
            f'stroke-linejoin="round"/>')


def star():
    return svg(256, star_shape(256, 128, 136, 106, 46, 28))


def heart_path(s, ox, oy):
    # Drawn in a 256 box and scaled.
    d = ("M128 222C70 180 18 138 18 86C18 50 44 26 78 26C102 26 119 40 128 58"
         "C137 40 154 26 178 26C212 26 238 50 238 86C238 138 186 180 128 222Z")
    return f'<path transform="translate({f(ox)} {f(oy)}) scale({f(s)})" fill="{W}" stroke="{W}" ' \
           f'stroke-width="{f(8 / s)}" stroke-linejoin="round" d="{d}"/>'


def heart():
    return svg(256, heart_path(1, 0, 2))


def o_symbol():
    return svg(256, f'<path fill-rule="evenodd" fill="{W}" d="{circle_path(128, 128, 104)}'
                    f'{circle_path(128, 128, 66)}"/>')


def x_symbol():
    return svg(256, f'<path {stroke(40)} d="M58 58L198 198M198 58L58 198"/>')


def correct_mark():
    return svg(256, f'<path fill-rule="evenodd" fill="{W}" d="{circle_path(128, 128, 124)}'
                    f'{circle_path(128, 128, 104)}{circle_path(128, 128, 78)}{circle_path(128, 128, 58)}"/>')


def incorrect_mark():
    return svg(256, f'<path {stroke(44)} d="M40 40L216 216M216 40L40 216"/>')


# ---------------------------------------------------------------- icons (128, ~12 px padding)

def icon(body):
    return svg(128, body)


def icon_play():
    return icon(f'<polygon points="40,26 40,102 104,64" fill="{W}" stroke="{W}" stroke-width="18" '
                f'stroke-linejoin="round"/>')


def icon_list():
    body = ""
    for y in (32, 64, 96):
        body += f'<circle cx="24" cy="{y}" r="11" fill="{W}"/>'
        body += f'<rect x="46" y="{y - 10}" width="70" height="20" rx="10" ry="10" fill="{W}"/>'
    return icon(body)


def icon_gear():
    teeth, r_out, r_in = 8, 54, 41
    p = []
    step = 360.0 / teeth
    for i in range(teeth):
        c = i * step - 90
        # A tooth: wide at the root, narrower at the tip.
        p += [polar(64, 64, r_in, c - step * 0.30), polar(64, 64, r_out, c - step * 0.17),
              polar(64, 64, r_out, c + step * 0.17), polar(64, 64, r_in, c + step * 0.30)]
    d = "M" + "L".join(f"{f(x)} {f(y)}" for x, y in p) + "Z" + circle_path(64, 64, 17)
    return icon(f'<path fill-rule="evenodd" fill="{W}" stroke="{W}" stroke-width="6" '
                f'stroke-linejoin="round" d="{d}"/>')


def icon_close():
    return icon(f'<path {stroke(20)} d="M32 32L96 96M96 32L32 96"/>')


def icon_lock():
    body = f'<path {stroke(14)} d="M40 60V44A24 24 0 0 1 88 44V60"/>'
    keyhole = "M58 87A10 10 0 1 1 70 87L72 98Q72.4 101 69.5 101H58.5Q55.6 101 56 98Z"
    body += f'<path fill-rule="evenodd" fill="{W}" d="{rrect_path(20, 54, 88, 64, 18)}{keyhole}"/>'
    return icon(body)


def icon_check():
    return icon(f'<path {stroke(20)} d="M26 66L52 92L102 38"/>')


def icon_arrow(left):
    d = "M104 64H26M60 28L24 64L60 100" if left else "M24 64H102M68 28L104 64L68 100"
    return icon(f'<path {stroke(18)} d="{d}"/>')


def icon_retry():
    cx, cy, r = 64, 66, 40
    a0, a1 = 300.0, 590.0  # clockwise (screen) from up-right round to up-left, gap at the top
    x0, y0 = polar(cx, cy, r, a0)
    x1, y1 = polar(cx, cy, r, a1)
    body = f'<path {stroke(16)} d="M{f(x0)} {f(y0)}A{r} {r} 0 1 1 {f(x1)} {f(y1)}"/>'
    # Arrow head at the end, pointing along the clockwise tangent.
    t = math.radians(a1)
    tx, ty = -math.sin(t), math.cos(t)
    nx, ny = math.cos(t), math.sin(t)
    tip = (x1 + tx * 20, y1 + ty * 20)
    b1 = (x1 - tx * 6 + nx * 18, y1 - ty * 6 + ny * 18)
    b2 = (x1 - tx * 6 - nx * 18, y1 - ty * 6 - ny * 18)
    body += (f'<polygon points="{pts([tip, b1, b2])}" fill="{W}" stroke="{W}" stroke-width="8" '
             f'stroke-linejoin="round"/>')
    return icon(body)


def icon_video():
    body = f'<rect x="12" y="32" width="76" height="64" rx="18" ry="18" fill="{W}"/>'
    body += (f'<polygon points="94,58 114,44 114,84 94,70" fill="{W}" stroke="{W}" stroke-width="10" '
             f'stroke-linejoin="round"/>')
    return icon(body)


def icon_exit():
    body = f'<path {stroke(14)} d="M62 20H36Q20 20 20 36V92Q20 108 36 108H62"/>'
    body += f'<path {stroke(14)} d="M50 64H106M84 42L106 64L84 86"/>'
    return icon(body)


def icon_music():
    body = f'<polygon points="46,34 108,18 108,38 46,54" fill="{W}" stroke="{W}" stroke-width="8" stroke-linejoin="round"/>'
    body += f'<path {stroke(9)} d="M46 40V94M108 24V82"/>'
    body += f'<ellipse cx="0" cy="0" rx="18" ry="13" fill="{W}" transform="translate(33 98) rotate(-22)"/>'
    body += f'<ellipse cx="0" cy="0" rx="18" ry="13" fill="{W}" transform="translate(95 86) rotate(-22)"/>'
    return icon(body)


def icon_sound():
    body = (f'<polygon points="16,50 36,50 62,26 62,102 36,78 16,78" fill="{W}" stroke="{W}" '
            f'stroke-width="8" stroke-linejoin="round"/>')
    for r in (20, 40):
        x0, y0 = polar(68, 64, r, -45)
        x1, y1 = polar(68, 64, r, 45)
        body += f'<path {stroke(10)} d="M{f(x0)} {f(y0)}A{r} {r} 0 0 1 {f(x1)} {f(y1)}"/>'
    return icon(body)


def icon_star():
    return icon(star_shape(128, 64, 68, 54, 23, 14))


def icon_link():
    body = (f'<g transform="rotate(-45 64 64)">'
            f'<rect x="10" y="48" width="60" height="32" rx="16" ry="16" {stroke(12)}/>'
            f'<rect x="58" y="48" width="60" height="32" rx="16" ry="16" {stroke(12)}/>'
            f'</g>')
    return icon(body)


def icon_clock():
    body = f'<path fill-rule="evenodd" fill="{W}" d="{circle_path(64, 64, 54)}{circle_path(64, 64, 42)}"/>'
    body += f'<path {stroke(11)} d="M64 36V64L82 76"/>'
    return icon(body)


# ---------------------------------------------------------------- full-colour pictures

def bg_menu():
    rnd = random.Random(7)
    w, h = 1080, 1920
    defs = ('<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1920" gradientUnits="userSpaceOnUse">'
            '<stop offset="0" stop-color="#2C3759"/><stop offset="0.55" stop-color="#222B48"/>'
            '<stop offset="1" stop-color="#161C30"/></linearGradient>'
            )
    body = f'<defs>{defs}</defs><rect x="0" y="0" width="{w}" height="{h}" fill="url(#sky)"/>'
    # Soft glows.
    glows = ""
    for i, (cx, cy, r, col, a) in enumerate([(140, 260, 420, "#F24495", 0.22), (980, 700, 520, "#5EC8E5", 0.16),
                                             (200, 1500, 560, "#FFFFFF", 0.08), (900, 1750, 420, "#F24495", 0.18),
                                             (560, 980, 700, "#FFFFFF", 0.07)]):
        glows += (f'<radialGradient id="g{i}" cx="{cx}" cy="{cy}" r="{r}" fx="{cx}" fy="{cy}" '
                  f'gradientUnits="userSpaceOnUse"><stop offset="0" stop-color="{col}" stop-opacity="{a}"/>'
                  f'<stop offset="0.6" stop-color="{col}" stop-opacity="{f(a * 0.35)}"/>'
                  f'<stop offset="1" stop-color="{col}" stop-opacity="0"/></radialGradient>')
        body += f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#g{i})"/>'
    body = body.replace("</defs>", glows + "</defs>", 1)
    # Faint rings.
    for cx, cy, r, sw, a in [(960, 220, 150, 14, 0.06), (90, 1080, 110, 12, 0.05), (1000, 1460, 90, 10, 0.06),
                             (120, 1820, 160, 14, 0.04)]:
        body += (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="none" stroke="#FFFFFF" stroke-width="{sw}" '
                 f'stroke-opacity="{a}"/>')
    # Question marks, tilted.
    for cx, cy, s, rot, a in [(170, 640, 70, -16, 0.07), (900, 1180, 95, 14, 0.06), (760, 330, 48, 10, 0.08),
                              (330, 1660, 60, -10, 0.06)]:
        p, (dx, dy), dr = question_mark(0, 0, s)
        body += (f'<g transform="translate({cx} {cy}) rotate({rot})" opacity="{a}">'
                 f'<path {stroke(s * 0.26)} d="{p}"/><circle cx="{f(dx)}" cy="{f(dy)}" r="{f(dr)}" fill="{W}"/></g>')
    # Twinkles.
    for cx, cy, r, a in [(300, 180, 26, 0.35), (640, 520, 18, 0.3), (980, 960, 22, 0.28), (120, 1280, 20, 0.3),
                         (560, 1460, 16, 0.25), (860, 1640, 24, 0.3), (440, 860, 12, 0.25)]:
        body += f'<path fill="{W}" fill-opacity="{a}" d="{four_point_star(cx, cy, r, 0.14)}"/>'
    # Tiny star dots.
    for _ in range(60):
        x, y = rnd.uniform(20, w - 20), rnd.uniform(20, h - 20)
        r = rnd.choice([2.5, 3, 3.5, 4.5])
        a = rnd.choice([0.12, 0.18, 0.25, 0.32])
        body += f'<circle cx="{f(x)}" cy="{f(y)}" r="{r}" fill="{W}" fill-opacity="{a}"/>'
    return svg(w, body, h)


def bg_game():
    w, h = 1080, 1920
    defs = ('<linearGradient id="base" x1="0" y1="0" x2="0" y2="1920" gradientUnits="userSpaceOnUse">'
            '<stop offset="0" stop-color="#F2F2F2"/><stop offset="1" stop-color="#E3E9F0"/></linearGradient>'
            '<radialGradient id="lift" cx="540" cy="760" r="760" fx="540" fy="760" gradientUnits="userSpaceOnUse">'
            '<stop offset="0" stop-color="#FFFFFF" stop-opacity="0.7"/>'
            '<stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></radialGradient>')
    body = f'<defs>{defs}</defs><rect x="0" y="0" width="{w}" height="{h}" fill="url(#base)"/>'
    body += '<circle cx="540" cy="760" r="760" fill="url(#lift)"/>'
    # A quiet diagonal dot grid.
    dots = []
    step = 120
    for row in range(0, h // step + 2):
        for col in range(0, w // step + 2):
            x = col * step + (step / 2 if row % 2 else 0)
            y = row * step
            dots.append(circle_path(x, y, 5))
    body += f'<path fill="#2C3759" fill-opacity="0.035" d="{"".join(dots)}"/>'
    # A few faint big rings.
    for cx, cy, r in [(1010, 150, 170), (60, 1160, 140), (980, 1820, 200)]:
        body += (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="none" stroke="#2C3759" stroke-width="16" '
                 f'stroke-opacity="0.03"/>')
    return svg(w, body, h)


def logo_badge():
    s = 512
    c = 256
    defs = ('<radialGradient id="rose" cx="256" cy="200" r="300" gradientUnits="userSpaceOnUse">'
            '<stop offset="0" stop-color="#FF6FB0"/><stop offset="1" stop-color="#D92C7D"/></radialGradient>'
            '<linearGradient id="core" x1="0" y1="96" x2="0" y2="416" gradientUnits="userSpaceOnUse">'
            '<stop offset="0" stop-color="#3A4775"/><stop offset="1" stop-color="#222B48"/></linearGradient>'
            '<linearGradient id="shine" x1="0" y1="110" x2="0" y2="270" gradientUnits="userSpaceOnUse">'
            '<stop offset="0" stop-color="#FFFFFF" stop-opacity="0.22"/>'
            '<stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></linearGradient>')
    # Scalloped rosette: 20 bumps round a disc.
    bumps = ""
    n = 20
    for i in range(n):
        x, y = polar(c, c, 214, i * 360 / n)
        bumps += circle_path(x, y, 36)
    body = f'<defs>{defs}</defs>'
    body += f'<path fill="#B51F66" d="{circle_path(c, c + 8, 226)}"/>'  # soft drop under the rosette
    body += f'<path fill="url(#rose)" d="{circle_path(c, c, 216)}{bumps}"/>'
    body += f'<circle cx="{c}" cy="{c}" r="168" fill="#FFFFFF"/>'
    body += f'<circle cx="{c}" cy="{c}" r="156" fill="url(#core)"/>'
    # Dotted inner ring.
    dots = "".join(circle_path(*polar(c, c, 136, i * 360 / 36), 4.5) for i in range(36))
    body += f'<path fill="#FFFFFF" fill-opacity="0.55" d="{dots}"/>'
    body += f'<path fill="url(#shine)" d="M{c - 148} {c}A148 148 0 0 1 {c + 148} {c}Q{c} {c - 40} {c - 148} {c}Z"/>'
    # Gold twinkles on the rosette.
    for x, y, r in [(92, 96, 30), (428, 112, 22), (440, 410, 26), (76, 400, 18)]:
        body += f'<path fill="#FFC947" d="{four_point_star(x, y, r, 0.16)}"/>'
    return svg(s, body)


def app_icon():
    p, (dx, dy), dr = question_mark(128, 118, 62)
    body = ('<defs><linearGradient id="bg" x1="0" y1="0" x2="0" y2="256" gradientUnits="userSpaceOnUse">'
            '<stop offset="0" stop-color="#F65BA5"/><stop offset="1" stop-color="#F24495"/></linearGradient></defs>')
    body += '<rect x="8" y="8" width="240" height="240" rx="60" ry="60" fill="url(#bg)"/>'
    body += f'<path {stroke(30)} d="{p}"/><circle cx="{f(dx)}" cy="{f(dy)}" r="{f(dr * 1.05)}" fill="{W}"/>'
    return svg(256, body)


SPRITE_MAKERS = {
    "panel": panel, "panel_outline": panel_outline, "circle": circle, "ring": ring, "glow": glow,
    "burst": burst, "sparkle": sparkle, "star": star, "heart": heart, "o_symbol": o_symbol,
    "x_symbol": x_symbol, "correct_mark": correct_mark, "incorrect_mark": incorrect_mark,
    "icon_play": icon_play, "icon_list": icon_list, "icon_gear": icon_gear, "icon_close": icon_close,
    "icon_lock": icon_lock, "icon_check": icon_check, "icon_arrow_left": lambda: icon_arrow(True),
    "icon_arrow_right": lambda: icon_arrow(False), "icon_retry": icon_retry, "icon_video": icon_video,
    "icon_exit": icon_exit, "icon_music": icon_music, "icon_sound": icon_sound, "icon_star": icon_star,
    "icon_link": icon_link, "icon_clock": icon_clock,
    "bg_menu": bg_menu, "bg_game": bg_game, "logo_badge": logo_badge,
}


def main():
    os.makedirs(SPRITES, exist_ok=True)
    for name, make in SPRITE_MAKERS.items():
        with open(os.path.join(SPRITES, name + ".svg"), "w", encoding="utf-8") as out:
            out.write(make())
    with open(os.path.join(ROOT, "assets", "icon.svg"), "w", encoding="utf-8") as out:
        out.write(app_icon())
    print(f"wrote {len(SPRITE_MAKERS)} sprites and the window icon")


if __name__ == "__main__":
    main()
