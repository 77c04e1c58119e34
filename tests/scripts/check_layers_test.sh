#!/usr/bin/env bash
# scripts/check-layers.sh on small source trees: one include per row, each put
# into a tree whose other files keep to the layers, and whether the check must
# refuse it. A refused include must be named with its file and line.
set -uo pipefail
check="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-layers.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A tree that keeps to the layers: downward, own-folder and generated includes.
base_tree() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree/src"/{platform,model,store,shell,pages,check,output/mail,lifecycle,exchange,events,batch,qt}
  printf '#pragma once\n' > "$work/tree/src/platform/Text.h"
  printf '#pragma once\n' > "$work/tree/src/output/Output.h"
  printf '#pragma once\n' > "$work/tree/src/pages/Pages.h"
  printf '#include "pages/Pages.h"\n#include "platform/Text.h"\n#include "Version.h"\n' > "$work/tree/src/output/Output.cpp"
  printf '#include "Pages.h"\n#include <vector>\n' > "$work/tree/src/pages/Navigation.cpp"
  printf '#include <QWidget>\n#include "output/Output.h"\n' > "$work/tree/src/qt/Main.cpp"
}

failures=0
# name | file under src/ | line added at its end | what the refusal names ("line":
# the file and the line; empty: not refused)
while IFS='|' read -r name file line named; do
  base_tree
  mkdir -p "$(dirname "$work/tree/src/$file")"
  printf '%s\n' "$line" >> "$work/tree/src/$file"
  lineno=$(wc -l < "$work/tree/src/$file")
  out=$("$check" "$work/tree" 2>&1); rc=$?
  [[ $named == line ]] && named="src/$file:$lineno:"
  if [[ -n $named ]]; then
    if [[ $rc -eq 0 ]]; then
      echo "FAIL $name: the check passed"; failures=$((failures + 1))
    elif [[ $out != *"$named"* ]]; then
      echo "FAIL $name: $named is not named in: $out"; failures=$((failures + 1))
    fi
  elif [[ $rc -ne 0 ]]; then
    echo "FAIL $name: the check refused: $out"; failures=$((failures + 1))
  fi
done <<'ROWS'
DownwardIncludePasses|lifecycle/Start.cpp|#include "output/Output.h"|
SubfolderCountsAsItsFolder|output/mail/Mail.cpp|#include "output/Output.h"|
NeighbourHeaderPasses|output/mail/Mail.cpp|#include "../Output.h"|
QtIncludesAnyLayer|qt/Print.cpp|#include "batch/Batch.h"|
UpwardIncludeRefused|pages/Navigation.cpp|#include "output/Output.h"|line
UpwardIncludeFromAHeaderRefused|platform/Text.h|#include "model/Program.h"|line
RelativeUpwardIncludeRefused|pages/Navigation.cpp|#include "../output/Output.h"|line
EngineFolderAboveItsNeighbourRefused|output/Output.cpp|#include "lifecycle/Lifecycle.h"|line
CoreIncludingQtRefused|events/Events.cpp|#include "qt/MainWindow.h"|line
QtHeaderInTheCoreRefused|store/Script.cpp|#include <QString>|line
FolderWithoutALayerRefused|extra/Thing.cpp|#include "platform/Text.h"|src/extra/
ROWS

exit $((failures > 0))
