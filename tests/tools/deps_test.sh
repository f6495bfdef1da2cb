#!/usr/bin/env bash
# tools/deps.sh while another program holds the package manager's lock: it
# waits for the lock and then installs; a lock held past its timeout ends the
# install with a message naming the lock. apt-get is a stand-in that takes a
# real fcntl lock on a file of this test (the system's lock is left alone and
# nothing is installed); dpkg-query is the real one.
#
#   deps_test.sh <tools/deps.sh>
set -euo pipefail
deps="$1"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
holder=""
cleanup() {
  [ -z "$holder" ] || kill "$holder" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: the install script runs apt-get through sudo when not root"
  exit 77
fi
mkdir "$work/bin"
ln -s "$here/fake_apt_get.py" "$work/bin/apt-get"
export FAKE_APT_LOCK="$work/lock-frontend" FAKE_APT_LOG="$work/apt.log"
missing="$work/missing.txt"
printf '# a list\nfrostrun-test-no-such-package\n' > "$missing"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# hold <seconds>: another program takes the lock; returns once it holds it.
hold() {
  rm -f "$work/held"
  /usr/bin/python3 "$here/hold_lock.py" "$FAKE_APT_LOCK" "$1" > "$work/held" &
  holder=$!
  until grep -q held "$work/held" 2>/dev/null; do sleep 0.1; done
}

# 1. The lock is freed after a few seconds: the script waits, says so, installs.
: > "$FAKE_APT_LOG"
hold 3
status=0
PATH="$work/bin:$PATH" "$deps" "$missing" > "$work/out" 2>&1 || status=$?
wait "$holder" || true
holder=""
[ "$status" -eq 0 ] || fail "a lock freed after 3 s: status $status"
grep -q "waits up to 300 s" "$work/out" || fail "the script does not say that it waits"
grep -q "^Waiting for cache lock" "$work/out" || fail "apt's waiting lines are not shown"
grep -qx -- "-q -o DPkg::Lock::Timeout=300 update" "$FAKE_APT_LOG" || fail "update without the lock timeout"
grep -qx -- "-q -o DPkg::Lock::Timeout=300 install -y --no-install-recommends frostrun-test-no-such-package" "$FAKE_APT_LOG" \
  || fail "install without the lock timeout or the package"

# 2. The lock stays held past the timeout: status non-zero, the lock named last.
: > "$FAKE_APT_LOG"
hold 600
status=0
FROSTRUN_APT_LOCK_TIMEOUT=2 PATH="$work/bin:$PATH" "$deps" "$missing" > "$work/out" 2> "$work/err" || status=$?
kill "$holder" 2>/dev/null || true
holder=""
[ "$status" -ne 0 ] || fail "a lock held past the timeout: status 0"
expected="deps: the package manager's lock is still held by another program after 2 s ($FAKE_APT_LOCK. It is held by process 4242 (unattended-upgr)); let that program finish, then run this again"
[ "$(tail -n 1 "$work/err")" = "$expected" ] || fail "last line: $(tail -n 1 "$work/err")"
grep -q " install " "$FAKE_APT_LOG" && fail "installed after a failed update"

# 3. Nothing missing: apt is not called at all.
: > "$FAKE_APT_LOG"
printf 'bash\ncoreutils\n' > "$work/installed.txt"
PATH="$work/bin:$PATH" "$deps" "$work/installed.txt" > "$work/out" 2>&1 || fail "nothing to install: status $?"
[ ! -s "$FAKE_APT_LOG" ] || fail "apt-get called with nothing to install"

[ "$failures" -eq 0 ] || exit 1
echo "deps: 3 cases passed"
