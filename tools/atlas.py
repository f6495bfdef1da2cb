#!/usr/bin/python3
"""Builds the sprite atlas textures.png from the text grids in assets/sprites.

Every picture of the game is a text grid of palette letters
(assets/sprites/<name>.txt, letters from assets/palette.txt). This tool paints
each grid into its rectangle of the 256 x 256 atlas, refuses grids that do not
fit their rectangle or that would cover another sprite's picture, gives every
transparent pixel the colour of the nearest painted pixel of its own sprite
(for smooth scaling), and writes:

  assets/textures.png          the atlas the game loads
  docs/atlas-sheet.png         the atlas enlarged, each sprite named beside it
  docs/mockup-running.png      a game screen composed from the sprites
  docs/mockup-game-over.png    the same street with the game-over panel

With --out DIR all four files go into DIR instead, and with --assets DIR the
palette and the grids are read from DIR (the tool's tests use both). The output depends on nothing but the sources: running the
tool twice gives the same bytes.

Sections (grep for "# [SECTION]"):
  SPRITE TABLE    where each sprite lives in the atlas and how it is anchored
  SOURCES         reading the palette and the grids
  ATLAS           painting, the spill and overlap checks, and the colour padding
  SCREENS         composing screens as the game draws them
  CONTACT SHEET   the enlarged, labelled atlas
  MAIN
"""

import argparse
import math
import os
import sys

from PIL import Image, ImageDraw, ImageFont

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ATLAS_SIZE = 256
SCREEN_W, SCREEN_H = 192, 128
SCREEN_SCALE = 4
GRASS = (67, 164, 46, 255)


# [SECTION] SPRITE TABLE
class Sprite:
    """One picture of the atlas.

    cells are (left, top, right, bottom) cell edges on the 16-grid (16 px a
    cell) or the 32-grid (8 px a cell). The game shows a 32-grid rectangle
    one pixel inside each edge, so its grid is that inner part and the
    one-pixel frame around it stays transparent. offset is the anchor offset
    the game draws the sprite with (its top-left corner from the anchor).
    """

    def __init__(self, name, grid, cells, offset):
        self.name = name
        self.grid = grid
        left, top, right, bottom = cells
        unit = ATLAS_SIZE // grid
        # The reserved area: the whole cell rectangle, frame included.
        self.cell_box = (left * unit, top * unit, right * unit, bottom * unit)
        inset = 1 if grid == 32 else 0
        x0, y0, x1, y1 = self.cell_box
        # The shown area: what the game samples, and what the grid covers.
        self.box = (x0 + inset, y0 + inset, x1 - inset, y1 - inset)
        self.offset = offset

    @property
    def size(self):
        x0, y0, x1, y1 = self.box
        return (x1 - x0, y1 - y0)


def _sprite_table():
    s = [Sprite("road", 16, (7, 0, 9, 4), (0, 64))]
    s += [
        Sprite("target_lower_inactive", 16, (14, 3, 15, 6), (-8, -32)),
        Sprite("target_lower_active", 16, (14, 0, 16, 3), (-8, -32)),
        Sprite("target_upper_inactive", 16, (14, 6, 15, 7), (-8, -8)),
        Sprite("target_upper_active", 16, (15, 6, 16, 7), (-8, -8)),
    ]
    s += [Sprite(f"house{k}", 16, (9, 4 * k, 14, 4 * k + 4), (0, 0)) for k in range(4)]
    s += [
        Sprite("obstacle0", 16, (5, 1, 7, 2), (-24, -8)),
        Sprite("obstacle1", 16, (6, 2, 7, 3), (-8, -8)),
        Sprite("pelko_head", 16, (0, 0, 2, 2), (0, 0)),
        Sprite("pelko_arms", 16, (2, 0, 5, 2), (0, 0)),
    ]
    s += [Sprite(f"pelko_legs{i}", 16, (i, 2, i + 1, 3), (16, 31)) for i in range(6)]
    s += [
        Sprite("pelko_crashed_legs", 16, (5, 3, 7, 4), (16, 31)),
        Sprite("pelko_crashed_arms", 16, (1, 4, 4, 5), (0, 16)),
        Sprite("caption_game_over", 16, (1, 5, 8, 6), (-56, -32)),
        Sprite("caption_score", 16, (1, 6, 5, 7), (-64, -8)),
        Sprite("button_share", 16, (1, 7, 5, 8), (0, 0)),
        Sprite("button_retry", 16, (5, 7, 9, 8), (0, 0)),
        Sprite("present", 16, (5, 0, 6, 1), (-8, -16)),
    ]
    s += [Sprite(f"aim{i}", 16, (i, 3, i + 1, 4), (-8, -8)) for i in range(5)]
    s += [Sprite("big_x", 16, (0, 15, 1, 16), (-2, -16))]
    s += [Sprite(f"big_{n}", 16, (0, n + 5, 1, n + 6), (-2, -16)) for n in range(10)]
    s += [Sprite("small_x", 32, (15, 10, 16, 11), (0, -6))]
    s += [Sprite(f"small_{n}", 32, (n + 8, 8, n + 9, 10), (0, -10)) for n in range(10)]
    return s


