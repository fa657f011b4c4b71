#!/usr/bin/env python3
"""Draws the world map (in country colours and tinted with the colour scale) and a few silhouettes with their marker spots to PNG files, to look at.

    python3 tools/worlddata/render.py [--out docs/images] [IDS...]

Reads the committed data (data/Data/WorldMap.json, data/Data/CountrySilhouettes/,
data/Data/CountryMapPointData.json); needs nothing but Python's standard library.
"""

import argparse
import hashlib
import json
import os
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OCEAN = (24, 38, 61)
LAND = (90, 90, 90)
BORDER = (20, 20, 20)


class Canvas:
    def __init__(self, width, height, colour):
        self.width = width
        self.height = height
        self.pixels = bytearray(bytes(colour) * (width * height))

    def set(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            i = (y * self.width + x) * 3
            self.pixels[i:i + 3] = bytes(colour)

    def fill_polygons(self, polygons, colour, scale=1.0, dx=0.0, dy=0.0):
        """Even-odd scanline fill of every ring of every polygon (holes stay open)."""
        edges = []
        for polygon in polygons:
            for ring in polygon:
                count = len(ring)
                for i in range(count):
                    x0, y0 = ring[i - 1]
                    x1, y1 = ring[i]
                    edges.append((x0 * scale + dx, y0 * scale + dy, x1 * scale + dx, y1 * scale + dy))
        if not edges:
            return
        top = max(0, int(min(min(e[1], e[3]) for e in edges)))
        bottom = min(self.height - 1, int(max(max(e[1], e[3]) for e in edges)) + 1)
        for y in range(top, bottom + 1):
            sy = y + 0.5
            crossings = []
            for x0, y0, x1, y1 in edges:
                if (y0 > sy) != (y1 > sy):
                    crossings.append(x0 + (sy - y0) * (x1 - x0) / (y1 - y0))
            crossings.sort()
            for a, b in zip(crossings[0::2], crossings[1::2]):
                for x in range(max(0, int(a + 0.5)), min(self.width, int(b + 0.5))):
                    i = (y * self.width + x) * 3
                    self.pixels[i:i + 3] = bytes(colour)

    def outline(self, polygons, colour, scale=1.0, dx=0.0, dy=0.0):
        for polygon in polygons:
            for ring in polygon:
                count = len(ring)
                for i in range(count):
                    x0, y0 = ring[i - 1]
                    x1, y1 = ring[i]
                    self.line(x0 * scale + dx, y0 * scale + dy, x1 * scale + dx, y1 * scale + dy, colour)

    def line(self, x0, y0, x1, y1, colour):
        steps = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
        for s in range(steps + 1):
            t = s / steps
            self.set(int(x0 + (x1 - x0) * t), int(y0 + (y1 - y0) * t), colour)

    def dot(self, x, y, radius, colour):
        for oy in range(-radius, radius + 1):
            for ox in range(-radius, radius + 1):
                if ox * ox + oy * oy <= radius * radius:
                    self.set(int(x) + ox, int(y) + oy, colour)

    def save(self, path):
        raw = bytearray()
        stride = self.width * 3
        for y in range(self.height):
            raw.append(0)
            raw.extend(self.pixels[y * stride:(y + 1) * stride])

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        png = b"\x89PNG\r\n\x1a\n"
        png += chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
        png += chunk(b"IEND", b"")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(png)


def country_colour(country_id):
    digest = hashlib.sha1(country_id.encode()).digest()
    return (110 + digest[0] % 130, 110 + digest[1] % 130, 80 + digest[2] % 120)


def load(path):
    with open(os.path.join(ROOT, path), encoding="utf-8") as f:
        return json.load(f)


def render_world(out):
    world = load("data/Data/WorldMap.json")
    canvas = Canvas(world["width"], world["height"], OCEAN)
    for entry in world["land"]:
        canvas.fill_polygons(entry["polygons"], LAND)
    for country in world["countries"]:
        canvas.fill_polygons(country["polygons"], country_colour(country["countryId"]))
    for country in world["countries"] + world["land"]:
        canvas.outline(country["polygons"], BORDER)
    for country in world["countries"]:
        ratio = country["defaultCenterPointRatio"]
        canvas.dot(ratio["x"] * world["width"], (1.0 - ratio["y"]) * world["height"], 1, (200, 0, 0))
    canvas.save(os.path.join(out, "world-map.png"))


def render_colour_scale(out):
    """The map tinted with the colour scale for a made-up day: cases grow tenfold every 9 days after
    a country's start date, counted on 01-04-2020; the scale's steps are drawn as swatches below."""
    import datetime
    world = load("data/Data/WorldMap.json")
    scale = load("data/Data/WorldMapColorData.json")["worldMapColorToCaseValuePairList"]
    day = datetime.date(2020, 4, 1)

    def colour_of(cases):
        chosen = scale[0]
        for step in scale:
            if step["caseValue"] > cases:
                break
            chosen = step
        c = chosen["color"]
        return (int(round(c["r"] * 255)), int(round(c["g"] * 255)), int(round(c["b"] * 255)))

    canvas = Canvas(world["width"], world["height"], OCEAN)
    for entry in world["land"]:
        canvas.fill_polygons(entry["polygons"], LAND)
    for country in world["countries"]:
        asset = load("data/Data/CountryData/" + country["countryId"] + ".json")["country"]
        d, m, y = (int(v) for v in asset["pandemiInfo"]["startDate"].split("-"))
        days = (day - datetime.date(y, m, d)).days
        cases = int(10 ** (days / 9.0)) if days >= 0 else 0
        canvas.fill_polygons(country["polygons"], colour_of(cases))
    for country in world["countries"] + world["land"]:
        canvas.outline(country["polygons"], BORDER)
    width = world["width"] // len(scale)
    for index, step in enumerate(scale):
        c = step["color"]
        colour = (int(round(c["r"] * 255)), int(round(c["g"] * 255)), int(round(c["b"] * 255)))
        for y in range(world["height"] - 24, world["height"] - 6):
            for x in range(index * width + 4, (index + 1) * width - 4):
                canvas.set(x, y, colour)
    canvas.save(os.path.join(out, "world-map-colours.png"))


def render_silhouettes(out, ids):
    points = {m["_id"]: m["points"] for m in load("data/Data/CountryMapPointData.json")["mapPoints"]}
    panel = 300
    canvas = Canvas(panel * len(ids), panel, OCEAN)
    for index, country_id in enumerate(ids):
        shape = load("data/Data/CountrySilhouettes/" + country_id + ".json")
        scale = (panel - 20) / max(shape["width"], shape["height"])
        dx = index * panel + (panel - shape["width"] * scale) / 2.0
        dy = (panel - shape["height"] * scale) / 2.0
        canvas.fill_polygons(shape["polygons"], country_colour(country_id), scale, dx, dy)
        canvas.outline(shape["polygons"], BORDER, scale, dx, dy)
        half_w = shape["width"] * scale / 2.0
        half_h = shape["height"] * scale / 2.0
        for p in points[country_id]:
            # ratio (0, 0) is the picture's centre, y = +1 its top edge
            canvas.dot(dx + half_w + p["x"] * half_w, dy + half_h - p["y"] * half_h, 2, (220, 30, 30))
    canvas.save(os.path.join(out, "silhouettes.png"))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", default=os.path.join(ROOT, "docs", "images"))
    parser.add_argument("ids", nargs="*", default=["RUS", "IDN", "TUR"])
    args = parser.parse_args()
    render_world(args.out)
    render_colour_scale(args.out)
    render_silhouettes(args.out, args.ids)


if __name__ == "__main__":
    main()
