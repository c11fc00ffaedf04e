#!/usr/bin/env bash
# The Windows build under wine: the protocol tests of tests/protocol/ against
# vorpent.exe, through wine_engine.sh (the signature of "vorpent.exe bench"
# and the hostile-input tests among them), then the fuzzer's corpus replayed
# through the Linux binary and the .exe, whose outputs must be the same
# bytes. wine's prefix lives in the build folder, and its
# server is kept up for the run: a start then takes a few hundredths of a
# second instead of seconds.
#
# Usage: tests/protocol/wine_protocol.sh [protocol_tests] [vorpent.exe] [linux vorpent]
#        (default: build/tests/protocol_tests, build-win/vorpent.exe, build/vorpent)
#
# Left out, with the reason:
# - HashAllocation.*: they cap the engine's address space (RLIMIT_AS) so
#   that the hash table cannot be allocated. wine reserves the Windows
#   address space when it starts, so the table's allocation comes from
#   space already counted and no cap can make it fail alone.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tests=$(realpath "${1:-build/tests/protocol_tests}")
exe=$(realpath "${2:-build-win/vorpent.exe}")
linux=$(realpath "${3:-build/vorpent}")
excluded='HashAllocation.*'

export WINEPREFIX=${WINEPREFIX:-$(dirname "$exe")/wine}
export WINEDEBUG=-all
# No Mono or Gecko: the engine is a console program, and there is no network to fetch them.
export WINEDLLOVERRIDES="mscoree,mshtml="
export VORPENT_WINDOWS_EXE=$exe
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
mkdir -p "$WINEPREFIX"
# A server left from an earlier run of this prefix would refuse the new one.
"$wineserver" -k 2>/dev/null || true
"$wineserver" -w
"$wineserver" -p
trap '"$wineserver" -k || true' EXIT
# A first start, on no input, fills a new prefix (some seconds) and starts
# wine's own services, which stay up with the server: started by a test's
# engine they would inherit its pipes, and the test would wait for their end.
"$here/wine_engine.sh" </dev/null >/dev/null 2>&1 || true

start=$(date +%s)
status=0
log=$(mktemp)
VORPENT_BINARY=$here/wine_engine.sh "$tests" --gtest_filter="-$excluded" >"$log" 2>&1 || status=1
grep -E '^\[  (FAILED|PASSED|SKIPPED) |Failure' "$log" || true
[ $status -eq 0 ] || cat "$log"
passed=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\?\./\1/p' "$log")
rm -f "$log"
echo "protocol tests under wine: ${passed:-0} passed, excluded $excluded"

# Left out of the comparison: the iterations of a one-node root search,
# which run until the clock, so their number depends on how fast the lines
# get out (and wine's writes are slower than Linux's).
"$here/../../tools/replay_outputs.py" "$linux" "$here/wine_engine.sh" "$here/../fuzz/corpus" --jobs 1 \
    --drop '^info depth [0-9]+ seldepth 0 ' || status=1
echo "wine lane: $(( $(date +%s) - start )) s"
[ $status -eq 0 ] || echo "protocol tests under wine: failed" >&2
exit $status