SPRITES = _sprite_table()
BY_NAME = {s.name: s for s in SPRITES}

# The one place where two sprites share atlas pixels: the small x glyph's cell
# is the top-right corner of the game-over caption, which leaves it empty.
SHARED = {("caption_game_over", "small_x")}


class AtlasError(Exception):
    pass


# [SECTION] SOURCES
def read_palette(path):
    """Palette lines: a letter, then #RRGGBB or #RRGGBBAA, then a name."""
    palette = {}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            fields = line.split()
            if not fields or line.lstrip().startswith("#"):
                continue
            if len(fields) < 2 or len(fields[0]) != 1 or not fields[1].startswith("#"):
                raise AtlasError(f"{path}:{number}: expected 'letter #RRGGBB[AA] name'")
            letter, code = fields[0], fields[1][1:]
            if len(code) not in (6, 8):
                raise AtlasError(f"{path}:{number}: colour must be #RRGGBB or #RRGGBBAA")
            rgba = tuple(int(code[i:i + 2], 16) for i in range(0, len(code), 2))
            if len(rgba) == 3:
                rgba += (255,)
            if letter in palette:
                raise AtlasError(f"{path}:{number}: letter '{letter}' defined twice")
            palette[letter] = rgba
    if palette.get(".", (0, 0, 0, 0))[3] != 0:
        raise AtlasError(f"{path}: '.' must be transparent")
    palette["."] = (0, 0, 0, 0)
    return palette


def read_grid(path, sprite, palette):
    """A grid file: '#' comment lines, then one line per pixel row."""
    if not os.path.exists(path):
        raise AtlasError(f"{path}: missing picture for sprite '{sprite.name}'")
    with open(path, encoding="utf-8") as f:
        rows = [line.rstrip("\n") for line in f if not line.startswith("#")]
    while rows and rows[-1] == "":
        rows.pop()
    width, height = sprite.size
    if len(rows) != height or any(len(r) != width for r in rows):
        found = f"{max((len(r) for r in rows), default=0)} x {len(rows)}"
        raise AtlasError(
            f"{path}: the picture is {found} but its rectangle is {width} x {height}; "
            "a picture must fill its rectangle exactly and never spill out of it")
    for y, row in enumerate(rows):
        for x, letter in enumerate(row):
            if letter not in palette:
                raise AtlasError(f"{path}: letter '{letter}' in row {y + 1}, column {x + 1} "
                                 "is not in the palette")
    return rows


