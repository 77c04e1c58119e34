#!/usr/bin/env bash
# Every text the code shows (Translated, QV_TEXT, Qt's translate and
# QT_TRANSLATE_NOOP) has a finished entry in each translations/*.ts, and no .ts
# keeps a text the code no longer has. The check runs on the sources as they
# are, then on a copy with one new shown text, which it must refuse by name.
# Arguments: the source folder, lupdate, lrelease.
set -uo pipefail
source_dir=$1 lupdate=$2 lrelease=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Names each entry of a .ts file that is not finished or is kept for a text gone.
check_ts() {
  python3 - "$1" <<'PY'
import sys, xml.etree.ElementTree as ET
path = sys.argv[1]
for context in ET.parse(path).getroot().iter('context'):
    for message in context.iter('message'):
        translation = message.find('translation')
        kind = translation.get('type')
        # A carriage return is written as a <byte/> element of its own.
        text = ''.join(translation.itertext()).strip() or len(translation)
        source = ''.join(message.find('source').itertext())
        where = f"{path.rsplit('/', 1)[-1]}: {context.findtext('name')}: {source!r}"
        if kind in ('vanished', 'obsolete'):
            print(f"{where} is no longer in the code")
        elif kind == 'unfinished' or not text:
            print(f"{where} has no finished translation")
PY
}

# Prints what is wrong with the translations of the tree in $1; empty when nothing.
problems() {
  local tree=$1 ts name
  find "$tree/src" -name '*.cpp' -o -name '*.h' | sort > "$work/sources.lst"
  for ts in "$source_dir"/translations/*.ts; do
    name=$(basename "$ts")
    cp "$ts" "$work/$name"
    "$lupdate" -tr-function-alias translate+=Translated,QT_TRANSLATE_NOOP+=QV_TEXT -locations none \
      -no-ui-lines @"$work/sources.lst" -ts "$work/$name" > "$work/lupdate.out" 2>&1 ||
      { echo "$name: lupdate failed: $(cat "$work/lupdate.out")"; continue; }
    # The file as committed, then as the code's texts leave it.
    check_ts "$ts"
    check_ts "$work/$name"
    "$lrelease" "$ts" -qm "$work/check.qm" > "$work/lrelease.out" 2>&1 || echo "$name: lrelease failed"
    grep -q ' 0 unfinished' "$work/lrelease.out" || echo "$name: lrelease: $(cat "$work/lrelease.out")"
  done
}

failures=0
found=$(problems "$source_dir")
if [ -n "$found" ]; then
  echo "FAIL: the translations do not match the code:"; echo "$found"; failures=$((failures + 1))
fi

# A copy of the sources with one more shown text.
mkdir -p "$work/tree"
cp -r "$source_dir/src" "$work/tree/src"
printf '\nnamespace qv {\nstd::string ShownNow() { return Translated("Message", "A text nobody translated."); }\n}\n' \
  >> "$work/tree/src/shell/About.cpp"
found=$(problems "$work/tree")
if ! grep -q "'A text nobody translated.' has no finished translation" <<< "$found"; then
  echo "FAIL: a new shown text without a translation was not named:"; echo "$found"; failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] && echo "translations match the code"
exit $((failures > 0))
