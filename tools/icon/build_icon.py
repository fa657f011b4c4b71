#!/usr/bin/env python3
"""Draws the game's icon: the splash screen's red virus on the game's dark background.

Writes packaging/icons/hicolor/scalable/apps/<id>.svg and the PNG sizes of the hicolor theme. The
drawing is a handful of circles, rounded lines and a rounded square; the PNGs are rasterised here
(signed distances, one sample a pixel with an analytic edge), so only Python's standard library is
needed and every run writes the same bytes.

    python3 tools/icon/build_icon.py
"""
import math
import os
import struct
import zlib

APP_ID = "io.github.outbreakgovernor.OutbreakGovernor"
SIZES = [16, 22, 24, 32, 48, 64, 128, 256, 512]
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
OUT = os.path.join(ROOT, "packaging", "icons", "hicolor")

BACKGROUND = (0x0F, 0x13, 0x18)  # Theme::background
RIM = (0x2A, 0x6F, 0xB0)  # Theme::accentDark
VIRUS = (0xE5, 0x48, 0x4D)  # Theme::danger
SPOT = (0xF5, 0x9A, 0x9C)

# The drawing on a 0..1 canvas.
CORNER = 0.18
BODY_R = 0.22
SPIKES = 8
SPIKE_IN, SPIKE_OUT, SPIKE_W = 0.20, 0.36, 0.045
KNOB_R = 0.055
SPOTS = [(-0.07, -0.06, 0.05), (0.08, 0.03, 0.035), (-0.02, 0.09, 0.028)]


def spike_ends(k):
    a = 2 * math.pi * k / SPIKES - math.pi / 2
    c, s = math.cos(a), math.sin(a)
    return (0.5 + SPIKE_IN * c, 0.5 + SPIKE_IN * s), (0.5 + SPIKE_OUT * c, 0.5 + SPIKE_OUT * s)


def hexcolor(c):
    return "#%02x%02x%02x" % c


def svg():
    parts = [
        '<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">',
        '  <title>Outbreak Governor</title>',
        '  <rect x="16" y="16" width="480" height="480" rx="%g" fill="%s" stroke="%s" stroke-width="12"/>'
        % (CORNER * 512 - 16, hexcolor(BACKGROUND), hexcolor(RIM)),
    ]
    for k in range(SPIKES):
        (x0, y0), (x1, y1) = spike_ends(k)
        parts.append(
            '  <line x1="%.2f" y1="%.2f" x2="%.2f" y2="%.2f" stroke="%s" stroke-width="%.2f" '
            'stroke-linecap="round"/>' % (x0 * 512, y0 * 512, x1 * 512, y1 * 512, hexcolor(VIRUS), SPIKE_W * 512)
        )
        parts.append('  <circle cx="%.2f" cy="%.2f" r="%.2f" fill="%s"/>' % (x1 * 512, y1 * 512, KNOB_R * 512, hexcolor(VIRUS)))
    parts.append('  <circle cx="256" cy="256" r="%.2f" fill="%s"/>' % (BODY_R * 512, hexcolor(VIRUS)))
    for dx, dy, r in SPOTS:
        parts.append('  <circle cx="%.2f" cy="%.2f" r="%.2f" fill="%s"/>' % ((0.5 + dx) * 512, (0.5 + dy) * 512, r * 512, hexcolor(SPOT)))
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


def d_round_rect(x, y, inset, radius):
    # distance to a rounded square [inset, 1 - inset]^2 with corner radius
    cx = abs(x - 0.5) - (0.5 - inset - radius)
    cy = abs(y - 0.5) - (0.5 - inset - radius)
    ox, oy = max(cx, 0.0), max(cy, 0.0)
    return math.hypot(ox, oy) + min(max(cx, cy), 0.0) - radius


def d_segment(x, y, a, b, r):
    (ax, ay), (bx, by) = a, b
    px, py, dx, dy = x - ax, y - ay, bx - ax, by - ay
    t = max(0.0, min(1.0, (px * dx + py * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - t * dx, py - t * dy) - r


def d_circle(x, y, cx, cy, r):
    return math.hypot(x - cx, y - cy) - r


def render(size):
    spikes = [spike_ends(k) for k in range(SPIKES)]
    px = 1.0 / size
    rows = []
    for j in range(size):
        row = bytearray([0])
        y = (j + 0.5) * px
        for i in range(size):
            x = (i + 0.5) * px

            def cover(d):
                return max(0.0, min(1.0, 0.5 - d / px))

            outer = cover(d_round_rect(x, y, 16 / 512, CORNER - 16 / 512 + 6 / 512))
            inner = cover(d_round_rect(x, y, 22 / 512, CORNER - 22 / 512))
            color = [RIM[c] * (1 - inner) + BACKGROUND[c] * inner for c in range(3)]
            virus = cover(d_circle(x, y, 0.5, 0.5, BODY_R))
            for a, b in spikes:
                virus = max(virus, cover(d_segment(x, y, a, b, SPIKE_W / 2)), cover(d_circle(x, y, b[0], b[1], KNOB_R)))
            color = [color[c] * (1 - virus) + VIRUS[c] * virus for c in range(3)]
            spot = 0.0
            for dx, dy, r in SPOTS:
                spot = max(spot, cover(d_circle(x, y, 0.5 + dx, 0.5 + dy, r)))
            color = [color[c] * (1 - spot) + SPOT[c] * spot for c in range(3)]
            row += bytes(int(round(v)) for v in color) + bytes([int(round(outer * 255))])
        rows.append(bytes(row))
    return png(size, b"".join(rows))


def png(size, raw):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def main():
    write(os.path.join(OUT, "scalable", "apps", APP_ID + ".svg"), svg().encode())
    for size in SIZES:
        write(os.path.join(OUT, "%dx%d" % (size, size), "apps", APP_ID + ".png"), render(size))


if __name__ == "__main__":
    main()
