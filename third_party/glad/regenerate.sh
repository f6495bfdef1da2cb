#!/usr/bin/env bash
# Regenerates the OpenGL 3.2 core loader with Debian's python3-glad.
# --reproducible keeps glad off the network and the output byte-stable.
set -euo pipefail
cd "$(dirname "$0")"
rm -rf include src
glad --quiet --reproducible --api gl:core=3.2 --extensions '' --out-path . c
