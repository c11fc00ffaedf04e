#!/usr/bin/env python3
"""Chess960 games against a reference engine through fastchess: the proof
that the engine plays Fischer Random over the protocol without an illegal
move, a forfeit or a line fastchess finds wrong, and that it castles.

Usage: bench/chess960_games.py ENGINE FASTCHESS REFERENCE [--games 200]
           [--elo 2000] [--tc 10+0.1] [--concurrency 1] [--out DIR]

ENGINE is build/vorpent; FASTCHESS the binary that the fastchess tool's
build script prints; REFERENCE an engine with UCI_LimitStrength and UCI_Elo
(Debian: apt-get install stockfish, /usr/games/stockfish), played at --elo.
Needs python-chess on PYTHONPATH. The openings are the 960 start positions,
in random order, each game's pair with both colours. Prints the games, the
score, the illegal moves, time forfeits and fastchess's warnings about our
engine (its PV checks among them), and how many games have a castling, ours
and anyone's; exits 1 if any illegal move, forfeit or warning concerns us.
"""
import argparse
import os
import re
import subprocess
import sys

import chess
import chess.pgn


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("engine")
    ap.add_argument("fastchess")
    ap.add_argument("reference")
    ap.add_argument("--games", type=int, default=200)
    ap.add_argument("--elo", type=int, default=2000)
    ap.add_argument("--tc", default="10+0.1")
    ap.add_argument("--concurrency", type=int, default=1)
    ap.add_argument("--out", default="build/chess960-games")
    a = ap.parse_args()
    os.makedirs(a.out, exist_ok=True)
    book = os.path.join(a.out, "starts.epd")
    with open(book, "w") as f:
        for n in range(960):
            board = chess.Board.from_chess960_pos(n)
            f.write(board.epd(shredder=True) + "\n")
    pgn = os.path.join(a.out, "games.pgn")
    if os.path.exists(pgn):
        os.remove(pgn)
    cmd = [a.fastchess, "-variant", "fischerandom",
           "-engine", f"cmd={os.path.abspath(a.engine)}", "name=vorpent", "option.Full UCI=true",
           "-engine", f"cmd={a.reference}", "name=reference", "option.UCI_LimitStrength=true",
           f"option.UCI_Elo={a.elo}", "option.Threads=1", "option.Hash=16",
           "-each", f"tc={a.tc}", "-rounds", str(a.games // 2), "-games", "2", "-repeat",
           "-openings", f"file={book}", "format=epd", "order=random",
           "-concurrency", str(a.concurrency), "-pgnout", f"file={pgn}", "-recover"]
    log = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True).stdout
    with open(os.path.join(a.out, "fastchess.log"), "w") as f:
        f.write(log)
    warnings = [l for l in log.splitlines() if l.startswith("Warning;") and "vorpent" in l]

    games = illegal = forfeits = ours_castle = any_castle = 0
    wins = draws = losses = 0
    with open(pgn) as f:
        while (game := chess.pgn.read_game(f)) is not None:
            games += 1
            ours = chess.WHITE if game.headers["White"] == "vorpent" else chess.BLACK
            term = game.headers.get("Termination", "")
            loser_is_us = (game.headers["Result"] == "0-1") == (ours == chess.WHITE)
            if term == "illegal move" and loser_is_us:
                illegal += 1
            if term == "time forfeit" and loser_is_us:
                forfeits += 1
            result = game.headers["Result"]
            if result == "1/2-1/2":
                draws += 1
            elif (result == "1-0") == (ours == chess.WHITE):
                wins += 1
            else:
                losses += 1
            board = game.board()
            castled = {chess.WHITE: False, chess.BLACK: False}
            for move in game.mainline_moves():
                if board.is_castling(move):
                    castled[board.turn] = True
                board.push(move)
            ours_castle += castled[ours]
            any_castle += castled[chess.WHITE] or castled[chess.BLACK]
    score = (wins + draws / 2) / games if games else 0
    print(f"games {games} (tc {a.tc}, reference at UCI_Elo {a.elo}): +{wins} ={draws} -{losses}, score {score:.1%}")
    print(f"illegal moves by vorpent: {illegal}; time forfeits by vorpent: {forfeits}; "
          f"fastchess warnings about vorpent: {len(warnings)}")
    print(f"games with a castling: by vorpent {ours_castle}, by either side {any_castle} of {games}")
    for w in warnings[:10]:
        print("  " + w)
    return 1 if illegal or forfeits or warnings else 0


if __name__ == "__main__":
    sys.exit(main())
