#!/usr/bin/python3
"""The Windows program's pictures, rendered from the project's own SVG artwork when it is
built: the application icon (an .ico of the sizes Windows asks for, 32 x 32 among them) and
the splash bitmap (a BMP with a 256-colour palette).

    render_windows_art.py icon SVG OUT.ico
    render_windows_art.py bitmap SVG WIDTH HEIGHT OUT.bmp
"""
import io
import subprocess
import sys

from PIL import Image

ICON_SIZES = (16, 20, 24, 32, 40, 48, 64, 256)


def render(svg, width, height):
    png = subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height), svg],
                         check=True, capture_output=True).stdout
    return Image.open(io.BytesIO(png)).convert("RGBA")


def icon(svg, out):
    # Each size drawn from the SVG itself, not scaled down from the largest.
    images = [render(svg, size, size) for size in ICON_SIZES]
    images[-1].save(out, format="ICO", sizes=[(size, size) for size in ICON_SIZES],
                    append_images=images[:-1])


def bitmap(svg, width, height, out):
    picture = Image.new("RGB", (width, height), "white")
    drawn = render(svg, width, height)
    picture.paste(drawn, mask=drawn)
    picture.quantize(256).save(out, format="BMP")


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[1] == "icon":
        icon(sys.argv[2], sys.argv[3])
    elif len(sys.argv) == 6 and sys.argv[1] == "bitmap":
        bitmap(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), sys.argv[5])
    else:
        sys.exit(__doc__)
