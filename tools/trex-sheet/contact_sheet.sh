#!/bin/sh
# Renders the trex_sheet scene (every T-Rex animation at once) at a few moments and stacks the
# frames into one contact sheet PNG, to look at the animations side by side.
# Usage: tools/trex-sheet/contact_sheet.sh BUILDDIR OUT.png [SECONDS...]
set -eu
build="$1"
out="$2"
shift 2
[ "$#" -gt 0 ] || set -- 0.2 0.6 1.0 1.4
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
frames=""
for t in "$@"; do
  "$build/rex-rescue" --headless --scene trex_sheet --screenshot "$tmp/at_$t.png@$t" >/dev/null
  frames="$frames $tmp/at_$t.png"
done
# shellcheck disable=SC2086
convert $frames -resize 50% -append "$out"
echo "contact sheet: $out"
