#!/usr/bin/env bash
# Installs the Debian packages of the Windows cross-build (tools/windows/packages.txt),
# waiting for the package manager's lock as tools/deps.sh does.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/../deps.sh" "$here/packages.txt"
