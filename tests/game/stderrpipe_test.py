#!/usr/bin/python3
"""The real game's report on a standard error that is a non-blocking pipe.

Usage: stderrpipe_test.py <frostrun>   (run it under xvfb-run)

A parent may hand the game a pipe with O_NONBLOCK set. Here the pipe holds
4096 bytes and is filled to leave 300 free, so the report (1.4 KB for a bad
option, 21 KB for a 20,000-character one) fills it at once:
 - a reader that starts a second late gets the whole report, the same bytes
   as through an ordinary pipe; the game ends with status 1 and shows no box
   (a box would hold the game until it is closed);
 - a reader that takes 100 bytes a second gets the whole report and no box,
   though in the first 35 s it frees no page of a full 8 KiB pipe (Linux
   gives a pipe's room back a page at a time, and the game waits for room
   30 s): it reads the rest at once after that, which keeps the test short;
 - a reader that never comes gets nothing of it (a write of up to 4096 bytes
   to a pipe is all or nothing), and after 30 s with no room the game shows
   the report in its message box.
A report cut short shows whole in the box: the 21 KB report on a pipe of
4096 bytes whose reader takes a page and goes, and in a file that reaches
its size limit (4096 bytes) on the way.
"""
import fcntl
import os
import re
import resource
import select
import signal
import subprocess
import sys
import tempfile
import time

from Xlib import display

from xwindow import box_shown

GAME = os.path.abspath(sys.argv[1])
BOUND = 60  # seconds; only a game that hangs (or waits for a box to be closed) reaches it
PATIENCE = 30  # how long the game waits for room before it gives up on the pipe
F_SETPIPE_SZ = 1031
F_GETPIPE_SZ = 1032
ROOM = 300
failures = []
X_SERVER = display.Display()  # held to the end (xwindow.box_shown)


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message, flush=True)


def without_addresses(report):
    """The report with the stack trace's addresses blanked: they change from run to run."""
    return re.sub(rb"0x[0-9a-f]+", b"0x", report)


def start(args, stderr, preexec_fn=None):
    # The game's folder holds no atlas; the option errors come before it is looked for.
    return subprocess.Popen([GAME] + args, cwd=tempfile.mkdtemp(), stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=stderr, preexec_fn=preexec_fn)


def exit_status(process, seconds):
    try:
        return process.wait(timeout=seconds)
    except subprocess.TimeoutExpired:
        return None


def stop(process):
    if process.poll() is None:
        process.kill()
        process.wait()


def reference_report(args):
    game = start(args, subprocess.PIPE)
    try:
        _, report = game.communicate(timeout=BOUND)
    finally:
        stop(game)
    check(game.returncode == 1, f"{args[0][:20]}: status {game.returncode} through an ordinary pipe")
    return without_addresses(report)


def nearly_full_pipe(size=4096, room=ROOM):
    """A non-blocking pipe of size bytes with room free, and the filler in it."""
    reader, writer = os.pipe()
    fcntl.fcntl(writer, F_SETPIPE_SZ, size)
    size = fcntl.fcntl(writer, F_GETPIPE_SZ)
    fcntl.fcntl(writer, fcntl.F_SETFL, fcntl.fcntl(writer, fcntl.F_GETFL) | os.O_NONBLOCK)
    filler = b"f" * (size - room)
    check(os.write(writer, filler) == len(filler), "the filler did not fit the pipe")
    return reader, writer, filler


def read_until_end(reader, seconds):
    """Everything from reader until every writer has closed it, or until seconds have passed."""
    received = b""
    deadline = time.time() + seconds
    while time.time() < deadline:
        ready, _, _ = select.select([reader], [], [], 0.5)
        if ready:
            chunk = os.read(reader, 65536)
            if not chunk:
                break
            received += chunk
    return received


def test_late_reader(name, args):
    wanted = reference_report(args)
    reader, writer, filler = nearly_full_pipe()
    game = start(args, writer)
    os.close(writer)
    try:
        time.sleep(1)  # the reader comes a second late
        if box_shown(X_SERVER):
            check(False, f"{name}: a message box instead of waiting for the reader")
            return
        received = read_until_end(reader, BOUND)
        status = exit_status(game, BOUND)
        check(status == 1, f"{name}: status {status}, not 1" + (" (still running)" if status is None else ""))
        check(received.startswith(filler), f"{name}: the filler did not come first")
        report = without_addresses(received[len(filler):])
        check(report == wanted, f"{name}: {len(report)} of the report's {len(wanted)} bytes came"
              + ("" if wanted.startswith(report) else ", not as through an ordinary pipe"))
    finally:
        stop(game)
        os.close(reader)


