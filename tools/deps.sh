#!/usr/bin/env bash
# Installs the Debian packages of the lists named as arguments (files of one
# name a line, `#` comments) that are not installed yet; with no argument, the
# game's own list, tools/packages-game.txt. Checked with dpkg first, so a
# second run installs nothing.
#
# When another program holds the package manager's lock (a desktop's automatic
# updates, say), apt waits for it up to FROSTRUN_APT_LOCK_TIMEOUT seconds
# (default 300) and says that it waits; a lock held longer ends the install
# with a message naming it.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
[ $# -gt 0 ] || set -- "$here/packages-game.txt"
timeout="${FROSTRUN_APT_LOCK_TIMEOUT:-300}"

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
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi

# Runs apt-get with the lock timeout, showing as they come only its waiting
# lines, warnings, errors and the packages it sets up; a lock still held at
# the end is named in a message of our own.
apt() {
  local log status=0
  log="$(mktemp)"
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -q -o DPkg::Lock::Timeout="$timeout" "$@" 2>&1 \
    | tee "$log" | { grep --line-buffered -E '^(Waiting for|E:|W:|Setting up)' || true; } || status=$?
  if [ "$status" -ne 0 ]; then
    if lock="$(grep -m 1 '^E: Could not get lock' "$log")"; then
      echo "deps: the package manager's lock is still held by another program after $timeout s (${lock#E: Could not get lock }); let that program finish, then run this again" >&2
    else
      echo "deps: apt-get $1 failed (status $status); its last lines:" >&2
      tail -n 20 "$log" >&2
    fi
  fi
  rm -f "$log"
  return "$status"
}
apt update
apt install -y --no-install-recommends "${missing[@]}"
