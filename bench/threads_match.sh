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
# The games go to threads-match.pgn, fastchess's report to standard output.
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

exec "$fastchess" \
    -engine cmd="$engine" name="threads-$threads" option.Threads="$threads" \
    -engine cmd="$engine" name="threads-1" option.Threads=1 \
    -each proto=uci tc="$tc" "option.Full UCI=true" option.Hash=64 \
    -openings file="$here/strength_book.epd" format=epd order=sequential \
    -rounds $((games / 2)) -games 2 -repeat -concurrency 1 \
    -ratinginterval 20 -recover \
    -pgnout file=threads-match.pgn