def test_reader_never_comes():
    name = "a reader that never comes"
    args = ["--bogus"]
    reader, writer, filler = nearly_full_pipe()
    game = start(args, writer)
    os.close(writer)
    try:
        started = time.time()
        shown = False
        while not shown and time.time() < started + PATIENCE + BOUND and game.poll() is None:
            shown = box_shown(X_SERVER)
            time.sleep(0.2)
        waited = time.time() - started
        check(shown, f"{name}: no message box (the game ended with {game.poll()})")
        check(waited > PATIENCE - 5, f"{name}: the box came after {waited:.0f} s, without waiting for room")
        game.send_signal(signal.SIGTERM)  # closes the box: the game ends by the signal
        status = exit_status(game, BOUND)
        check(status == -signal.SIGTERM, f"{name}: status {status} after SIGTERM under the box")
        received = read_until_end(reader, BOUND)
        # A write of up to 4096 bytes is all or nothing: this one found no room.
        check(received == filler, f"{name}: the pipe got {len(received) - len(filler)} bytes of the report")
    finally:
        stop(game)
        os.close(reader)


def test_slow_reader():
    name = "a reader of 100 bytes a second"
    args = ["--" + "x" * 20000]
    wanted = reference_report(args)
    reader, writer, filler = nearly_full_pipe(8192, 0)
    game = start(args, writer)
    os.close(writer)
    try:
        received = b""
        started = time.time()
        while time.time() < started + PATIENCE + 5 and game.poll() is None:
            time.sleep(1)
            received += os.read(reader, 100)
            if box_shown(X_SERVER):
                check(False, f"{name}: a message box after {time.time() - started:.0f} s, "
                      f"{len(received)} bytes taken")
                return
        received += read_until_end(reader, BOUND)
        status = exit_status(game, BOUND)
        check(status == 1, f"{name}: status {status}, not 1" + (" (still running)" if status is None else ""))
        report = without_addresses(received[len(filler):])
        check(received.startswith(filler) and report == wanted,
              f"{name}: {len(report)} of the report's {len(wanted)} bytes came")
    finally:
        stop(game)
        os.close(reader)


def box_then_sigterm(name, game):
    """Waits for the game's message box, then closes it with SIGTERM, which ends the game."""
    started = time.time()
    shown = False
    while not shown and time.time() < started + BOUND and game.poll() is None:
        shown = box_shown(X_SERVER)
        time.sleep(0.2)
    check(shown, f"{name}: no message box (the game ended with {game.poll()})")
    game.send_signal(signal.SIGTERM)
    status = exit_status(game, BOUND)
    check(status == -signal.SIGTERM, f"{name}: status {status} after SIGTERM under the box")


def test_reader_goes_after_a_page():
    name = "a reader that takes a page and goes"
    args = ["--" + "x" * 20000]
    wanted = reference_report(args)
    reader, writer = os.pipe()
    fcntl.fcntl(writer, F_SETPIPE_SZ, 4096)
    game = start(args, writer)
    os.close(writer)
    try:
        taken = b""
        while len(taken) < 4096:
            chunk = os.read(reader, 4096 - len(taken))
            if not chunk:
                break
            taken += chunk
        os.close(reader)
        check(without_addresses(taken) == wanted[:len(without_addresses(taken))] and len(taken) == 4096,
              f"{name}: took {len(taken)} bytes, not the report's first 4096")
        box_then_sigterm(name, game)
    finally:
        stop(game)


def test_file_size_limit():
    name = "a file that reaches its size limit"
    args = ["--" + "x" * 20000]
    wanted = reference_report(args)
    with tempfile.TemporaryFile() as errors:
        limit = lambda: resource.setrlimit(resource.RLIMIT_FSIZE, (4096, 4096))
        game = start(args, errors, preexec_fn=limit)
        try:
            box_then_sigterm(name, game)
        finally:
            stop(game)
        errors.seek(0)
        written = without_addresses(errors.read())
        check(len(written) < len(wanted) and wanted.startswith(written),
              f"{name}: the file holds {len(written)} bytes, not the start of the report's {len(wanted)}")


test_late_reader("a bad option", ["--bogus"])
test_late_reader("a 20,000-character option", ["--" + "x" * 20000])
test_slow_reader()
test_reader_never_comes()
test_reader_goes_after_a_page()
test_file_size_limit()

if failures:
    print(f"{len(failures)} failed")
    sys.exit(1)
print("non-blocking standard error checks passed")
