#!/usr/bin/env bash
# Installs the Debian packages of the lists named as arguments (files of one
# name a line, `#` comments) that are not installed yet; with no argument, the
# game's own list, tools/packages-game.txt. Checked with dpkg first, so a
# second run installs nothing.
#
# When another program holds one of the package manager's locks (a desktop's
# automatic updates, say), this waits for it and says so: for the package
# lists' lock, which `apt-get update` takes and does not wait for, by running
# the update again each second; for dpkg's lock, which the install takes, by
# apt's own wait. The waits share one budget of FROSTRUN_APT_LOCK_TIMEOUT
# seconds (default 300); a lock held longer ends the install with a message
# naming it and the time waited.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
[ $# -gt 0 ] || set -- "$here/packages-game.txt"
timeout="${FROSTRUN_APT_LOCK_TIMEOUT:-300}"
if ! [[ "$timeout" =~ ^[0-9]+$ ]]; then
  echo "deps: FROSTRUN_APT_LOCK_TIMEOUT must be a whole number of seconds, not '$timeout'" >&2
  exit 2
fi

missing=()
for list in "$@"; do
  while read -r package; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$package")
    fi
  done < <(grep -v -e "^#" -e "^[[:space:]]*$" "$list")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "deps: installing ${missing[*]}"
echo "deps: if another program holds the package manager's lock, this waits up to $timeout s for it"
# apt-get runs as root, told that nobody answers its questions (a package's
# configuration would otherwise stop and ask). sudo drops the caller's
# environment but keeps a VAR=value given after it, as env does for root.
as_root=(env)
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi
log="$(mktemp)"
trap 'rm -f "$log"' EXIT

# Microseconds since the epoch, into $now.
clock() { now="${EPOCHREALTIME/[.,]/}"; }

# Runs apt-get with the given dpkg lock timeout, showing as they come only its
# waiting lines, warnings, errors and the packages it sets up, but not the
# lines of a lock it could not get: the caller names that lock itself. Its
# whole output is left in $log, its exit status in $status.
apt() {
  status=0
  "${as_root[@]}" DEBIAN_FRONTEND=noninteractive apt-get -q -o DPkg::Lock::Timeout="$1" "${@:2}" 2>&1 \
    | tee "$log" \
    | { grep --line-buffered -E '^(Waiting for|E:|W:|Setting up)' \
      | grep --line-buffered -v -E '^E: (Could not get lock|Unable to lock)' || true; } \
    || status=$?
}

# Ends the install after a failed apt-get $1, having waited $2 microseconds
# for the package manager's locks.
give_up() {
  local lock
  if lock="$(grep -m 1 '^E: Could not get lock ' "$log")"; then
    echo "deps: the package manager's lock is still held by another program after $(($2 / 1000000)) s (${lock#E: Could not get lock }); let that program finish, then run this again" >&2
  else
    echo "deps: apt-get $1 failed (status $status); its last lines:" >&2
    tail -n 20 "$log" >&2
  fi
  exit "$status"
}

# The update takes only the package lists' lock, and fails at once when
# another program holds it: tried again each second until the budget is spent.
budget=$((timeout * 1000000))
clock
start="$now"
waited=0
said=""
while :; do
  clock
  try="$now"
  apt "$timeout" update
  if [ "$status" -eq 0 ]; then
    [ -z "$said" ] || waited=$((try - start))
    break
  fi
  lock="$(grep -m 1 '^E: Could not get lock ' "$log")" || give_up update 0
  clock
  waited=$((now - start))
  [ "$waited" -lt "$budget" ] || give_up update "$waited"
  if [ -z "$said" ]; then
    echo "deps: waiting for the package lists' lock (${lock#E: Could not get lock })"
    said=1
  fi
  left=$((budget - waited))
  [ "$left" -lt 1000000 ] || left=1000000
  sleep "$((left / 1000000)).$(printf '%06d' $((left % 1000000)))"
done

# The install waits for dpkg's lock itself, for what is left of the budget.
left=$(((budget - waited) / 1000000))
[ "$left" -ge 0 ] || left=0
clock
begun="$now"
apt "$left" install -y --no-install-recommends "${missing[@]}"
if [ "$status" -ne 0 ]; then
  clock
  give_up install $((waited + now - begun))
fi
