#!/usr/bin/python3
"""The atlas generator, tools/atlas.py: its output depends on its sources only,
the committed pictures are what the sources give, and it refuses pictures
that do not fit their rectangles or that reach into another sprite's cell."""

import filecmp
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TOOL = os.path.join(ROOT, "tools", "atlas.py")
OUTPUTS = ["textures.png", "atlas-sheet.png", "mockup-running.png", "mockup-game-over.png"]


def run_tool(*args):
    return subprocess.run([sys.executable, TOOL, *args], capture_output=True, text=True)


class Generator(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="atlas-test-")

    def tearDown(self):
        shutil.rmtree(self.work)

    def build(self, name, *args):
        out = os.path.join(self.work, name)
        result = run_tool("--out", out, *args)
        return out, result

    def test_two_runs_give_the_same_bytes(self):
        first, r1 = self.build("first")
        second, r2 = self.build("second")
        self.assertEqual((r1.returncode, r2.returncode), (0, 0), r1.stderr + r2.stderr)
        for name in OUTPUTS:
            self.assertTrue(filecmp.cmp(os.path.join(first, name), os.path.join(second, name),
                                        shallow=False), name)

    def test_committed_pictures_are_what_the_sources_give(self):
        out, result = self.build("fresh")
        self.assertEqual(result.returncode, 0, result.stderr)
        # The contact sheet's labels are typeset by the local FreeType, so
        # only the pictures made of the sprites alone are compared.
        committed = {"textures.png": os.path.join(ROOT, "assets", "textures.png"),
                     "mockup-running.png": os.path.join(ROOT, "docs", "mockup-running.png"),
                     "mockup-game-over.png": os.path.join(ROOT, "docs", "mockup-game-over.png")}
        for name, path in committed.items():
            self.assertTrue(filecmp.cmp(os.path.join(out, name), path, shallow=False),
                            f"{path} is out of date: run tools/atlas.py and commit the result")


class Refusals(unittest.TestCase):
    """Each case spoils one source file of a copy of assets/ and expects the
    tool to stop with a message naming the fault, writing nothing."""

    def edit_row(sprite, row, change):
        def edit(path):
            with open(path) as f:
                lines = f.read().split("\n")
            picture = [i for i, line in enumerate(lines) if line and not line.startswith("#")]
            lines[picture[row]] = change(lines[picture[row]])
            with open(path, "w") as f:
                f.write("\n".join(lines))
        return os.path.join("sprites", sprite + ".txt"), edit

    def add_row(sprite):
        def edit(path):
            with open(path) as f:
                text = f.read().rstrip("\n")
            width = len(text.split("\n")[-1])
            with open(path, "w") as f:
                f.write(text + "\n" + "." * width + "\n")
        return os.path.join("sprites", sprite + ".txt"), edit

    CASES = [
        ("a row one pixel too long", edit_row("present", 3, lambda r: r + "k"),
         "never spill out"),
        ("a row one pixel short", edit_row("road", 10, lambda r: r[:-1]), "never spill out"),
        ("one row too many", add_row("big_7"), "never spill out"),
        ("a letter the palette lacks", edit_row("obstacle1", 2, lambda r: "?" + r[1:]),
         "is not in the palette"),
        ("the caption reaching into the small x's frame",
         edit_row("caption_game_over", 0, lambda r: r[:-8] + "k" + r[-7:]),
         "paints inside the cell of 'small_x'"),
        ("the caption under the small x itself",
         edit_row("caption_game_over", 3, lambda r: r[:-4] + "w" + r[-3:]),
         "paints over"),
        ("a missing picture", (os.path.join("sprites", "aim4.txt"), os.remove),
         "missing picture"),
    ]

    def test_spoilt_sources_are_refused(self):
        for title, (relative, spoil), message in self.CASES:
            with self.subTest(title), tempfile.TemporaryDirectory() as work:
                assets = os.path.join(work, "assets")
                shutil.copytree(os.path.join(ROOT, "assets"), assets)
                spoil(os.path.join(assets, relative))
                out = os.path.join(work, "out")
                result = run_tool("--assets", assets, "--out", out)
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn(message, result.stderr)
                self.assertFalse(os.path.exists(os.path.join(out, "textures.png")))

    def test_the_unspoilt_copy_is_accepted(self):
        with tempfile.TemporaryDirectory() as work:
            assets = os.path.join(work, "assets")
            shutil.copytree(os.path.join(ROOT, "assets"), assets)
            result = run_tool("--assets", assets, "--out", os.path.join(work, "out"))
            self.assertEqual(result.returncode, 0, result.stderr)


if __name__ == "__main__":
    unittest.main()
