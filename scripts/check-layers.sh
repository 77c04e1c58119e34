#!/usr/bin/env bash
# Fails when a file under src/ includes a header of a layer above its own, and
# lists every such include. The build's per-layer libraries stop a call into a
# higher layer at the link; an include that needs no link (a header alone, an
# inline function, a constant) would pass there, and is caught here.
# Usage: scripts/check-layers.sh [source folder]   (default: this checkout)
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# The folders of src/, bottom up: a file may include its own folder and those
# before it. The libraries in cmake/CoreTargets.cmake group them (pages to
# exchange make up the engine); the order here is finer so that no two folders of
# one library come to need each other. docs/ARCHITECTURE.md explains the order.
layers=(platform model store shell pages check output lifecycle exchange events batch qt)

declare -A rank
for i in "${!layers[@]}"; do rank[${layers[$i]}]=$i; done

found=0
for dir in src/*/; do
  name=$(basename "$dir")
  if [[ ! -v rank[$name] ]]; then
    echo "src/$name/ has no place in the layer list of scripts/check-layers.sh"
    found=1
  fi
done

include_re='^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)"'
qt_re='^[[:space:]]*#[[:space:]]*include[[:space:]]*<(Q|qt)'
while IFS=: read -r file line text; do
  from=${file#src/}
  from=${from%%/*}
  if [[ $from != qt && $text =~ $qt_re ]]; then
    echo "$file:$line: includes a Qt header; only src/qt/ may"
    found=1
    continue
  fi
  [[ $text =~ $include_re ]] || continue
  header=${BASH_REMATCH[1]}
  # A path next to the including file (its own folder, or "../x/") counts by where
  # it leads; any other is taken from src/.
  dir=${file%/*}
  if [[ -e $dir/$header ]]; then
    if [[ $header == *../* ]]; then
      header=$(realpath -m --relative-to=src "$dir/$header")
    else
      header=${dir#src/}/$header
    fi
  fi
  to=${header%%/*}
  [[ $header == */* && -v rank[$to] ]] || continue
  if (( rank[$to] > rank[$from] )); then
    echo "$file:$line: includes $header, but $to/ is above $from/"
    found=1
  fi
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include' src --include='*.cpp' --include='*.h' | sort -t: -k1,1 -k2,2n)

if (( found )); then
  echo "Layers, bottom up: ${layers[*]}. Move the code to the lowest layer that has what it needs."
  exit 1
fi