# [SECTION] ATLAS
def paint_atlas(palette, sprite_dir):
    atlas = Image.new("RGBA", (ATLAS_SIZE, ATLAS_SIZE), (0, 0, 0, 0))
    pixels = atlas.load()
    owner = {}
    for sprite in SPRITES:
        rows = read_grid(os.path.join(sprite_dir, sprite.name + ".txt"), sprite, palette)
        x0, y0, _, _ = sprite.box
        for y, row in enumerate(rows):
            for x, letter in enumerate(row):
                rgba = palette[letter]
                if rgba[3] == 0:
                    continue
                at = (x0 + x, y0 + y)
                if at in owner:
                    raise AtlasError(f"'{sprite.name}' paints over '{owner[at]}' at {at}")
                owner[at] = sprite.name
                pixels[at] = rgba
    # A picture may not reach into another sprite's cell, frame included; only
    # the small x may sit inside the caption (whose picture leaves that cell
    # empty, frame and all).
    for sprite in SPRITES:
        x0, y0, x1, y1 = sprite.cell_box
        for y in range(y0, y1):
            for x in range(x0, x1):
                other = owner.get((x, y))
                if other in (None, sprite.name) or (sprite.name, other) in SHARED:
                    continue
                raise AtlasError(f"'{other}' paints inside the cell of '{sprite.name}' "
                                 f"at {(x, y)}")
    pad_transparent(atlas, owner)
    return atlas


def cell_regions():
    """Which sprite's cell each atlas pixel lies in; the small x's cell, inside
    the caption's, counts as the small x's. Pixels of no cell are missing."""
    region = {}
    for sprite in sorted(SPRITES, key=lambda s: -(s.cell_box[2] - s.cell_box[0]) *
                         (s.cell_box[3] - s.cell_box[1])):
        x0, y0, x1, y1 = sprite.cell_box
        for y in range(y0, y1):
            for x in range(x0, x1):
                region[(x, y)] = sprite.name
    return region


NEIGHBOURS = [(dx, dy) for dy in (-1, 0, 1) for dx in (-1, 0, 1) if (dx, dy) != (0, 0)]


def pad_transparent(atlas, owner):
    """Gives every transparent pixel the colour of its nearest painted pixel in
    the same cell (alpha stays 0), so that smooth sampling across a sprite's
    edge mixes in the sprite's own colour instead of black. Pixels outside
    every cell take the colour of the nearest painted pixel of any sprite.

    The search grows outward from the painted pixels one ring of neighbours at
    a time; each pixel reached keeps the painted pixel nearest to it among
    those its already reached neighbours know of (ties: the topmost, then the
    leftmost). For the pixels next to a painted one that is exact."""
    pixels = atlas.load()
    region = cell_regions()
    nearest = {at: at for at in owner}
    frontier = sorted(owner, key=lambda at: (at[1], at[0]))
    while frontier:
        reached = {}
        for (x, y) in frontier:
            for dx, dy in NEIGHBOURS:
                at = (x + dx, y + dy)
                if not (0 <= at[0] < ATLAS_SIZE and 0 <= at[1] < ATLAS_SIZE) or at in nearest:
                    continue
                source = nearest[(x, y)]
                home = region.get(at)
                if home is not None and region.get(source) != home:
                    continue
                best = reached.get(at)
                key = ((source[0] - at[0]) ** 2 + (source[1] - at[1]) ** 2, source[1], source[0])
                if best is None or key < best[0]:
                    reached[at] = (key, source)
        for at, (_, source) in reached.items():
            nearest[at] = source
            r, g, b, _ = pixels[source]
            pixels[at] = (r, g, b, 0)
        frontier = sorted(reached, key=lambda at: (at[1], at[0]))


def save_png(image, path):
    """Writes a PNG with nothing in it but the pixels: same input, same bytes."""
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    image.save(path, format="PNG", optimize=False, compress_level=9)


# [SECTION] SCREENS
class Screen:
    """The logical screen, drawn into as the game draws: a sprite placed at an
    anchor point lands at anchor + its offset, blended over what is there."""

    def __init__(self, atlas):
        self.atlas = atlas
        self.image = Image.new("RGBA", (SCREEN_W, SCREEN_H), GRASS)

    def place(self, name, ax, ay):
        sprite = BY_NAME[name]
        picture = self.atlas.crop(sprite.box)
        x = int(math.floor(ax + sprite.offset[0] + 0.5))
        y = int(math.floor(ay + sprite.offset[1] + 0.5))
        layer = Image.new("RGBA", self.image.size, (0, 0, 0, 0))
        layer.paste(picture, (x, y))
        self.image = Image.alpha_composite(self.image, layer)

    def text(self, font, text, ax, ay):
        """Each character at its pen, one advance apart ('x' and '+' draw x)."""
        prefix, advance = font
        for i, c in enumerate(text):
            if c in "x+":
                self.place(prefix + "x", ax + i * advance, ay)
            elif c.isdigit():
                self.place(prefix + c, ax + i * advance, ay)

    def score(self, font, number, ax, ay):
        self.text(font, "x" + str(number), ax, ay)

    def scaled(self):
        return self.image.resize((SCREEN_W * SCREEN_SCALE, SCREEN_H * SCREEN_SCALE),
                                 Image.NEAREST)


