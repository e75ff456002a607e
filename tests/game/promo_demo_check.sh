#!/usr/bin/env bash
# The demo content server and the executable as the README runs them: the first run syncs the
# demo promotion into the cache (every flagged picture, both configurations as served), the
# second asks for the two configurations and nothing else.
set -euo pipefail
src=$1
exe=$2
work=$(mktemp -d)
server=
cleanup() {
  if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

python3 "$src/scripts/promo-server" --port 0 >"$work/url" 2>"$work/server.log" &
server=$!
for _ in $(seq 200); do [ -s "$work/url" ] && break; sleep 0.05; done
url=$(head -n 1 "$work/url")
case "$url" in http://127.0.0.1:*) ;; *) echo "the server did not start: $url"; exit 1 ;; esac

run() { "$exe" --headless --seconds 300 --debug --data-dir "$work/data" --promo-host "$url" >"$work/$1.log" 2>&1; }

run first
demo=$src/content/promo-demo
for f in egg_icon.png egg_poster.jpg egg_btn_en.png volcano_icon.png volcano_poster.jpg \
         volcano_btn_en.png snow_icon.png shell_icon.png shell_poster.jpg shell_btn_en.png; do
  cmp "$demo/ad2/Texture/$f" "$work/data/AD/Texture/$f"
done
for f in egg_top.png volcano_top.png snow_top.png shell_top.png; do
  cmp "$demo/adtop/Texture/$f" "$work/data/AIAD/Texture/$f"
done
cmp "$demo/ad2/AdConfig.json" "$work/data/AD/AdConfig.json"
cmp "$demo/adtop/AdTopConfig.json" "$work/data/AIAD/AdTopConfig.json"
[ ! -e "$work/data/AD/Texture/snow_poster.jpg" ] || { echo "an unflagged poster was cached"; exit 1; }
first=$(grep -c '"GET ' "$work/server.log")

run second
asked=$(tail -n +"$((first + 1))" "$work/server.log" | grep '"GET ' || true)
# The menus' wall button and top panel fetch the configurations too, each as it opens; every
# picture comes from the cache now.
if printf '%s\n' "$asked" | grep -v -q -e '/ad2/AdConfig.json' -e '/adtop/AdTopConfig.json' -e '^$' ||
   printf '%s\n' "$asked" | grep -q /Texture/; then
  echo "the second run asked for more than the configurations:"; printf '%s\n' "$asked"; exit 1
fi
echo "promotion demo synced: $first requests, then configurations only"
