#!/usr/bin/env python3
"""Measures a strength level of Vorpent on Stockfish's UCI_Elo scale.

  bench/strength/calibrate.py [options] ELO SF_ELO
      our level ELO (or "full": no strength limit) against Stockfish with
      UCI_LimitStrength at SF_ELO; our level's rating is SF_ELO + the
      difference printed.
  bench/strength/calibrate.py [options] --versus ELO_A ELO_B
      two of our levels head to head (ELO_A's view).
  bench/strength/calibrate.py --summary GAMES.pgn [PLAYER]
      the tally of an existing PGN, from PLAYER's view (default: the first
      White player).

Games at 10+0.1 by default, Threads 1 and a small Hash for both, Full UCI on
for ours, each opening of the book played with both colours, the book read
in order so that every run sees the same openings. Prints games, W/D/L, the
score and the Elo difference with its 95% interval.

Options: --engine PATH (build/vorpent), --games N (100, even), --tc TC
(10+0.1), --concurrency N (1), --book FILE (bench/strength_book.epd, made by
bench/make_book.py), --pgn FILE (where the games go; default a name from
the levels in the current folder), --fastchess PATH (or $FASTCHESS: a fastchess
binary), --stockfish PATH ($STOCKFISH, else
/usr/games/stockfish). The engine may be any command that runs a UCI
engine with Vorpent's options. --timemargin MS (100) forgives an overrun of
the clock that small, and --overhead MS sets both engines' Move Overhead:
on a busy machine a process waits for the processor, and the wait counts on
its clock. A game ends early when both engines score it 1000 cp or more for
the same side over three moves each (--no-adjudication: never).
"""
import argparse
import math
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))


def tally(pgn_path, player=None):
    """W, D, L of player over the games of a PGN, and the time losses of each side."""
    w = d = l = 0
    losses_on_time = {}
    text = open(pgn_path, encoding="utf-8", errors="replace").read()
    for game in re.split(r"\n(?=\[Event )", text):
        tags = dict(re.findall(r'^\[(\w+) "([^"]*)"\]', game, re.M))
        if "Result" not in tags or tags["Result"] == "*":
            continue
        if player is None:
            player = tags["White"]
        if player not in (tags["White"], tags["Black"]):
            continue
        result = tags["Result"]
        if result == "1/2-1/2":
            d += 1
        elif (result == "1-0") == (tags["White"] == player):
            w += 1
        else:
            l += 1
        if "time" in tags.get("Termination", "") or re.search(r"loses on time", game):
            loser = tags["Black"] if result == "1-0" else tags["White"]
            losses_on_time[loser] = losses_on_time.get(loser, 0) + 1
    return player, w, d, l, losses_on_time


def elo_of(score):
    return -400 * math.log10(1 / score - 1)


def report(player, w, d, l, losses_on_time):
    n = w + d + l
    if n == 0:
        print(f"{player}: no games")
        return
    score = (w + d / 2) / n
    # The 95% interval of the score from the spread of the game results,
    # carried through the Elo curve.
    var = (w * (1 - score) ** 2 + d * (0.5 - score) ** 2 + l * score**2) / n
    half = 1.96 * math.sqrt(var / n)
    bound = lambda s: elo_of(min(max(s, 1e-4), 1 - 1e-4))
    lo, mid, hi = bound(score - half), bound(score), bound(score + half)
    print(f"{player}: games {n}  W/D/L {w}/{d}/{l}  score {100 * score:.1f}%  "
          f"Elo {mid:+.0f} [{lo:+.0f}, {hi:+.0f}] (95%)")
    if losses_on_time:
        print("time losses: " + ", ".join(f"{k} {v}" for k, v in sorted(losses_on_time.items())))
    else:
        print("time losses: none")


def ours(name, elo, engine):
    args = ["-engine", f"cmd={engine}", f"name={name}", "option.Full UCI=true"]
    if elo != "full":
        args += ["option.UCI_LimitStrength=true", f"option.UCI_Elo={elo}"]
    return args


def main():
    ap = argparse.ArgumentParser(usage=__doc__.replace("%", "%%"))  # argparse formats the usage
    ap.add_argument("levels", nargs="*")
    ap.add_argument("--versus", action="store_true")
    ap.add_argument("--summary")
    ap.add_argument("--engine", default="build/vorpent")
    ap.add_argument("--games", type=int, default=100)
    ap.add_argument("--tc", default="10+0.1")
    ap.add_argument("--concurrency", type=int, default=1)
    ap.add_argument("--book", default=os.path.join(HERE, "..", "strength_book.epd"))
    ap.add_argument("--pgn")
    ap.add_argument("--timemargin", type=int, default=100)
    ap.add_argument("--overhead", type=int)
    ap.add_argument("--no-adjudication", action="store_true")
    ap.add_argument("--fastchess", default=os.environ.get("FASTCHESS"))
    ap.add_argument("--stockfish", default=os.environ.get("STOCKFISH", "/usr/games/stockfish"))
    a = ap.parse_args()

    if a.summary:
        report(*tally(a.summary, a.levels[0] if a.levels else None))
        return
    if len(a.levels) != 2 or not a.fastchess:
        sys.exit(__doc__)
    first, second = a.levels
    engine = os.path.abspath(a.engine) if os.path.exists(a.engine) else a.engine
    if a.versus:
        name = f"vorpent-{first}"
        players = ours(name, first, engine) + ours(f"vorpent-{second}", second, engine)
    else:
        name = f"vorpent-{first}"
        players = ours(name, first, engine) + [
            "-engine", f"cmd={a.stockfish}", f"name=stockfish-{second}",
            "option.UCI_LimitStrength=true", f"option.UCI_Elo={second}"]
    pgn = os.path.abspath(a.pgn or f"{name}-vs-{'vorpent' if a.versus else 'stockfish'}-{second}.pgn")
    cmd = [a.fastchess, *players,
           "-each", f"tc={a.tc}", f"timemargin={a.timemargin}", "option.Threads=1", "option.Hash=16", "proto=uci",
           *([f"option.Move Overhead={a.overhead}"] if a.overhead is not None else []),
           "-rounds", str((a.games + 1) // 2), "-games", "2", "-repeat",
           "-openings", f"file={os.path.abspath(a.book)}", "format=epd", "order=sequential",
           "-pgnout", f"file={pgn}", "append=false",
           *([] if a.no_adjudication else ["-resign", "movecount=3", "score=1000", "twosided=true"]),
           "-concurrency", str(a.concurrency), "-recover", "-ratinginterval", "0"]
    # fastchess leaves its state file in the folder it runs in.
    with tempfile.TemporaryDirectory() as work:
        with open(os.path.join(work, "fastchess.log"), "w") as log:
            rc = subprocess.call(cmd, cwd=work, stdout=log, stderr=subprocess.STDOUT)
        if rc != 0:
            sys.stderr.write(open(os.path.join(work, "fastchess.log")).read()[-3000:])
            sys.exit(f"fastchess failed ({rc})")
    print(f"games in {pgn}")
    report(*tally(pgn, name))


if __name__ == "__main__":
    main()
