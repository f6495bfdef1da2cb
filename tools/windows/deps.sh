#!/usr/bin/env bash
# Installs the Debian packages of the Windows cross-build (tools/windows/packages.txt).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
PACKAGES="$here/packages.txt" "$here/../deps.sh"
