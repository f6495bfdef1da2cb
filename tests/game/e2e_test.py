#!/usr/bin/python3
"""The real game under an X server: start at scale 2, play with xdotool,
check screenshots taken with ImageMagick's import, close the window as a
window manager does.

Usage: e2e_test.py <textures.png> <game command...>
  e.g. e2e_test.py assets/textures.png build/release/game/frostrun
       e2e_test.py assets/textures.png wine build/windows/game/frostrun.exe

Run it under xvfb-run. Pixels are compared with the atlas itself: an opaque
texel of a sprite must show on screen exactly where the sprite is drawn.

Nothing here may hang on how slow the machine is or where the random world
puts its obstacles. Every wait has a deadline that only a hang would reach (a
sanitizer build on a busy machine may take half a minute to start). The game
runs with a frame-rate cap of 60, so that its world moves at most that fast
however slowly the pictures come: the first house needs some 7 s to scroll
into the grass box, the first sled some 9 s to reach Pelko. Whatever waits
for the game to react to a key or a click looks at picture after picture
until its deadline; a sled that ends the run before the pause is seen is met
with a retry.
"""
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from PIL import Image
from Xlib import X, XK, display, protocol
from Xlib.ext import xtest

from xwindow import window_name

SCALE = 2
FPS = 60
GRASS = (67, 164, 46)
ATLAS = os.path.abspath(sys.argv[1])
# The game's command line; paths are made absolute, since it runs in other folders.
GAME = [os.path.abspath(a) if os.path.exists(a) else a for a in sys.argv[2:]]
failures = []
# Under the sanitizers leaks are looked for, but not the few that the X and
# D-Bus libraries keep until the process ends (tests/lsan.supp; the checker
# takes the last suppressions= given). A leak report goes to standard error,
# which every run here checks, and makes the status 1.
SUPPRESSIONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lsan.supp")
ENV = dict(os.environ)
ENV["LSAN_OPTIONS"] = (ENV.get("LSAN_OPTIONS", "") + ":suppressions=" + os.path.normpath(SUPPRESSIONS)
                       + ":print_suppressions=0")


# An X server resets when its last client leaves, and cuts off a client that
# connects meanwhile: a game started or a window looked for just after a game
# ended would then fail now and then. This connection, held for the whole
# run, keeps the server from resetting.
KEEPER = display.Display()


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message, flush=True)


def run(*args, timeout=120):
    return subprocess.run(args, check=True, capture_output=True, text=True, timeout=timeout).stdout.strip()


def find_window(name, timeout=300, size=None, not_size=None):
    """The id of the first mapped top-level window called name (of client size `size`, or of
    any size but `not_size`), waiting up to timeout seconds."""
    x = display.Display()
    try:
        deadline = time.time() + timeout
        while True:
            for child in x.screen().root.query_tree().children:
                try:
                    geometry = child.get_geometry()
                    shape = (geometry.width, geometry.height)
                    if (window_name(x, child) == name and child.get_attributes().map_state == X.IsViewable
                            and (size is None or shape == size) and shape != not_size):
                        return str(child.id)
                except Exception:  # a window that went away meanwhile
                    pass
            if time.time() > deadline:
                raise TimeoutError(f"no window called {name!r}")
            time.sleep(0.1)
    finally:
        x.close()


def window_box(window):
    """The window's outer rectangle (x, y, width, height) on the screen, and the screen's size."""
    x = display.Display()
    try:
        target = x.create_resource_object("window", int(window))
        geometry = target.get_geometry()
        origin = target.translate_coords(x.screen().root, 0, 0)
        border = geometry.border_width
        screen = (x.screen().width_in_pixels, x.screen().height_in_pixels)
        return (-origin.x - border, -origin.y - border, geometry.width + 2 * border,
                geometry.height + 2 * border), screen
    finally:
        x.close()


def press_return(window):
    """Gives window the keyboard focus and presses Return, as a player would."""
    x = display.Display()
    x.set_input_focus(x.create_resource_object("window", int(window)), X.RevertToParent, X.CurrentTime)
    code = x.keysym_to_keycode(XK.string_to_keysym("Return"))
    xtest.fake_input(x, X.KeyPress, code)
    xtest.fake_input(x, X.KeyRelease, code)
    x.sync()
    x.close()


