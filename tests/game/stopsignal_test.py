#!/usr/bin/python3
"""The real game ended by Ctrl-C (SIGINT) and SIGTERM.

Usage: stopsignal_test.py <textures.png> <frostrun>

 - During start-up: a display server that accepts the connection and never
   answers (a Unix socket at /tmp/.X11-unix/X<n>, DISPLAY=:<n>) holds the
   game inside SDL's start of video. A stop signal sent once the game has
   connected must end it at once, killed by that signal.
 - During play (run it under xvfb-run): once the game shows its first frame,
   a stop signal ends the run as closing the window does, with status 0.
 - Under the report's message box (no atlas, standard error closed): SDL
   shows the box from a child process. Ctrl-C (SIGINT to the process group)
   ends the game and the box; SIGTERM to the box alone ends it (and the game
   then ends with status 1); SIGTERM, SIGINT or SIGKILL to the game alone (as
   a task manager sends it) ends the game, killed by it, and the box with it:
   no box process left, no box on the screen.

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

from Xlib import display

from xwindow import box_shown

ATLAS = os.path.abspath(sys.argv[1])
GAME = os.path.abspath(sys.argv[2])
GRASS = (67, 164, 46)
BOUND = 30  # seconds; a game that heeds the signal ends well within it
failures = []
X_SERVER = display.Display()  # held to the end (xwindow.box_shown)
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


def children_of(pid):
    found = []
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as stat:
                    fields = stat.read().rsplit(")", 1)[1].split()
                if int(fields[1]) == pid:
                    found.append(int(entry))
            except (OSError, IndexError, ValueError):
                pass
    return found


def running(pid):
    """True while pid is a process that has not ended (a zombie has)."""
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


def gone_within(pid, seconds):
    deadline = time.time() + seconds
    while running(pid) and time.time() < deadline:
        time.sleep(0.1)
    return not running(pid)


def test_message_box_stopped(target, stop, wanted_status):
    """The game without its atlas and without standard error shows its report in a box; then
    `stop` goes to `target` ("group", "box" or "game")."""
    name = f"{signal.Signals(stop).name} to the {target} under the message box"
    folder = tempfile.mkdtemp()  # no atlas in it

    def closed_standard_error():
        default_stops()
        os.close(2)

    env = dict(PLAY_ENV, ASAN_OPTIONS=PLAY_ENV.get("ASAN_OPTIONS", "") + ":log_path=" + os.path.join(folder, "asan"))
    game = subprocess.Popen([GAME, "--scale", "2"], cwd=folder, env=env, stdout=subprocess.DEVNULL,
                            preexec_fn=closed_standard_error, start_new_session=True)
    box = None
    try:
        deadline = time.time() + 300
        while box is None and time.time() < deadline and game.poll() is None:
            boxes = children_of(game.pid)
            if boxes and box_shown(X_SERVER, (192 * 2, 128 * 2)):
                box = boxes[0]
            else:
                time.sleep(0.1)
        check(box is not None, f"{name}: no message box (the game ended with {game.poll()})")
        if box is None:
            return
        if target == "group":
            os.killpg(game.pid, stop)
        elif target == "box":
            os.kill(box, stop)
        else:
            os.kill(game.pid, stop)
        status = exit_status(game, BOUND)
        check(status == wanted_status, f"{name}: the game's status {status}, not {wanted_status}"
              + (" (still running)" if status is None else ""))
        check(gone_within(box, BOUND), f"{name}: the message box's process {box} still runs")
        deadline = time.time() + BOUND
        while box_shown(X_SERVER, (192 * 2, 128 * 2)) and time.time() < deadline:
            time.sleep(0.1)
        check(not box_shown(X_SERVER, (192 * 2, 128 * 2)), f"{name}: the message box is still on the screen")
    finally:
        try:
            os.killpg(game.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        if game.poll() is None:
            game.wait()
        if box is not None and running(box):
            try:
                os.kill(box, signal.SIGKILL)
            except ProcessLookupError:
                pass


for stop in (signal.SIGINT, signal.SIGTERM):
    test_start_up_stopped(stop)
    test_play_stopped(stop)
    test_message_box_stopped("group", stop, -stop)
test_message_box_stopped("box", signal.SIGTERM, 1)
test_message_box_stopped("box", signal.SIGINT, 1)
for stop in (signal.SIGTERM, signal.SIGINT, signal.SIGKILL):
    test_message_box_stopped("game", stop, -stop)

if failures:
    print(f"{len(failures)} failed")
    sys.exit(1)
print("stop-signal checks passed")
