"""Runs the real frostrun binary and reads /proc/<pid>/maps while it runs:
the game asks for SDL2_image alone, so neither SDL2_mixer nor SDL2_ttf may be
mapped, nor any library that only they need (what the other mapped libraries
need too is allowed).

Usage: libraries_test.py <frostrun>  (run on SDL's offscreen driver; the
atlas lies beside the binary)."""
import os
import re
import subprocess
import sys
import time

OPTIONAL = ("libSDL2_mixer-2.0.so.0", "libSDL2_ttf-2.0.so.0")


def closure(path):
    """The library itself and every library it needs, as real paths."""
    found = {os.path.realpath(path)}
    out = subprocess.run(["ldd", path], capture_output=True, text=True).stdout
    for line in out.splitlines():
        match = re.search(r"=> (/\S+)", line)
        if match:
            found.add(os.path.realpath(match.group(1)))
    return found


def library_path(soname):
    out = subprocess.run(["ldconfig", "-p"], capture_output=True, text=True).stdout
    for line in out.splitlines():
        if line.strip().startswith(soname + " ") and "x86-64" in line:
            return line.split("=> ")[1].strip()
    sys.exit("FAIL: %s is not installed, nothing to compare with" % soname)


def mapped_libraries(pid):
    paths = set()
    with open("/proc/%d/maps" % pid) as maps:
        for line in maps:
            fields = line.split()
            if len(fields) >= 6 and ".so" in fields[5]:
                paths.add(os.path.realpath(fields[5]))
    return paths


def main():
    frostrun = os.path.abspath(sys.argv[1])
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    game = subprocess.Popen([frostrun], cwd=os.path.dirname(frostrun), env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    try:
        # Running frames: the GL driver is loaded once the window has started.
        deadline = time.monotonic() + 60
        mapped = set()
        while time.monotonic() < deadline and game.poll() is None:
            mapped = mapped_libraries(game.pid)
            if any("swrast_dri" in path or "_dri.so" in path for path in mapped):
                break
            time.sleep(0.2)
        time.sleep(1.0)
        if game.poll() is not None:
            sys.exit("FAIL: the game ended with status %d: %s" % (game.returncode, game.stderr.read().decode()))
        mapped = mapped_libraries(game.pid)
    finally:
        game.terminate()
        game.wait()

    optional = set()
    for soname in OPTIONAL:
        optional |= closure(library_path(soname))
    needed_otherwise = set()
    for path in mapped - optional:
        needed_otherwise |= closure(path)
    only_theirs = optional - needed_otherwise
    wrong = sorted(mapped & only_theirs)
    print("%d shared libraries mapped; %d are needed only by SDL2_mixer or SDL2_ttf" % (len(mapped), len(only_theirs)))
    if not only_theirs:
        sys.exit("FAIL: found no library of SDL2_mixer or SDL2_ttf to look for")
    if wrong:
        sys.exit("FAIL: mapped although the game never asks for them:\n  " + "\n  ".join(wrong))
    print("library checks passed")


main()
