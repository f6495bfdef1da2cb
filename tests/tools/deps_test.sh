#!/usr/bin/env bash
# tools/deps.sh while another program holds one of the package manager's
# locks, the package lists' (which `apt-get update` does not wait for) or
# dpkg's: it waits for the lock, saying so, and then installs; a lock held past
# the timeout ends the install with a message naming the lock and the time
# really waited. apt-get is a stand-in that takes real fcntl locks on files of
# this test (the system's locks are left alone and nothing is installed);
# dpkg-query is the real one.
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
mkdir "$work/bin" "$work/lists"
ln -s "$here/fake_apt_get.py" "$work/bin/apt-get"
export FAKE_APT_LOCK="$work/lock-frontend" FAKE_APT_LISTS_LOCK="$work/lists/lock"
export FAKE_APT_LOG="$work/apt.log"
held_by="It is held by process 4242 (unattended-upgr)"
package=frostrun-test-no-such-package
missing="$work/missing.txt"
printf '# a list\n%s\n' "$package" > "$missing"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# hold <file> <seconds>: another program takes the lock; returns once it holds it.
hold() {
  rm -f "$work/held"
  /usr/bin/python3 "$here/hold_lock.py" "$1" "$2" > "$work/held" &
  holder=$!
  until grep -q held "$work/held" 2>/dev/null; do sleep 0.1; done
}

# run <timeout>: the script on the missing list; sets $status and $elapsed (s).
run() {
  local begun="${EPOCHREALTIME/[.,]/}"
  status=0
  FROSTRUN_APT_LOCK_TIMEOUT="$1" PATH="$work/bin:$PATH" "$deps" "$missing" > "$work/out" 2> "$work/err" \
    || status=$?
  elapsed=$(((${EPOCHREALTIME/[.,]/} - begun) / 1000000))
}

# A lock held for some seconds, with a timeout longer (the script waits, says
# so, then updates and installs) or shorter (it gives up, naming the lock).
# The waits share one budget: after waiting for the lists' lock, the install
# gets what is left of it.
#   lock      held  timeout  outcome
cases="
  lists     3     300      installs
  lists     600   2        gives-up
  frontend  3     300      installs
  frontend  600   2        gives-up
"
while read -r lock held timeout outcome; do
  [ -n "$lock" ] || continue
  case="$lock lock held $held s, timeout $timeout s"
  if [ "$lock" = lists ]; then path="$FAKE_APT_LISTS_LOCK"; else path="$FAKE_APT_LOCK"; fi
  : > "$FAKE_APT_LOG"
  hold "$path" "$held"
  run "$timeout"
  kill "$holder" 2>/dev/null || true
  holder=""
  grep -q "waits up to $timeout s" "$work/out" || fail "$case: the script does not say that it waits"
  if [ "$lock" = lists ]; then
    grep -qxF "deps: waiting for the package lists' lock ($path. $held_by)" "$work/out" \
      || fail "$case: the script does not say that it waits for the lists' lock"
  else
    grep -qF "Waiting for cache lock: Could not get lock $path. $held_by" "$work/out" \
      || fail "$case: apt's waiting lines are not shown"
  fi
  grep -q "^E: Could not get lock" "$work/out" && fail "$case: apt's lock errors shown while waiting"
  update="-q -o DPkg::Lock::Timeout=$timeout update"
  if [ "$outcome" = installs ]; then
    [ "$status" -eq 0 ] || fail "$case: status $status: $(tail -n 1 "$work/err")"
    [ "$(sed -n 1p "$FAKE_APT_LOG")" = "$update" ] || fail "$case: first apt-get call: $(sed -n 1p "$FAKE_APT_LOG")"
    install="$(sed -n 2p "$FAKE_APT_LOG")"
    rest="${install#-q -o DPkg::Lock::Timeout=}"
    left="${rest%% *}"
    if [ "${rest#* }" != "install -y --no-install-recommends $package" ] || ! [[ "$left" =~ ^[0-9]+$ ]]; then
      fail "$case: second apt-get call: $install"
    elif [ "$lock" = lists ]; then
      # At least the 3 s of the wait were taken from the budget, and not more than it ran.
      ((left <= timeout - 2 && left >= timeout - elapsed - 1)) \
        || fail "$case: the install's lock timeout is $left s after a wait of $elapsed s"
    else
      [ "$left" -eq "$timeout" ] || fail "$case: the install's lock timeout is $left s"
    fi
    [ "$(wc -l < "$FAKE_APT_LOG")" -eq 2 ] || fail "$case: $(wc -l < "$FAKE_APT_LOG") apt-get calls recorded"
  else
    [ "$status" -ne 0 ] || fail "$case: status 0"
    last="$(tail -n 1 "$work/err")"
    said=""
    pattern="^deps: the package manager's lock is still held by another program after ([0-9]+) s \\("
    if [[ "$last" =~ $pattern ]]; then
      said="${BASH_REMATCH[1]}"
      # It waited the whole timeout, and says no more than it really waited.
      ((said >= timeout && said <= elapsed)) \
        || fail "$case: says it waited $said s, having run $elapsed s"
    fi
    [ "$last" = "deps: the package manager's lock is still held by another program after ${said:-?} s ($path. $held_by); let that program finish, then run this again" ] \
      || fail "$case: last line: $last"
    if [ "$lock" = lists ]; then
      [ ! -s "$FAKE_APT_LOG" ] || fail "$case: apt-get went on after a failed update: $(cat "$FAKE_APT_LOG")"
    else
      [ "$(cat "$FAKE_APT_LOG")" = "$update" ] || fail "$case: apt-get calls: $(cat "$FAKE_APT_LOG")"
    fi
  fi
done <<< "$cases"

# A timeout that is not a whole number of seconds: refused, apt is not called.
: > "$FAKE_APT_LOG"
run 1.5
[ "$status" -eq 2 ] || fail "a timeout of 1.5 s: status $status"
grep -qxF "deps: FROSTRUN_APT_LOCK_TIMEOUT must be a whole number of seconds, not '1.5'" "$work/err" \
  || fail "a timeout of 1.5 s: $(tail -n 1 "$work/err")"
[ ! -s "$FAKE_APT_LOG" ] || fail "a timeout of 1.5 s: apt-get called"

# Nothing missing: apt is not called at all.
: > "$FAKE_APT_LOG"
printf 'bash\ncoreutils\n' > "$work/installed.txt"
PATH="$work/bin:$PATH" "$deps" "$work/installed.txt" > "$work/out" 2>&1 || fail "nothing to install: status $?"
[ ! -s "$FAKE_APT_LOG" ] || fail "apt-get called with nothing to install"

[ "$failures" -eq 0 ] || exit 1
echo "deps: all cases passed"
