#!/usr/bin/python3
"""A stand-in for apt-get in the install script's test, taking the same kind of
locks apt takes (fcntl) on lock files of the test, and recording its arguments
in FAKE_APT_LOG instead of updating or installing anything. As apt does,
`update` takes the package lists' lock (FAKE_APT_LISTS_LOCK) and fails at once
when another program holds it, whatever `-o DPkg::Lock::Timeout=N` says; the
other commands take dpkg's front-end lock (FAKE_APT_LOCK), waiting for it as
long as that option allows and saying so each second. A lock not taken fails
with apt's messages and status. Run without DEBIAN_FRONTEND=noninteractive,
it fails at once, naming the frontend: there a package's configuration would
stop and ask a question nobody is there to answer."""
import fcntl
import os
import sys
import time

args = sys.argv[1:]
timeout = 0.0
for i, arg in enumerate(args):
    if arg == "-o" and i + 1 < len(args) and args[i + 1].startswith("DPkg::Lock::Timeout="):
        timeout = float(args[i + 1].split("=", 1)[1])
holder = "It is held by process 4242 (unattended-upgr)"
frontend = os.environ.get("DEBIAN_FRONTEND")
if frontend != "noninteractive":
    print(f"E: a package's configuration asks a question (DEBIAN_FRONTEND={frontend})", file=sys.stderr)
    sys.exit(100)


def take(path):
    fd = os.open(path, os.O_RDWR | os.O_CREAT, 0o640)
    try:
        fcntl.lockf(fd, fcntl.LOCK_EX | fcntl.LOCK_NB)
        return True
    except OSError:
        os.close(fd)
        return False


if "update" in args:
    print("Reading package lists...", flush=True)
    lock_path = os.environ["FAKE_APT_LISTS_LOCK"]
    if not take(lock_path):
        print(f"E: Could not get lock {lock_path}. {holder}", file=sys.stderr)
        print(f"E: Unable to lock directory {os.path.dirname(lock_path)}/", file=sys.stderr)
        sys.exit(100)
else:
    lock_path = os.environ["FAKE_APT_LOCK"]
    deadline = time.monotonic() + timeout
    while not take(lock_path):
        if time.monotonic() >= deadline:
            print(f"E: Could not get lock {lock_path}. {holder}", file=sys.stderr)
            sys.exit(100)
        print(f"Waiting for cache lock: Could not get lock {lock_path}. {holder}...", flush=True)
        time.sleep(min(1.0, max(0.05, deadline - time.monotonic())))
with open(os.environ["FAKE_APT_LOG"], "a") as log:
    log.write(" ".join(args) + "\n")
