#!/usr/bin/env bash
# Builds the fuzz preset (clang, libFuzzer with ASan and UBSan) and runs the
# descriptor fuzzer for a bounded time, starting from the committed seed
# corpus. Exits non-zero on any crash, leak, out-of-memory or timeout; the
# input that caused it is kept in build/fuzz/artifacts/.
#
#   tools/fuzz.sh [seconds]        (default 60)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
seconds="${1:-60}"

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target bmfont_fuzz -j4

artifacts="$root/build/fuzz/artifacts"
mkdir -p "$artifacts"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# New inputs gather in the scratch folder; the seeds are only read.
"$root/build/fuzz/tests/fuzz/bmfont_fuzz" \
  -max_total_time="$seconds" \
  -timeout=10 \
  -rss_limit_mb=2048 \
  -max_len=8192 \
  -print_final_stats=1 \
  -artifact_prefix="$artifacts/" \
  "$work" "$root/tests/fuzz/corpus/bmfont"
