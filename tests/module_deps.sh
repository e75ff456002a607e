#!/usr/bin/env bash
# Fails when an engine module's sources include a header of a module that is not below it, or
# engine/ includes the game. The map is the one CMakeLists.txt builds the libraries by.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

# Every module and the modules below it (the ones its sources may include).
base="routine core platform net"
leaf="$base scene content"
declare -A below=(
  [routine]=""
  [core]="routine"
  [platform]="routine core"
  [net]="routine core"
  [scene]="$base"
  [content]="$base scene"
  [physics]="$leaf"
  [input]="$leaf"
  [tween]="$leaf"
  [anim]="$leaf"
  [audio]="$leaf"
  [render]="$leaf physics input tween anim audio"
  [ui]="$leaf physics input tween anim audio render"
  [app]="$leaf physics input tween anim audio render ui"
  [testing]="$leaf physics input tween anim audio render ui app"
)

module_of() {  # engine/FOLDER/FILE -> module
  local rest=${1#engine/}
  echo "${rest%%/*}"
}

status=0
while IFS= read -r file; do
  from=$(module_of "$file")
  if [[ -z ${below[$from]+set} ]]; then
    echo "$file: engine/$from is not in the module map of tests/module_deps.sh"
    status=1
    continue
  fi
  while IFS= read -r line; do
    header=${line#*\"}
    header=${header%%\"*}
    case "$header" in
      src/*)
        echo "$file: includes the game's $header"
        status=1
        continue ;;
      engine/*) ;;
      *) continue ;;
    esac
    to=$(module_of "$header")
    [[ $to == "$from" ]] && continue
    if [[ " ${below[$from]} " != *" $to "* ]]; then
      echo "$file: engine/$from includes $header, but $to is not below $from"
      status=1
    fi
  done < <(grep -E '^#include "(engine|src)/' "$file" || true)
done < <(find engine -name '*.h' -o -name '*.cpp' | sort)

if [[ $status == 0 ]]; then echo "module map holds"; fi
exit $status
