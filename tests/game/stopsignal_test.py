#!/usr/bin/python3
"""The real game ended by Ctrl-C (SIGINT) and SIGTERM.

Usage: stopsignal_test.py <textures.png> <frostrun>

 - During start-up: a display server that accepts the connection and never
   answers (a Unix socket at /tmp/.X11-unix/X<n>, DISPLAY=:<n>) holds the
   game inside SDL's start of video. A stop signal sent once the game has
   connected must end it at once, killed by that signal.
 - During play (run it under xvfb-run): once the game shows its first frame,
   a stop signal ends the run as closing the window does, with status 0.

The bounds only catch a game that does not end at all.
"""
import os
import signal
import socket
import subprocess
import sys
import tempfile
import time

from PIL import Image

ATLAS = os.path.abspath(sys.argv[1])
GAME = os.path.abspath(sys.argv[2])
GRASS = (67, 164, 46)
BOUND = 30  # seconds; a game that heeds the signal ends well within it
failures = []
# Under the sanitizers a normal end looks for leaks, but not the few that the
# X and D-Bus libraries keep until the process ends (tests/lsan.supp).
SUPPRESSIONS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lsan.supp"))
PLAY_ENV = dict(os.environ)
PLAY_ENV["LSAN_OPTIONS"] = PLAY_ENV.get("LSAN_OPTIONS", "") + ":suppressions=" + SUPPRESSIONS + ":print_suppressions=0"


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message, flush=True)


def exit_status(process, seconds):
    """The process's exit status once it ends within seconds, else None (and it is killed)."""
    try:
        return process.wait(timeout=seconds)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
        return None


def default_stops():
    """In the child before it starts the game: both signals at their default
    action. A parent that ignores one (a background job of a script does so
    with SIGINT) passes that on, and the game then keeps ignoring it."""
    for stop in (signal.SIGINT, signal.SIGTERM):
        signal.signal(stop, signal.SIG_DFL)


def game_folder():
    folder = tempfile.mkdtemp()
    os.symlink(ATLAS, os.path.join(folder, "textures.png"))
    return folder


class SilentXServer:
    """Listens at a free X display number, accepts and never answers. The
    lock file claims the number, as X servers (and xvfb-run -a) do."""

    def __enter__(self):
        os.makedirs("/tmp/.X11-unix", exist_ok=True)
        self.number = 900
        while True:
            self.lock = f"/tmp/.X{self.number}-lock"
            self.path = f"/tmp/.X11-unix/X{self.number}"
            try:
                os.close(os.open(self.lock, os.O_CREAT | os.O_EXCL | os.O_WRONLY))
                if not os.path.exists(self.path):
                    break
                os.unlink(self.lock)
            except FileExistsError:
                pass
            self.number += 1
        self.listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.listener.bind(self.path)
        self.listener.listen(8)
        self.accepted = []
        return self

    def wait_for_client(self, seconds):
        self.listener.settimeout(seconds)
        try:
            connection, _ = self.listener.accept()
        except socket.timeout:
            return False
        self.accepted.append(connection)
        return True

    def __exit__(self, *_):
        for connection in self.accepted:
            connection.close()
        self.listener.close()
        os.unlink(self.path)
        os.unlink(self.lock)


def test_start_up_stopped(stop):
    name = signal.Signals(stop).name
    with SilentXServer() as server:
        env = dict(os.environ, DISPLAY=f":{server.number}", SDL_VIDEODRIVER="x11")
        env.pop("WAYLAND_DISPLAY", None)
        env.pop("XAUTHORITY", None)
        game = subprocess.Popen([GAME], cwd=game_folder(), env=env, stderr=subprocess.DEVNULL,
                                preexec_fn=default_stops)
        try:
            connected = server.wait_for_client(BOUND)
            check(connected, f"{name} at start-up: the game never connected to the display")
            game.send_signal(stop)
            status = exit_status(game, BOUND)
            check(status == -stop, f"{name} at start-up: status {status}, not killed by {name}"
                  + (" (still running)" if status is None else ""))
        finally:
            if game.poll() is None:
                game.kill()
                game.wait()


def shows_the_game(folder):
    """True once the screen holds the grass of a drawn frame."""
    path = os.path.join(folder, "screen.png")
    subprocess.run(["import", "-window", "root", path], check=True, capture_output=True, timeout=30)
    return any(colour == GRASS for _, colour in Image.open(path).convert("RGB").getcolors(1 << 24))


def test_play_stopped(stop):
    name = signal.Signals(stop).name
    folder = game_folder()
    game = subprocess.Popen([GAME, "--scale", "2"], cwd=folder, env=PLAY_ENV, stderr=subprocess.DEVNULL,
                            preexec_fn=default_stops)
    try:
        deadline = time.time() + BOUND
        shown = False
        while not shown and time.time() < deadline and game.poll() is None:
            shown = shows_the_game(folder)
            time.sleep(0.1)
        check(shown, f"{name} in play: no frame of the game on the screen")
        check(game.poll() is None, f"{name} in play: the game ended by itself with {game.poll()}")
        game.send_signal(stop)
        status = exit_status(game, BOUND)
        check(status == 0, f"{name} in play: status {status}, not 0" + (" (still running)" if status is None else ""))
    finally:
        if game.poll() is None:
            game.kill()
            game.wait()


for stop in (signal.SIGINT, signal.SIGTERM):
    test_start_up_stopped(stop)
    test_play_stopped(stop)

if failures:
    print(f"{len(failures)} failed")
    sys.exit(1)
print("stop-signal checks passed")
