#!/usr/bin/python3
"""Takes screenshots of the real game: one while running (a present has just
hit a door, its score label rises and the idle aim marker rests on the
sidewalk) and one of the game-over panel.

Usage, from the repository root, with a built game:
    xvfb-run -a -s '-screen 0 1024x768x24' /usr/bin/python3 tools/screenshots.py build/release/game/frostrun

Writes docs/screenshot-running.png and docs/screenshot-game-over.png (768 × 512,
the default scale of 4). Options: --scale S and --blurry are passed to the game;
--out DIR writes the two pictures into DIR instead of docs/. The game runs with
a frame-rate cap of 60 (--speed 60) so that a score label, which lives 33
frames, stays long enough to be caught; a still frame looks the same at any cap.
"""
import argparse
import math
import os
import shutil
import subprocess
import sys
import tempfile
import time

from PIL import Image

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FPS = 60
SCREEN_W, SCREEN_H = 192, 128
HAND = (32.0, 107.0 - 40.0)  # Pelko's hand at the start, where presents leave from
SIDEWALK = (164, 74)  # where the idle aim marker is left for the picture

# The active door target as the game draws it: atlas box, anchor offset, and
# the anchor heights a house gives it (houses of type 3 stand 32 units higher).
DOOR = ((224, 0, 256, 48), (-8, -32), (64, 32))
BIG_DIGIT_1 = (0, 96, 16, 112)  # drawn at (12, 2) once the hit counter reads 1
RETRY = (80, 112, 144, 128)  # drawn at (104, 96) on the game-over panel


def run(*args):
    return subprocess.run(args, check=True, capture_output=True, text=True, timeout=30).stdout.strip()


class Game:
    """One run of the game in a folder of its own, driven with xdotool."""

    def __init__(self, binary, scale, blurry):
        self.scale = scale
        self.folder = tempfile.mkdtemp()
        shutil.copy(os.path.join(ROOT, "assets", "textures.png"),
                    os.path.join(self.folder, "textures.png"))
        args = [binary, "--scale", str(scale), "--speed", str(FPS)] + (["--blurry"] if blurry else [])
        self.process = subprocess.Popen(args, cwd=self.folder)
        self.started = time.time()
        self.window = run("xdotool", "search", "--sync", "--name", "^Frostrun$").split()[0]
        run("xdotool", "windowfocus", "--sync", self.window)

    def close(self):
        self.process.terminate()
        self.process.wait()
        shutil.rmtree(self.folder)

    def shot(self, path=None):
        path = path or os.path.join(self.folder, "probe.png")
        run("import", "-window", self.window, path)
        return Image.open(path).convert("RGB")

    def logical(self, picture):
        """The window's picture sampled once per logical unit, at the unit's centre."""
        s = self.scale
        return [[picture.getpixel((min(int((x + 0.5) * s), picture.width - 1),
                                   min(int((y + 0.5) * s), picture.height - 1)))
                 for x in range(SCREEN_W)] for y in range(SCREEN_H)]

    def aim(self, x, y):
        run("xdotool", "mousemove", "--window", self.window,
            str(int(x * self.scale)), str(int(y * self.scale)))

    def button(self, down):
        run("xdotool", "mousedown" if down else "mouseup", "1")


def matches(screen, atlas, box, left, top, step=1):
    """Share of the opaque texels of the atlas box seen at (left, top) on the
    logical screen, within a tolerance that lets smooth scaling pass."""
    seen = matched = 0
    x0, y0, x1, y1 = box
    for v in range(0, y1 - y0, step):
        for u in range(0, x1 - x0, step):
            x, y = left + u, top + v
            texel = atlas.getpixel((x0 + u, y0 + v))
            if texel[3] != 255 or not (0 <= x < SCREEN_W and 0 <= y < SCREEN_H):
                continue
            seen += 1
            matched += sum(abs(a - b) for a, b in zip(screen[y][x], texel)) <= 90
    return matched / seen if seen else 0.0


def active_doors(screen, atlas):
    """Anchor points of the active door targets wholly on the screen."""
    box, (ox, oy), heights = DOOR
    found = []
    for ay in heights:
        for left in range(0, SCREEN_W - (box[2] - box[0])):
            if matches(screen, atlas, box, left, ay + oy, step=3) > 0.6:
                found.append((left - ox, ay))
    return found


def world_step(frames):
    """Units the street scrolls in one frame, frames after the start of a run."""
    return 0.45 * (frames + 2000.0) ** 0.41 / 32.0


def flight_frames(start, goal):
    return (math.dist(start, goal) - 1.0) / 0.8 + 1.0


def running_shot(game, atlas, path):
    """Charges, waits for an active door ahead, throws at where it will be at
    the release, and takes the picture just after the present lands. False
    when no hit was seen."""
    game.button(True)
    deadline = time.time() + 30
    while time.time() < deadline:
        seen_at = time.time()
        targets = [t for t in active_doors(game.logical(game.shot()), atlas) if 110 <= t[0] <= 180]
        if targets:
            break
    else:
        return False
    tx, ty = targets[0]
    released = time.time() + 0.05
    frames = (released - game.started) * FPS
    tx -= world_step(frames) * (released - seen_at) * FPS
    game.aim(tx, ty)
    game.button(False)
    landing = released + flight_frames(HAND, (tx, ty)) / FPS
    game.aim(*SIDEWALK)
    time.sleep(max(0.0, landing + 6 / FPS - time.time()))
    taken = os.path.join(game.folder, "running.png")
    if matches(game.logical(game.shot(taken)), atlas, BIG_DIGIT_1, 12, 2) < 0.9:
        return False
    shutil.copy(taken, path)
    return True


def game_over_shot(game, atlas, path):
    """Standing still, an obstacle soon comes at Pelko's height."""
    for _ in range(120):
        time.sleep(0.5)
        if matches(game.logical(game.shot()), atlas, RETRY, 104, 96) > 0.9:
            time.sleep(0.5)
            game.shot(path)
            return True
    return False


def main(argv):
    parser = argparse.ArgumentParser(description="Takes the README's screenshots of the game.")
    parser.add_argument("game", help="the frostrun executable")
    parser.add_argument("--scale", type=float, default=4.0)
    parser.add_argument("--blurry", action="store_true")
    parser.add_argument("--out", default=os.path.join(ROOT, "docs"))
    args = parser.parse_args(argv)
    binary = os.path.abspath(args.game)
    scale = int(args.scale) if args.scale == int(args.scale) else args.scale
    os.makedirs(args.out, exist_ok=True)
    atlas = Image.open(os.path.join(ROOT, "assets", "textures.png")).convert("RGBA")
    for attempt in range(6):
        game = Game(binary, scale, args.blurry)
        try:
            if not running_shot(game, atlas, os.path.join(args.out, "screenshot-running.png")):
                print(f"attempt {attempt + 1}: no hit seen, once more", file=sys.stderr)
                continue
            if not game_over_shot(game, atlas, os.path.join(args.out, "screenshot-game-over.png")):
                sys.exit("the game-over panel never showed")
            return 0
        finally:
            game.close()
    sys.exit("no hit in six runs")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
