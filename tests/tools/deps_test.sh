#!/usr/bin/env bash
# tools/deps.sh while another program holds one of the package manager's
# locks, the package lists' (which `apt-get update` does not wait for) or
# dpkg's: it waits for the lock, saying so, and then installs; a lock held past
# the timeout ends the install with a message naming the lock and the time
# really waited. apt-get is a stand-in that takes real fcntl locks on files of
# this test (the system's locks are left alone and nothing is installed);
# dpkg-query is the real one. Every case runs as root and as a user (a
# stand-in for id says which): a user's script runs apt-get through sudo, here
# a stand-in that records its command and runs it as real sudo does, with the
# caller's environment dropped but for a VAR=value given after sudo (and what
# the stand-ins need), so that the test needs no root either. apt-get must
# always be told that nobody answers its questions.
#
#   deps_test.sh <tools/deps.sh>
set -euo pipefail
deps="$1"
# The script must tell apt-get itself, whatever the caller's environment says.
unset DEBIAN_FRONTEND
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
holder=""
cleanup() {
  [ -z "$holder" ] || kill "$holder" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
mkdir "$work/bin" "$work/lists"
ln -s "$here/fake_apt_get.py" "$work/bin/apt-get"
cat > "$work/bin/sudo" <<'EOF'
#!/bin/sh
echo "$*" >> "$FAKE_SUDO_LOG"
exec env -i PATH="$PATH" FAKE_APT_LOCK="$FAKE_APT_LOCK" FAKE_APT_LISTS_LOCK="$FAKE_APT_LISTS_LOCK" \
  FAKE_APT_LOG="$FAKE_APT_LOG" "$@"
EOF
cat > "$work/bin/id" <<'EOF'
#!/bin/sh
if [ "$1" = -u ] && [ -n "${FAKE_UID:-}" ]; then echo "$FAKE_UID"; else exec /usr/bin/id "$@"; fi
EOF
chmod +x "$work/bin/sudo" "$work/bin/id"
export FAKE_SUDO_LOG="$work/sudo.log"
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

# run <timeout> <freed> <line>: the script on the missing list, while another
# program holds the lock: when <freed> is "waiting", it frees the lock once the
# script's output has <line>, else it keeps it. Sets
# $status and $elapsed (whole seconds).
run() {
  local begun="${EPOCHREALTIME/[.,]/}" script
  status=0
  FROSTRUN_APT_LOCK_TIMEOUT="$1" PATH="$work/bin:$PATH" "$deps" "$missing" > "$work/out" 2> "$work/err" &
  script=$!
  if [ "$2" = waiting ]; then
    until grep -qF -- "$3" "$work/out" 2>/dev/null || ! kill -0 "$script" 2>/dev/null; do sleep 0.1; done
    kill "$holder" 2>/dev/null || true
  fi
  wait "$script" || status=$?
  elapsed=$(((${EPOCHREALTIME/[.,]/} - begun) / 1000000))
}

# Another program holds one of the locks until the script says that it waits
# for it (the script then goes on: update, install), or past a short timeout
# (the script gives up, naming the lock). The waits share one budget: after a
# wait for the lists' lock, the install gets what is left of it.
#   user  lock      freed    timeout
cases="
  root  lists     waiting  300
  root  lists     never    2
  root  frontend  waiting  300
  root  frontend  never    2
  user  lists     waiting  300
  user  lists     never    2
  user  frontend  waiting  300
  user  frontend  never    2
"
while read -r user lock freed timeout; do
  [ -n "$user" ] || continue
  case="$user, $lock lock freed $freed, timeout $timeout s"
  if [ "$user" = root ]; then export FAKE_UID=0; else export FAKE_UID=1000; fi
  if [ "$lock" = lists ]; then
    path="$FAKE_APT_LISTS_LOCK"
    waiting="deps: waiting for the package lists' lock ($path. $held_by)"
  else
    path="$FAKE_APT_LOCK"
    waiting="Waiting for cache lock: Could not get lock $path. $held_by"
  fi
  : > "$FAKE_APT_LOG"
  : > "$FAKE_SUDO_LOG"
  hold "$path" 600
  run "$timeout" "$freed" "$waiting"
  kill "$holder" 2>/dev/null || true
  holder=""
  grep -q "waits up to $timeout s" "$work/out" || fail "$case: the script does not say that it waits"
  grep -qF -- "$waiting" "$work/out" || fail "$case: the script does not say that it waits for the lock"
  grep -q "^E: Could not get lock" "$work/out" && fail "$case: apt's lock errors shown while waiting"
  update="-q -o DPkg::Lock::Timeout=$timeout update"
  # Through sudo exactly when not root: every apt-get call, or none (the
  # variables given to sudo apart).
  if [ "$user" = root ]; then
    [ ! -s "$FAKE_SUDO_LOG" ] || fail "$case: root, yet through sudo: $(head -n 1 "$FAKE_SUDO_LOG")"
  else
    sed -E 's/^([A-Za-z_][A-Za-z0-9_]*=[^ ]* )*//' "$FAKE_SUDO_LOG" > "$work/sudo-commands"
    grep -v '^apt-get -q -o DPkg::Lock::Timeout=' "$work/sudo-commands" && fail "$case: other commands through sudo"
    while read -r call; do
      grep -qxF "apt-get $call" "$work/sudo-commands" || fail "$case: not through sudo: apt-get $call"
    done < "$FAKE_APT_LOG"
  fi
  if [ "$freed" = waiting ]; then
    [ "$status" -eq 0 ] || fail "$case: status $status: $(tail -n 1 "$work/err")"
    [ "$(sed -n 1p "$FAKE_APT_LOG")" = "$update" ] || fail "$case: first apt-get call: $(sed -n 1p "$FAKE_APT_LOG")"
    install="$(sed -n 2p "$FAKE_APT_LOG")"
    rest="${install#-q -o DPkg::Lock::Timeout=}"
    left="${rest%% *}"
    if [ "${rest#* }" != "install -y --no-install-recommends $package" ] || ! [[ "$left" =~ ^[0-9]+$ ]]; then
      fail "$case: second apt-get call: $install"
    elif [ "$lock" = lists ]; then
      # The wait was taken from the budget, and not more than the script ran.
      ((left < timeout && left >= timeout - elapsed - 1)) \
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
unset FAKE_UID

# A timeout that is not a whole number of seconds: refused, apt is not called.
: > "$FAKE_APT_LOG"
run 1.5 never ""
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
