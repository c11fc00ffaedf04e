#!/bin/bash
# Threads N against Threads 1, the same binary on both sides: the Elo that
# the extra threads are worth at a real time control.
#
# Usage: FASTCHESS=path/to/fastchess bench/threads_match.sh [engine] [games] [threads] [tc]
#   FASTCHESS  the fastchess binary (any recent build)
#   engine     Vorpent binary (build/vorpent)
#   games      games played, each opening with both colours (400)
#   threads    the threads of the first engine (2)
#   tc         the time control (10+0.1)
#   START      the book's first opening (1); shards of one match, run side by
#              side each on cores of its own (taskset -c), start at different
#              openings
#   PGN        where the games go (threads-match.pgn)
#   FIRST_TC   the first engine's time control (tc): with threads 1 and twice
#              tc, the match shows what doubled time is worth, the most a
#              second thread could give
# fastchess's report goes to standard output.
#
# Settings and why:
#  - Full UCI on both sides, so that the time plan and Move Overhead are the
#    ones a GUI gets;
#  - the balanced openings of bench/strength_book.epd, each played with both
#    colours, so that an opening's bias cancels;
#  - one game at a time: the threaded side needs the machine's cores to
#    itself, and a second game would take them from it.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
fastchess=${FASTCHESS:?set FASTCHESS to the fastchess binary}
engine=$(realpath "${1:-build/vorpent}")
games=${2:-400}
threads=${3:-2}
tc=${4:-10+0.1}
start=${START:-1}
pgn=${PGN:-threads-match.pgn}
first_tc=${FIRST_TC:-$tc}
first_name=threads-$threads
[ "$first_tc" = "$tc" ] || first_name="$first_name-at-$first_tc"

exec "$fastchess" \
    -engine cmd="$engine" name="$first_name" option.Threads="$threads" tc="$first_tc" \
    -engine cmd="$engine" name="threads-1" option.Threads=1 tc="$tc" \
    -each proto=uci "option.Full UCI=true" option.Hash=64 \
    -openings file="$here/strength_book.epd" format=epd order=sequential start="$start" \
    -rounds $((games / 2)) -games 2 -repeat -concurrency 1 \
    -ratinginterval 20 -recover \
    -pgnout file="$pgn"
