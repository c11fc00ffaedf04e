#!/bin/bash
# Plays many short games with a release binary to catch what must never
# happen in a match: a crash, an illegal move, a loss on time, a pv that is
# not a legal line. Then counts them from fastchess's log.
#
# Usage: FASTCHESS=path/to/fastchess tools/soak.sh engine stage games [concurrency]
#   engine       the binary to try (the one in the Linux release archive)
#   stage        which round robin:
#                  stockfish  both modes against Stockfish at UCI_Elo 1500,
#                             1800 and 2100, at 1+0.01
#                  levels     Full UCI at strength levels 1400, 1700 and 2000
#                             and the default mode at 1600, against each
#                             other and the full-strength engine, at 1+0.01
#                  slower     both modes, level 1500, Stockfish at 1800, 2+0.02
#                  movetime   Full UCI against Stockfish at 0.25 s a move
#                             (fastchess's st=0.25, which forfeits an answer
#                             1 ms late): the answer must come in time on a
#                             busy machine. Stockfish 15.1 answers a move time
#                             a millisecond late whatever its Move Overhead,
#                             so it alone gets a margin of 50 ms; ours is 0.
#                  windows    engine is vorpent.exe, run under wine: Full UCI
#                             against Stockfish at 1800, at 10+0.1 (wine starts
#                             slowly and its pipes add latency; concurrency 1)
#   games        games to play in the stage, rounded up to whole rounds
#   concurrency  games at a time (2; one per core, no more)
#   STOCKFISH    the opponent's binary (/usr/games/stockfish)
# Each stage writes soak-<stage>.pgn and soak-<stage>.log in the current
# folder and ends with the counts; `tools/soak.sh - count FILE...` counts
# again from logs already written.
#
# Engines as named in the games: full (Full UCI), plain (the default mode),
# full-NNNN and plain-NNNN (at UCI_Elo NNNN), sfNNNN (Stockfish at NNNN).
# Stockfish's warnings are its own (a limited Stockfish plays a move other
# than its pv's first); the counts list each engine's apart.
set -eu
here=$(cd "$(dirname "$0")" && pwd)

count() {
    echo "games finished: $(cat "$@" | grep -c '^Finished game')"
    echo "how they ended:"
    cat "$@" | grep '^Finished game' | grep -o '{[^}]*}' | sort | uniq -c | sort -rn
    # The result names the side ("White loses on time"), the game line the
    # engines: a loss is counted against the engine that played that side.
    echo "games not ended by the rules (time, illegal move, crash, stall), by engine:"
    cat "$@" | grep '^Finished game' | grep -v -E '\{(White mates|Black mates|Draw)' |
        sed -E 's/^Finished game [0-9]+ \(([^ ]+) vs ([^)]+)\): [^{]*\{(White|Black)[^ ]* ([^}]*)\}.*/\1 \2 \3 \4/' |
        awk '{ loser = ($3 == "White") ? $1 : $2; $1 = $2 = $3 = ""; print "  " loser ":" $0 }' |
        sed 's/:  */: /' | sort | uniq -c
    echo "warnings, by engine:"
    cat "$@" | grep '^Warning' | sed 's/^Warning; \(.*\) - .* from \(.*\)$/  \2: \1/' | sort | uniq -c
}

if [ "${1:-}" = - ] && [ "${2:-}" = count ]; then
    shift 2
    count "$@"
    exit
fi

fastchess=${FASTCHESS:?set FASTCHESS to the fastchess binary}
engine=$(realpath "${1:?engine binary}")
stage=${2:?stage}
games=${3:?games}
concurrency=${4:-2}
stockfish=${STOCKFISH:-/usr/games/stockfish}

full=(cmd="$engine" "option.Full UCI=true")
plain=(cmd="$engine")
limited() { echo option.UCI_LimitStrength=true option.UCI_Elo="$1"; }
case $stage in
stockfish)
    limit=tc=1+0.01
    engines=(-engine "${full[@]}" name=full -engine "${plain[@]}" name=plain)
    for elo in 1500 1800 2100; do
        engines+=(-engine cmd="$stockfish" name=sf$elo $(limited $elo))
    done ;;
levels)
    limit=tc=1+0.01
    engines=(-engine "${full[@]}" name=full)
    for elo in 1400 1700 2000; do
        engines+=(-engine "${full[@]}" name=full-$elo $(limited $elo))
    done
    engines+=(-engine "${plain[@]}" name=plain-1600 $(limited 1600)) ;;
slower)
    limit=tc=2+0.02
    engines=(-engine "${full[@]}" name=full -engine "${plain[@]}" name=plain
        -engine "${full[@]}" name=full-1500 $(limited 1500)
        -engine cmd="$stockfish" name=sf1800 $(limited 1800))
    ;;
movetime)
    limit=st=0.25
    engines=(-engine "${full[@]}" name=full
        -engine cmd="$stockfish" name=sf timemargin=50)
    ;;
windows)
    limit=tc=10+0.1
    # A prefix of its own beside the .exe, and wine's server kept up between
    # the games' starts.
    export VORPENT_WINDOWS_EXE=$engine WINEPREFIX=${WINEPREFIX:-$(dirname "$engine")/wine}
    mkdir -p "$WINEPREFIX"
    "$(command -v wineserver || echo /usr/lib/wine/wineserver)" -p
    # A new prefix is set up at the first start, which takes longer than
    # fastchess waits for "uciok".
    echo quit | "$here/../tests/protocol/wine_engine.sh" >/dev/null 2>&1
    engines=(-engine cmd="$here/../tests/protocol/wine_engine.sh" "option.Full UCI=true" name=full-exe
        -engine cmd="$stockfish" name=sf1800 $(limited 1800))
    ;;
*)
    echo "unknown stage: $stage" >&2
    exit 2 ;;
esac

# A round plays every pair of engines twice (an opening with both colours).
n=$(( $(printf '%s\n' "${engines[@]}" | grep -c '^-engine$') ))
pairs=$((n * (n - 1) / 2))
rounds=$(((games + 2 * pairs - 1) / (2 * pairs)))
"$fastchess" "${engines[@]}" \
    -each proto=uci "$limit" option.Hash=16 \
    -openings file="$here/../bench/strength_book.epd" format=epd order=random \
    -rounds "$rounds" -games 2 -repeat -concurrency "$concurrency" \
    -recover -pgnout file="soak-$stage.pgn" >"soak-$stage.log" 2>&1 || true
count "soak-$stage.log"