BIG = ("big_", 12)
SMALL = ("small_", 5)


def draw_street(screen, scroll, houses, obstacles):
    off = math.fmod(scroll, 32)
    for k in range(7):
        screen.place("road", -off + 32 * k, 0)
    for image, x, y in obstacles:
        screen.place(f"obstacle{image}", x, y)
    for kind, x, lower, upper in houses:
        screen.place(f"house{kind}", x, 0)
        y = -32 if kind == 3 else 0
        screen.place("target_lower_" + ("active" if lower else "inactive"), x + 24, y + 64)
        screen.place("target_upper_" + ("active" if upper else "inactive"), x + 56, y + 40)


def draw_pelko(screen, x, y, leg_frame=0, bob=0, crashed=False, bounce=0.0):
    if crashed:
        ox, oy = x - 24, y - 32 - bounce * 8
        screen.place("pelko_head", ox, oy)
        screen.place("pelko_crashed_arms", ox, oy)
        screen.place("pelko_crashed_legs", ox, oy)
    else:
        ox, oy = x - 24, y - 40 - bob
        screen.place("pelko_head", ox, oy)
        screen.place("present", ox + 19, oy + 8)
        screen.place("pelko_arms", ox, oy)
        screen.place(f"pelko_legs{leg_frame}", ox, oy)


def draw_gift(screen, start, goal, orig):
    cur = math.dist(start, goal)
    t = cur / orig * 2 - 1
    z = 1 - t * t
    screen.place("present", start[0], start[1] - z * orig * 0.2)


def mockup_running(atlas):
    screen = Screen(atlas)
    draw_street(screen, 21.0,
                houses=[(0, -14, True, False), (3, 68, False, True), (1, 150, False, True)],
                obstacles=[(1, 118, 98), (0, 176, 116)])
    screen.score(SMALL, 240, 112 - 10, 34 - 12 * 0.1)  # a hit beside the brick house's door
    draw_pelko(screen, 44, 106, leg_frame=2)
    hand = (44, 106 - 40)
    goal = (128, 42)
    orig = math.dist(hand, goal)
    draw_gift(screen, (hand[0] + (goal[0] - hand[0]) * 0.45,
                       hand[1] + (goal[1] - hand[1]) * 0.45), goal, orig)
    screen.place("aim3", 124, 40)
    screen.score(BIG, 7, 2, 18)
    return screen.scaled()


def mockup_game_over(atlas):
    screen = Screen(atlas)
    draw_street(screen, 5.0,
                houses=[(2, 10, False, False), (0, 92, True, True), (3, 174, True, False)],
                obstacles=[(0, 174, 89), (1, 60, 120)])
    draw_pelko(screen, 170, 90, crashed=True, bounce=0.02)
    screen.place("caption_game_over", 96, 72)
    screen.place("caption_score", 96, 72)
    screen.text(BIG, "1234", 96, 80)
    screen.place("button_share", 24, 96)
    screen.place("button_retry", 104, 96)
    return screen.scaled()


# [SECTION] CONTACT SHEET
SHEET_SCALE = 4
SHEET_MARGIN = 8


def _label_font():
    path = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf"
    if os.path.exists(path):
        return ImageFont.truetype(path, 10)
    return ImageFont.load_default()


def _short_name(sprite):
    if sprite.grid == 32 or sprite.name.startswith("big_"):
        return sprite.name.split("_")[1]
    return sprite.name.replace("pelko_", "").replace("target_", "t_")


