#!/bin/sh
# The Windows build as the protocol tests' engine: runs vorpent.exe under
# wine with wine's own messages off, so that standard error stays the
# engine's. Name this script in VORPENT_BINARY.
#
# The .exe: VORPENT_WINDOWS_EXE, else build-win/vorpent.exe of this tree.
# Start wine's server first with `wineserver -p` (test.sh does): a start
# then takes a few hundredths of a second instead of seconds.
exe=${VORPENT_WINDOWS_EXE:-$(dirname "$0")/../../build-win/vorpent.exe}
for wine in "$(command -v wine64)" /usr/lib/wine/wine64 "$(command -v wine)"; do
    [ -n "$wine" ] && [ -x "$wine" ] && break
done
WINEDEBUG=-all exec "$wine" "$exe" "$@"
