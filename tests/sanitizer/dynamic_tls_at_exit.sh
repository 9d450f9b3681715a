#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The sanitizer stage's leak check survives a thread's dynamic TLS block on every place of a
# page, offset 16 (where GCC 12's runtime misreads it) among them: run with the stage's
# ASAN_OPTIONS, each of 200 placements ends cleanly.
# Usage: dynamic_tls_at_exit.sh PROGRAM LIBRARY
set -u
program=$1 library=$2
out=$(mktemp)
trap 'rm -f "$out"' EXIT
hit16=0
for n in $(seq 0 199); do
    if ! "$program" "$library" "$n" >"$out" 2>&1; then
        echo "placement $n: the process did not end cleanly:" >&2
        cat "$out" >&2
        exit 1
    fi
    [ "$(head -n 1 "$out")" = 16 ] && hit16=$((hit16 + 1))
done
if [ "$hit16" -eq 0 ]; then
    echo "no placement put the block at offset 16: the test shows nothing" >&2
    exit 1
fi
echo "200 placements, $hit16 of them at offset 16, every leak check finished"
