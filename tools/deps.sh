#!/usr/bin/env bash
# Installs the Debian packages of tools/packages.txt (or of the list named by
# $PACKAGES) that are not installed
# yet (checked with dpkg first, so a second run installs nothing).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
list="${PACKAGES:-$here/packages.txt}"
mapfile -t wanted < <(grep -v -e "^#" -e "^[[:space:]]*$" "$list")
missing=()
for package in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