def close_window(window):
    """Sends WM_DELETE_WINDOW, as a window manager does for the close button."""
    x = display.Display()
    target = x.create_resource_object("window", int(window))
    protocols = x.intern_atom("WM_PROTOCOLS")
    delete = x.intern_atom("WM_DELETE_WINDOW")
    event = protocol.event.ClientMessage(window=target, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    target.send_event(event, event_mask=X.NoEventMask)
    # A round trip, not just a flush: the X server drops the requests of a
    # client that it finds hung up before it has read them, so a request
    # written just before the connection closes is lost now and then.
    x.sync()
    x.close()


def exit_status(process, seconds):
    """The process's exit status once it ends within seconds, else None."""
    try:
        return process.wait(timeout=seconds)
    except subprocess.TimeoutExpired:
        return None


def screenshot(window, path):
    run("import", "-window", window, path)
    return Image.open(path).convert("RGB")


def next_picture(window, folder, name, wanted, seconds=30):
    """The first of two pictures taken 0.3 s apart whose pixels satisfy wanted(first, second);
    None when no such pair comes before the deadline."""
    deadline = time.time() + seconds
    earlier = screenshot(window, os.path.join(folder, name + "1.png"))
    while time.time() < deadline:
        time.sleep(0.3)
        later = screenshot(window, os.path.join(folder, name + "2.png"))
        if wanted(list(earlier.getdata()), list(later.getdata())):
            return later
        earlier = later
    return None


def picture_showing(window, folder, name, wanted, seconds=30):
    """The first picture that satisfies wanted(picture), looking until the deadline; None if none does."""
    deadline = time.time() + seconds
    while True:
        shot = screenshot(window, os.path.join(folder, name + ".png"))
        if wanted(shot):
            return shot
        if time.time() > deadline:
            return None
        time.sleep(0.2)


def fraction(shot, box, predicate):
    """Share of the window pixels in the logical box (x0, y0, x1, y1) that satisfy predicate."""
    x0, y0, x1, y1 = (v * SCALE for v in box)
    pixels = [shot.getpixel((x, y)) for y in range(y0, y1) for x in range(x0, x1)]
    return sum(1 for p in pixels if predicate(p)) / len(pixels)


def sprite_matches(shot, atlas, cells, top_left, size):
    """Share of the sprite's opaque texels (16-grid cells) seen unchanged on screen."""
    cell = atlas.width // 16
    left, top = cells
    seen = matched = 0
    for sy in range(top_left[1] * SCALE, (top_left[1] + size[1]) * SCALE):
        for sx in range(top_left[0] * SCALE, (top_left[0] + size[0]) * SCALE):
            u = (sx + 0.5) / SCALE - top_left[0]
            v = (sy + 0.5) / SCALE - top_left[1]
            texel = atlas.getpixel((int(left * cell + u * cell / 16), int(top * cell + v * cell / 16)))
            if texel[3] != 255:
                continue
            seen += 1
            matched += shot.getpixel((sx, sy)) == texel[:3]
    return matched / seen if seen else 0.0


def hit_counter_shows(shot, atlas):
    # The big x glyph: cells (0, 15), drawn at (0, 2) to (16, 18).
    return sprite_matches(shot, atlas, (0, 15), (0, 2), (16, 16)) > 0.99


def panel_shows(shot, atlas):
    # The retry button: cells (5, 7), drawn at (104, 96) to (168, 112).
    return sprite_matches(shot, atlas, (5, 7), (104, 96), (64, 16)) > 0.95


def retry(window, folder, atlas, seconds=60):
    """Clicks the panel's retry button until the hit counter is back; the picture showing it, or None.
    The buttons act from the 192nd frame after the crash, 19 frames or more after the panel shows
    (more while paused), and a click before that is ignored: so it is clicked again after a while."""
    run("xdotool", "mousemove", "--window", window, str(136 * SCALE), str(104 * SCALE))
    deadline = time.time() + seconds
    while time.time() < deadline:
        run("xdotool", "click", "1")
        back = picture_showing(window, folder, "retried", lambda p: hit_counter_shows(p, atlas), seconds=3)
        if back is not None:
            return back
    return None


def failed_start(atlas_bytes):
    """Runs the game in a folder whose textures.png holds atlas_bytes (None: no file)."""
    with tempfile.TemporaryDirectory() as folder:
        if atlas_bytes is not None:
            with open(os.path.join(folder, "textures.png"), "wb") as f:
                f.write(atlas_bytes)
        return subprocess.run(GAME + ["--scale", "2"], cwd=folder, env=ENV, capture_output=True, text=True,
                              timeout=300)


def test_bad_atlas():
    missing = failed_start(None)
    check(missing.returncode == 1, f"a run without textures.png exits {missing.returncode}, not 1")
    check("LeakSanitizer" not in missing.stderr, f"a run without textures.png leaks: {missing.stderr[-2000:]}")
    report = re.compile(r"^\w+@[\w/]+\.\w+\(\d+\): (.*)\n----------------\n", re.M)
    found = report.search(missing.stderr)
    check(found is not None and found.group(1) == "Couldn't open textures.png",
          f"missing atlas report: {missing.stderr[:300]!r}")
    corrupt = failed_start(b"\x89PNG\r\n\x1a\n this is no image")
    check(corrupt.returncode == 1, f"a corrupt textures.png exits {corrupt.returncode}, not 1")
    check(report.search(corrupt.stderr) is not None, f"corrupt atlas report: {corrupt.stderr[:300]!r}")
    check("LeakSanitizer" not in corrupt.stderr, f"a run with a corrupt textures.png leaks: {corrupt.stderr[-2000:]}")


def test_report_without_console():
    """Without standard error (a program started with no console) the report shows in a message box."""
    with tempfile.TemporaryDirectory() as folder:
        # Its own session, so that a box left open (SDL shows it from a child process) goes with it.
        # With no standard error the sanitizers' reports go to files (asan.<pid>), looked for at the end.
        env = dict(ENV, ASAN_OPTIONS=ENV.get("ASAN_OPTIONS", "") + ":log_path=" + os.path.join(folder, "asan"))
        game = subprocess.Popen(GAME + ["--scale", "2"], cwd=folder, env=env, stdout=subprocess.DEVNULL,
                                preexec_fn=lambda: os.close(2), start_new_session=True)
        try:
            # The game's own window may still be there for a moment (under load, at any
            # size while it is made): answer whatever window shows, and look again until
            # the game ends; after an answer a loaded machine may take seconds to end
            # it, with no window left to answer. The picture kept is of the window
            # answered last, whose answer ended the game.
            # The box must lie wholly on the 1024 x 768 screen, or the start of its
            # lines (the error's name and message) is out of sight.
            status = shot = placed = None
            deadline = time.time() + 300
            while status is None and time.time() < deadline:
                try:
                    box = find_window("Frostrun", timeout=1, not_size=(192 * 2, 128 * 2))
                except TimeoutError:
                    box = None
                if box is not None:
                    check(shot is not None or game.poll() is None, "the game ends before its message box is answered")
                    try:
                        where = window_box(box)
                        picture = screenshot(box, os.path.join(folder, "box.png"))
                        press_return(box)
                    except Exception:  # that window went away meanwhile
                        continue
                    shot, placed = picture, where
                status = exit_status(game, 3)
            check(status == 1, f"after the message box the game exits {status}, not 1")
            check(shot is not None and len(shot.getcolors(1 << 24)) > 2, "the message box shows no text")
            if placed is not None:
                (left, top, width, height), screen = placed
                check(screen == (1024, 768), f"the screen is {screen}, not 1024 x 768")
                check(left >= 0 and top >= 0 and left + width <= screen[0] and top + height <= screen[1],
                      f"the message box ({width} x {height} at {left}, {top}) leaves the screen {screen}")
            logs = [name for name in os.listdir(folder) if name.startswith("asan.")]
            for name in logs:
                with open(os.path.join(folder, name)) as log:
                    check(False, f"the run with a message box reports: {log.read()[-2000:]}")
        finally:
            try:
                os.killpg(game.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            game.wait()


def start_game(folder):
    """The game at SCALE and FPS in folder, which gets the atlas; its standard error goes to stderr.txt."""
    shutil.copy(ATLAS, os.path.join(folder, "textures.png"))
    errors = open(os.path.join(folder, "stderr.txt"), "w+")
    game = subprocess.Popen(GAME + ["--scale", str(SCALE), "--speed", str(FPS)], cwd=folder, env=ENV, stderr=errors)
    return game, errors


def end_game(game, errors, folder):
    """Kills a game left running, checks that its standard error stayed empty, and keeps the
    screenshots of a failed run."""
    if game.poll() is None:
        game.kill()
        game.wait()
    errors.seek(0)
    text = errors.read()
    errors.close()
    check(text == "", f"standard error is not empty: {text[:500]!r}")
    if failures:
        print("screenshots kept in", folder)
    else:
        shutil.rmtree(folder)


def test_close_while_starting():
    """One close request, sent as soon as the window shows (start-up may still be under way), ends the game."""
    folder = tempfile.mkdtemp()
    game, errors = start_game(folder)
    try:
        window = find_window("Frostrun", size=(192 * SCALE, 128 * SCALE))
        close_window(window)
        status = exit_status(game, 300)
        check(status == 0, f"one close request while starting: the game exits {status}, not 0")
    finally:
        end_game(game, errors, folder)


def test_play():
    atlas = Image.open(ATLAS).convert("RGBA")
    folder = tempfile.mkdtemp()
    game, errors = start_game(folder)
    try:
        window = find_window("Frostrun", size=(192 * SCALE, 128 * SCALE))
        # The first picture that shows the game (the window is black before).
        shot = picture_showing(window, folder, "start", lambda p: p.getextrema() != ((0, 0), (0, 0), (0, 0)),
                               seconds=300)
        check(shot is not None, "the game never shows a picture")
        if shot is None:
            return
        check(shot.size == (192 * SCALE, 128 * SCALE), f"window content {shot.size}")
        # The upper left stays grass until the first house scrolls there.
        grass = fraction(shot, (20, 22, 60, 56), lambda p: p == GRASS)
        check(grass > 0.97, f"grass above the houses' line: {grass:.3f}")
        road = fraction(shot, (60, 66, 190, 128), lambda p: p != GRASS)
        check(road > 0.97, f"road below it: {road:.3f}")
        check(hit_counter_shows(shot, atlas), "hit counter's x glyph at (0, 2)-(16, 18)")

        # Steer, aim and throw (a charge of 55 frames throws: held for about 90).
        run("xdotool", "windowfocus", "--sync", window)
        run("xdotool", "mousemove", "--window", window, str(150 * SCALE), str(40 * SCALE))
        for key in ("w", "a", "s", "d"):
            run("xdotool", "keydown", key)
            time.sleep(0.15)
            run("xdotool", "keyup", key)
        run("xdotool", "mousedown", "1")
        time.sleep(1.5)
        run("xdotool", "mouseup", "1")
        time.sleep(0.2)
        check(game.poll() is None, "the game runs on after the input")

        # Pause: nothing moves between two pictures, while the hit counter shows that the
        # run goes on; a running game scrolls between two pictures 0.3 s apart. A finished
        # run stands still too: when a sled ended the run before the Escape was seen, the
        # pause holds through a retry (which does not clear it), and the retried run must
        # stand still.
        run("xdotool", "key", "Escape")
        still = next_picture(window, folder, "paused", lambda a, b: a == b)
        if still is not None and not hit_counter_shows(still, atlas):
            panel = picture_showing(window, folder, "ended", lambda p: panel_shows(p, atlas))
            check(panel is not None, "standing still without the hit counter, yet no game-over panel")
            check(retry(window, folder, atlas) is not None, "retry brings the hit counter back")
            still = next_picture(window, folder, "paused", lambda a, b: a == b)
        check(still is not None, "a paused game shows the same picture")
        check(still is None or hit_counter_shows(still, atlas), "paused while running, not on the game-over panel")
        # Resume: the pictures change again.
        run("xdotool", "key", "Escape")
        moving = next_picture(window, folder, "resumed", lambda a, b: a != b)
        check(moving is not None, "the game moves again after the second Escape")

        # Standing still, an obstacle comes at Pelko's height (two in three do): wait for the panel.
        panel = picture_showing(window, folder, "waiting", lambda p: panel_shows(p, atlas), seconds=300)
        check(panel is not None, "the game-over panel with its retry button appears")
        if panel is not None:
            check(not hit_counter_shows(panel, atlas), "no hit counter on the game-over panel")
            check(retry(window, folder, atlas) is not None, "retry brings the hit counter back")

        # One request closes it, as the close button does.
        close_window(window)
        status = exit_status(game, 300)
        check(status == 0, f"one close request: the game exits {status}, not 0")
    finally:
        end_game(game, errors, folder)


test_bad_atlas()
test_report_without_console()
test_close_while_starting()
test_play()
print("failures:", len(failures))
sys.exit(1 if failures else 0)
