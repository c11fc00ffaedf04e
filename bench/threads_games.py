#!/usr/bin/env python3
"""Threads N against Threads 1 in game-like searches: the positions of some
games, searched in order by one process per setting, so that the table is
kept from move to move as in a game (Full UCI, Hash 64).

  - at a fixed time per move (go movetime MS): the mean depth reached on one
    thread, on N, and on one thread at twice the time;
  - at a fixed depth (go depth D): the time to reach it on N threads against
    one, the median over the positions (those of 20 ms or more on one
    thread) and the ratio of the totals.

Usage: bench/threads_games.py ENGINE GAMES.pgn [--threads 2] [--games 4]
                              [--moves 60] [--ms 250] [--depth 9]
Needs python-chess (1.11 or later) importable, e.g. through PYTHONPATH; the
games may be those of bench/threads_match.sh.
"""
import argparse
import re
import statistics
import subprocess

import chess.pgn


def start(engine, threads):
    p = subprocess.Popen([engine], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    p.stdin.write("uci\nsetoption name Full UCI value true\nsetoption name Hash value 64\n"
                  f"setoption name Threads value {threads}\nucinewgame\nisready\n")
    p.stdin.flush()
    for line in p.stdout:
        if line.startswith("readyok"):
            break
    return p


def play_through(engine, threads, game, moves, go):
    """(depth, ms) of the last report of each search, one per position of
    the game's first moves."""
    p = start(engine, threads)
    fen = game.headers.get("FEN")
    base = f"position fen {fen}" if fen else "position startpos"
    played, found = [], []
    for move in list(game.mainline_moves())[:moves]:
        p.stdin.write(f"{base} moves {' '.join(played)}\n{go}\n")
        p.stdin.flush()
        last = None
        for line in p.stdout:
            if line.startswith("info depth") and " pv " in line:
                last = line
            if line.startswith("bestmove"):
                break
        found.append((int(re.search(r"depth (\d+)", last).group(1)), int(re.search(r" time (\d+)", last).group(1))))
        played.append(move.uci())
    p.stdin.write("quit\n")
    p.stdin.flush()
    p.wait()
    return found


def main():
    ap = argparse.ArgumentParser(usage=__doc__)
    ap.add_argument("engine")
    ap.add_argument("pgn")
    ap.add_argument("--threads", type=int, default=2)
    ap.add_argument("--games", type=int, default=4)
    ap.add_argument("--moves", type=int, default=60)
    ap.add_argument("--ms", type=int, default=250)
    ap.add_argument("--depth", type=int, default=9)
    a = ap.parse_args()
    games = []
    with open(a.pgn) as f:
        while len(games) < a.games:
            g = chess.pgn.read_game(f)
            if g is None:
                break
            games.append(g)

    def mean_depth(threads, ms):
        depths = [d for g in games for d, _ in play_through(a.engine, threads, g, a.moves, f"go movetime {ms}")]
        return sum(depths) / len(depths), len(depths)

    one, positions = mean_depth(1, a.ms)
    many, _ = mean_depth(a.threads, a.ms)
    twice, _ = mean_depth(1, 2 * a.ms)
    print(f"{positions} positions of {len(games)} games, go movetime {a.ms}: mean depth {one:.2f} on 1 thread, "
          f"{many:.2f} on {a.threads}, {twice:.2f} on 1 at {2 * a.ms} ms")

    ratios, total_one, total_many = [], 0, 0
    for g in games:
        t1 = play_through(a.engine, 1, g, a.moves, f"go depth {a.depth}")
        tn = play_through(a.engine, a.threads, g, a.moves, f"go depth {a.depth}")
        for (_, ms1), (_, msn) in zip(t1, tn):
            total_one += ms1
            total_many += msn
            if ms1 >= 20:
                ratios.append(ms1 / max(msn, 1))
    print(f"go depth {a.depth}: {a.threads} threads reach it {statistics.median(ratios):.2f} times as fast as 1 "
          f"(median of {len(ratios)} positions), {total_one / max(total_many, 1):.2f} in total")


if __name__ == "__main__":
    main()