def _covered(atlas, box):
    """How many opaque atlas pixels a label box (in sheet pixels) would hide."""
    k = SHEET_SCALE
    x0, y0, x1, y1 = ((v - SHEET_MARGIN) // k for v in box)
    alpha = atlas.getchannel("A").crop((x0, y0, x1 + 1, y1 + 1))
    return sum(1 for v in alpha.getdata() if v)


def contact_sheet(atlas):
    """The atlas on a checkerboard, each rectangle outlined and named in the
    corner of it that hides the least of its picture."""
    k = SHEET_SCALE
    side = ATLAS_SIZE * k
    sheet = Image.new("RGBA", (side + 2 * SHEET_MARGIN, side + 2 * SHEET_MARGIN),
                      (40, 40, 48, 255))
    board = Image.new("RGBA", (side, side))
    draw = ImageDraw.Draw(board)
    for y in range(0, side, 16):
        for x in range(0, side, 16):
            shade = 150 if (x // 16 + y // 16) % 2 else 175
            draw.rectangle((x, y, x + 15, y + 15), fill=(shade, shade, shade + 10, 255))
    board = Image.alpha_composite(board, atlas.resize((side, side), Image.NEAREST))
    sheet.paste(board, (SHEET_MARGIN, SHEET_MARGIN))
    draw = ImageDraw.Draw(sheet)
    font = _label_font()
    for sprite in SPRITES:
        x0, y0, x1, y1 = (SHEET_MARGIN + v * k for v in sprite.cell_box)
        colour = (255, 60, 200, 255) if sprite.grid == 32 else (255, 230, 0, 255)
        draw.rectangle((x0, y0, x1 - 1, y1 - 1), outline=colour)
        label = _short_name(sprite)
        w, h = (lambda b: (b[2] - b[0], b[3] - b[1]))(draw.textbbox((0, 0), label, font=font))
        corners = [(x0 + 2, y0 + 1), (x1 - w - 3, y0 + 1), (x0 + 2, y1 - h - 4),
                   (x1 - w - 3, y1 - h - 4)]
        tx, ty = min(corners, key=lambda c: _covered(atlas, (c[0], c[1], c[0] + w, c[1] + h + 2)))
        box = draw.textbbox((tx, ty), label, font=font)
        draw.rectangle((box[0] - 1, box[1] - 1, box[2] + 1, box[3] + 1), fill=(0, 0, 0, 200))
        draw.text((tx, ty), label, font=font, fill=colour)
    return sheet


# [SECTION] MAIN
def build(out_dir=None, assets_dir=None):
    assets_dir = assets_dir or os.path.join(ROOT, "assets")
    palette = read_palette(os.path.join(assets_dir, "palette.txt"))
    atlas = paint_atlas(palette, os.path.join(assets_dir, "sprites"))
    if out_dir is None:
        targets = {"atlas": os.path.join(ROOT, "assets", "textures.png"),
                   "sheet": os.path.join(ROOT, "docs", "atlas-sheet.png"),
                   "running": os.path.join(ROOT, "docs", "mockup-running.png"),
                   "over": os.path.join(ROOT, "docs", "mockup-game-over.png")}
    else:
        targets = {"atlas": os.path.join(out_dir, "textures.png"),
                   "sheet": os.path.join(out_dir, "atlas-sheet.png"),
                   "running": os.path.join(out_dir, "mockup-running.png"),
                   "over": os.path.join(out_dir, "mockup-game-over.png")}
    save_png(atlas, targets["atlas"])
    save_png(contact_sheet(atlas), targets["sheet"])
    save_png(mockup_running(atlas), targets["running"])
    save_png(mockup_game_over(atlas), targets["over"])
    return targets


def main(argv):
    parser = argparse.ArgumentParser(description="Builds textures.png from assets/sprites.")
    parser.add_argument("--out", help="write every output into this folder instead")
    parser.add_argument("--assets", help="read palette.txt and sprites/ from this folder "
                        "instead of assets/")
    args = parser.parse_args(argv)
    try:
        for path in build(args.out, args.assets).values():
            print(os.path.relpath(path))
    except AtlasError as error:
        print(f"atlas: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
