#!/usr/bin/python3
"""A stand-in for apt-get in the install script's test: it takes the lock file
named by FAKE_APT_LOCK with the same kind of lock apt takes (fcntl), waiting
for it as long as `-o DPkg::Lock::Timeout=N` allows and saying so each second
as apt does, then records its arguments in FAKE_APT_LOG instead of installing
anything. A lock still held at the end fails with apt's message and status."""
import fcntl
import os
import sys
import time

args = sys.argv[1:]
timeout = 0.0
for i, arg in enumerate(args):
    if arg == "-o" and i + 1 < len(args) and args[i + 1].startswith("DPkg::Lock::Timeout="):
        timeout = float(args[i + 1].split("=", 1)[1])
lock_path = os.environ["FAKE_APT_LOCK"]
holder = "It is held by process 4242 (unattended-upgr)"
fd = os.open(lock_path, os.O_RDWR | os.O_CREAT, 0o640)
deadline = time.monotonic() + timeout
while True:
    try:
        fcntl.lockf(fd, fcntl.LOCK_EX | fcntl.LOCK_NB)
        break
    except OSError:
        if time.monotonic() >= deadline:
            print(f"E: Could not get lock {lock_path}. {holder}", file=sys.stderr)
            sys.exit(100)
        print(f"Waiting for cache lock: Could not get lock {lock_path}. {holder}...", flush=True)
        time.sleep(min(1.0, max(0.05, deadline - time.monotonic())))
with open(os.environ["FAKE_APT_LOG"], "a") as log:
    log.write(" ".join(args) + "\n")
