#!/usr/bin/python3
"""Takes the README's two screenshots of the real game: one while running
(a present in flight toward a house) and one of the game-over panel.

Usage, from the repository root, with a built game:
    xvfb-run -a -s '-screen 0 1024x768x24' /usr/bin/python3 tools/screenshots.py build/release/game/frostrun

Writes docs/screenshot-running.png and docs/screenshot-game-over.png (768 × 512,
the default scale of 4).
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

from PIL import Image

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCALE = 4


def run(*args):
    return subprocess.run(args, check=True, capture_output=True, text=True, timeout=30).stdout.strip()


def shot(window, path):
    run("import", "-window", window, path)
    return Image.open(path).convert("RGB")


def panel_shows(picture, atlas):
    """The retry button's opaque texels (cells 5, 7 to 9, 8) at (104, 96)."""
    cell = atlas.width // 16
    seen = matched = 0
    for y in range(96 * SCALE, 112 * SCALE, 2):
        for x in range(104 * SCALE, 168 * SCALE, 2):
            u, v = (x + 0.5) / SCALE - 104, (y + 0.5) / SCALE - 96
            texel = atlas.getpixel((int(5 * cell + u * cell / 16), int(7 * cell + v * cell / 16)))
            if texel[3] == 255:
                seen += 1
                matched += picture.getpixel((x, y)) == texel[:3]
    return seen > 0 and matched / seen > 0.95


def main():
    binary = os.path.abspath(sys.argv[1])
    folder = tempfile.mkdtemp()
    shutil.copy(os.path.join(ROOT, "assets", "textures.png"), os.path.join(folder, "textures.png"))
    game = subprocess.Popen([binary], cwd=folder)
    try:
        window = run("xdotool", "search", "--sync", "--name", "^Frostrun$").split()[0]
        run("xdotool", "windowfocus", "--sync", window)
        time.sleep(2.2)  # the first house scrolls in
        run("xdotool", "mousemove", "--window", window, str(120 * SCALE), str(30 * SCALE))
        run("xdotool", "keydown", "w")
        run("xdotool", "mousedown", "1")
        time.sleep(0.45)
        run("xdotool", "keyup", "w")
        run("xdotool", "mouseup", "1")
        time.sleep(0.3)
        os.makedirs(os.path.join(ROOT, "docs"), exist_ok=True)
        shot(window, os.path.join(ROOT, "docs", "screenshot-running.png"))
        # Standing still, an obstacle soon comes at Pelko's height.
        atlas = Image.open(os.path.join(ROOT, "assets", "textures.png")).convert("RGBA")
        for _ in range(120):
            time.sleep(0.5)
            if panel_shows(shot(window, os.path.join(folder, "probe.png")), atlas):
                break
        else:
            sys.exit("the game-over panel never showed")
        time.sleep(0.5)
        shot(window, os.path.join(ROOT, "docs", "screenshot-game-over.png"))
    finally:
        game.terminate()
        game.wait()
        shutil.rmtree(folder)


main()
