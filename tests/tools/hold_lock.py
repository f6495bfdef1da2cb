#!/usr/bin/python3
"""Holds an fcntl lock on a file, as another package manager would, until it
is killed or the given number of seconds have passed; prints "held" once the
lock is taken."""
import fcntl
import os
import sys
import time

fd = os.open(sys.argv[1], os.O_RDWR | os.O_CREAT, 0o640)
fcntl.lockf(fd, fcntl.LOCK_EX)
print("held", flush=True)
time.sleep(float(sys.argv[2]))
