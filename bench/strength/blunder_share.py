#!/usr/bin/env python3
"""The share of a player's moves that lose a lot, by Stockfish's judgement.

For each move of each player (or only those named), Stockfish at a fixed
depth scores the position before and after it from the mover's side; the
loss is the difference, with scores capped at +-CAP (a mate counts as the
cap, so moves inside a decided game lose nothing past it). A move losing at
least THRESHOLD centipawns is a blunder. Prints, per player: moves, blunders,
their share, and the mean loss.

Usage: bench/strength/blunder_share.py [--player NAME]... [--depth 10] [--cap 1000]
                              [--threshold 300] [--games N]
                              [--stockfish /usr/games/stockfish] GAMES.pgn...
Needs python-chess (1.11 or later) importable, e.g. through PYTHONPATH.
"""
import argparse
import sys

import chess
import chess.engine
import chess.pgn


def main():
    ap = argparse.ArgumentParser(usage=__doc__)
    ap.add_argument("pgns", nargs="+")
    ap.add_argument("--player", action="append")
    ap.add_argument("--depth", type=int, default=10)
    ap.add_argument("--cap", type=int, default=1000)
    ap.add_argument("--threshold", type=int, default=300)
    ap.add_argument("--games", type=int, default=0, help="at most this many games of each file (0: all)")
    ap.add_argument("--stockfish", default="/usr/games/stockfish")
    a = ap.parse_args()

    stats = {}  # player -> [moves, blunders, total loss]
    with chess.engine.SimpleEngine.popen_uci(a.stockfish) as sf:
        sf.configure({"Threads": 1, "Hash": 16})

        def value(board, mover, game_id):
            """The position's score for mover, capped."""
            outcome = board.outcome(claim_draw=False)
            if outcome is not None:
                if outcome.winner is None:
                    return 0
                return a.cap if outcome.winner == mover else -a.cap
            info = sf.analyse(board, chess.engine.Limit(depth=a.depth), game=game_id)
            cp = info["score"].pov(mover).score(mate_score=100000)
            return max(-a.cap, min(a.cap, cp))

        for path in a.pgns:
            with open(path, encoding="utf-8", errors="replace") as f:
                count = 0
                while a.games == 0 or count < a.games:
                    game = chess.pgn.read_game(f)
                    if game is None:
                        break
                    count += 1
                    names = {chess.WHITE: game.headers.get("White"), chess.BLACK: game.headers.get("Black")}
                    if a.player and not any(n in a.player for n in names.values()):
                        continue
                    board = game.board()
                    game_id = object()  # one hash per game
                    before = None  # the score of the current position for the side to move
                    for move in game.mainline_moves():
                        mover = board.turn
                        name = names[mover]
                        wanted = not a.player or name in a.player
                        board.push(move)
                        # Only positions next to a wanted move are scored.
                        next_wanted = not a.player or names[board.turn] in a.player
                        if wanted or next_wanted:
                            if wanted and before is None:
                                board.pop()
                                before = value(board, mover, game_id)
                                board.push(move)
                            after_for_next = value(board, board.turn, game_id)
                            if wanted:
                                loss = max(0, before - (-after_for_next))
                                s = stats.setdefault(name, [0, 0, 0])
                                s[0] += 1
                                s[1] += loss >= a.threshold
                                s[2] += loss
                            before = after_for_next
                        else:
                            before = None
            print(f"{path}: {count} games", file=sys.stderr)

    print(f"Stockfish depth {a.depth}, scores capped at {a.cap}, blunder: a loss of {a.threshold} cp or more")
    for name in sorted(stats):
        moves, blunders, total = stats[name]
        print(f"{name}: moves {moves}  blunders {blunders}  share {100 * blunders / moves:.2f}%  "
              f"mean loss {total / moves:.0f} cp")


if __name__ == "__main__":
    main()
