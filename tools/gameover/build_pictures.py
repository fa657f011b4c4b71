#!/usr/bin/env python3
"""Writes the game over panel's pictures to assets/images/gameover/:

- vaccine_completed.svg, health_crashed.svg, economy_crashed.svg: a rounded card with a soft
  gradient and a white line glyph (Tabler icons, MIT, from tools/content/glyphs/tabler/), in the
  look of the event pictures;
- good_face.svg, bad_face.svg: the win and loss emoji, our own drawing.

Python 3 standard library only; the output is the same on every run:
    python3 tools/gameover/build_pictures.py
"""

import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
GLYPHS = os.path.join(ROOT, "tools", "content", "glyphs", "tabler")
OUT = os.path.join(ROOT, "assets", "images", "gameover")

CARDS = {
    "vaccine_completed": ("vaccine", "#4CC27F", "#1F7A4B"),
    "health_crashed": ("bed", "#E0674F", "#8F2B1F"),
    "economy_crashed": ("trending-down", "#E0A24F", "#8F561F"),
}


def glyph_body(name):
    with open(os.path.join(GLYPHS, name + ".svg"), encoding="utf-8") as f:
        text = f.read()
    inner = text[text.index(">", text.index("<svg")) + 1:text.rindex("</svg>")]
    inner = re.sub(r'<path stroke="none" d="M0 0h24v24H0z" fill="none"\s*/>', "", inner)
    inner = inner.replace("currentColor", "#FFFFFF")
    return re.sub(r"\s+", " ", inner).replace("> <", "><").strip()


def card_svg(glyph, top, bottom):
    return (
        '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">'
        '<defs><linearGradient id="bg" x1="0%" y1="0%" x2="0%" y2="100%">'
        f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/>'
        "</linearGradient></defs>"
        '<rect x="8" y="8" width="240" height="240" rx="44" ry="44" fill="url(#bg)"/>'
        '<circle cx="128" cy="128" r="86" fill="#FFFFFF" fill-opacity="0.13"/>'
        '<g transform="translate(128 128) scale(5.4) translate(-12 -12)" fill="none" stroke="#FFFFFF" '
        'stroke-width="1.7" stroke-linecap="round" stroke-linejoin="round">'
        f"{glyph_body(glyph)}</g></svg>\n"
    )


def face_svg(happy):
    # A round face; the mouth curves up for the win and down for the loss.
    mouth = "M82 146 Q128 196 174 146" if happy else "M84 180 Q128 134 172 180"
    fill = "#F6C343" if happy else "#F2A03A"
    brows = "" if happy else (
        '<path d="M70 94 L104 82" fill="none" stroke="#3A2A12" stroke-width="10" stroke-linecap="round"/>'
        '<path d="M186 94 L152 82" fill="none" stroke="#3A2A12" stroke-width="10" stroke-linecap="round"/>'
    )
    return (
        '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">'
        f'<circle cx="128" cy="128" r="116" fill="{fill}"/>'
        '<circle cx="128" cy="128" r="116" fill="none" stroke="#3A2A12" stroke-opacity="0.25" stroke-width="6"/>'
        '<circle cx="92" cy="112" r="14" fill="#3A2A12"/>'
        '<circle cx="164" cy="112" r="14" fill="#3A2A12"/>'
        f"{brows}"
        f'<path d="{mouth}" fill="none" stroke="#3A2A12" stroke-width="12" stroke-linecap="round"/>'
        "</svg>\n"
    )


def write(name, text):
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, name + ".svg"), "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def main():
    for name, (glyph, top, bottom) in CARDS.items():
        write(name, card_svg(glyph, top, bottom))
    write("good_face", face_svg(True))
    write("bad_face", face_svg(False))


if __name__ == "__main__":
    main()
