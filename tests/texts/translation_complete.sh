#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The German translation holds every text the programs mark for translation, each translated,
# and nothing they no longer say: Qt's lupdate, run over the sources into a copy of the .ts
# file, finds no new text, drops no obsolete one and reads every call.
# Usage: translation_complete.sh LUPDATE SOURCE_FOLDER TS_FILE WORK_FOLDER
set -euo pipefail
lupdate=$1 sources=$2 ts=$3 work=$4

mkdir -p "$work"
copy="$work/$(basename "$ts")"
cp "$ts" "$copy"
said=$("$lupdate" -locations none -no-obsolete -extensions cpp,h "$sources" -ts "$copy" 2>&1)
printf '%s\n' "$said"

fail=0
if ! grep -q '(0 new and' <<<"$said"; then
    echo "FAIL: texts without a German translation: run lupdate as above on $ts and translate them"
    fail=1
fi
if grep -q 'obsolete' <<<"$said"; then
    echo "FAIL: $ts translates texts the programs no longer say"
    fail=1
fi
# A call lupdate cannot read ("Cannot invoke tr() like this", a class without tr functions …).
if grep -E '^[^ ]+:[0-9]+: ' <<<"$said"; then
    echo "FAIL: lupdate could not read every call"
    fail=1
fi
if grep -n -E 'type="(unfinished|vanished|obsolete)"|<translation></translation>' "$ts"; then
    echo "FAIL: $ts has messages without a translation"
    fail=1
fi
if [ "$fail" -ne 0 ]; then
    diff "$ts" "$copy" || true
    exit 1
fi
echo "every message has its German translation ($(grep -c '<message>' "$ts") messages)"
