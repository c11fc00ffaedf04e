#!/usr/bin/env python3
"""Rates the beginner levels below Stockfish's UCI_Elo floor with a chain of
matches: each rung plays a rung already rated, and takes that rating plus
the Elo difference of its score.

  bench/strength/ladder.py [options] A B [A B ...]
      plays each pair A against B (A's view) and prints the tally.
  bench/strength/ladder.py --rate DIR --anchor NAME=ELO [...] A B [A B ...]
      no games: rates the chain from the PGNs a run left in DIR. Each pair's
      A takes B's rating plus the difference of A's score; a pair whose A
      is rated already (an anchor, say) is a check and prints what the
      match alone would give it. The chain's interval adds the intervals of
      the matches along it in quadrature.
  bench/strength/ladder.py --summary GAMES.pgn [PLAYER]
      the tally of an existing PGN from PLAYER's view.

Players:
  vorpent-ELO    Vorpent at UCI_Elo ELO (Full UCI, UCI_LimitStrength)
  sf-ELO         Stockfish with UCI_LimitStrength at UCI_Elo ELO
  sf0-nN         Stockfish at Skill Level 0 searching N nodes a move
  sf0-dN         Stockfish at Skill Level 0 searching N plies a move
  phalanx-eN     Phalanx at easy level N (1 hardest .. 99 easiest), no book
                 or learning, played through bench/strength/xboard_uci.py
  random         a random legal move (bench/strength/random_player.py)

Games at --tc (10+0.1), Threads 1 and Hash 16 where a player has them, the
openings of bench/strength_book.epd in order, each with both colours, no
adjudication (a beginner's lost position is still a game). Prints games,
W/D/L, the score and the Elo difference with its 95% interval.

Options: --engine PATH (build/vorpent), --games N (200, even), --tc TC,
--concurrency N (1), --pgn-dir DIR (.), --fastchess PATH (or $FASTCHESS),
--stockfish PATH ($STOCKFISH, else /usr/games/stockfish), --phalanx PATH
(/usr/games/phalanx). python-chess must be on PYTHONPATH for the random
player and Phalanx.
"""
import argparse
import math
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
BOOK = os.path.join(HERE, "..", "strength_book.epd")
PHALANX_LIMIT_S = 10


def player(name, a):
    """fastchess's -engine arguments for a player's name."""
    args = ["-engine", f"name={name}"]
    clock = [f"tc={a.tc}"]
    if m := re.fullmatch(r"vorpent-(\d+)", name):
        return args + [f"cmd={a.engine}", "option.Full UCI=true", "option.UCI_LimitStrength=true",
                       f"option.UCI_Elo={m[1]}", "option.Threads=1", "option.Hash=16", *clock]
    if m := re.fullmatch(r"sf-(\d+)", name):
        return args + [f"cmd={a.stockfish}", "option.UCI_LimitStrength=true", f"option.UCI_Elo={m[1]}",
                       "option.Threads=1", "option.Hash=16", *clock]
    if m := re.fullmatch(r"sf0-([nd])(\d+)", name):
        limit = "nodes" if m[1] == "n" else "depth"
        return args + [f"cmd={a.stockfish}", "option.Skill Level=0", f"{limit}={m[2]}",
                       "option.Threads=1", "option.Hash=16", *clock]
    if m := re.fullmatch(r"phalanx-e(\d+)", name):
        # Phalanx's easy levels search a hundred or so nodes a second and pace
        # themselves on a clock badly, overrunning a short one, and take one
        # to three seconds for a second a move: the bridge gives them a
        # second a move, the match runner a limit they never reach.
        return args + [f"cmd={sys.executable}", f"args={os.path.join(HERE, 'xboard_uci.py')} --st 1 "
                       f"{a.phalanx} -e {m[1]} -b- -l-", f"st={PHALANX_LIMIT_S}"]
    if name == "random":
        return args + [f"cmd={sys.executable}", f"args={os.path.join(HERE, 'random_player.py')}", *clock]
    sys.exit(f"unknown player {name}")


def tally(pgn_path, name):
    w = d = l = 0
    text = open(pgn_path, encoding="utf-8", errors="replace").read()
    for game in re.split(r"\n(?=\[Event )", text):
        tags = dict(re.findall(r'^\[(\w+) "([^"]*)"\]', game, re.M))
        if tags.get("Result", "*") == "*" or name not in (tags.get("White"), tags.get("Black")):
            continue
        if tags["Result"] == "1/2-1/2":
            d += 1
        elif (tags["Result"] == "1-0") == (tags["White"] == name):
            w += 1
        else:
            l += 1
    return w, d, l


def elo_of(score):
    s = min(max(score, 1e-4), 1 - 1e-4)
    return -400 * math.log10(1 / s - 1)


def difference(w, d, l):
    """The Elo difference of a score and its 95% interval, from the spread of
    the game results carried through the Elo curve."""
    n = w + d + l
    score = (w + d / 2) / n
    var = (w * (1 - score) ** 2 + d * (0.5 - score) ** 2 + l * score**2) / n
    half = 1.96 * math.sqrt(var / n)
    return score, elo_of(score), elo_of(score - half), elo_of(score + half)


def report(label, w, d, l):
    if w + d + l == 0:
        print(f"{label}: no games")
        return
    score, mid, lo, hi = difference(w, d, l)
    print(f"{label}: games {w + d + l}  W/D/L {w}/{d}/{l}  score {100 * score:.1f}%  "
          f"Elo {mid:+.0f} [{lo:+.0f}, {hi:+.0f}] (95%)", flush=True)


def rate(a):
    """The chain's ratings from the PGNs of a run, in the order of the pairs."""
    rating = {}  # name: (elo, half width of its 95% interval)
    for anchor in a.anchor:
        name, elo = anchor.split("=")
        rating[name] = (float(elo), 0.0)
    print("| Player | Opponent | Games | W/D/L | Score | Difference, 95% | Rating, 95% of the chain |")
    print("|---|---|---|---|---|---|---|")
    for first, second in zip(a.players[::2], a.players[1::2]):
        pgn = os.path.join(a.rate, f"{first}_vs_{second}.pgn")
        if not os.path.exists(pgn):
            pgn = os.path.join(a.rate, f"{second}_vs_{first}.pgn")
        w, d, l = tally(pgn, first)
        if second not in rating:
            sys.exit(f"{second} is not rated before {first} meets it")
        score, mid, lo, hi = difference(w, d, l)
        base, base_half = rating[second]
        half = math.hypot((hi - lo) / 2, base_half)
        elo = base + mid
        check = first in rating
        if not check:
            rating[first] = (elo, half)
        shown = f"{elo:.0f} ± {half:.0f}" + (" (a check: rated before)" if check else "")
        print(f"| {first} | {second} | {w + d + l} | {w}/{d}/{l} | {100 * score:.1f}% | "
              f"{mid:+.0f} [{lo:+.0f}, {hi:+.0f}] | {shown} |")


def match(a, first, second):
    pgn = os.path.abspath(os.path.join(a.pgn_dir, f"{first}_vs_{second}.pgn"))
    cmd = [a.fastchess, *player(first, a), *player(second, a),
           "-each", "timemargin=200", "proto=uci",
           "-rounds", str((a.games + 1) // 2), "-games", "2", "-repeat",
           "-openings", f"file={os.path.abspath(a.book)}", "format=epd", "order=sequential",
           "-pgnout", f"file={pgn}", "append=false",
           "-concurrency", str(a.concurrency), "-recover", "-ratinginterval", "0"]
    # fastchess leaves its state file in the folder it runs in.
    with tempfile.TemporaryDirectory() as work:
        with open(os.path.join(work, "fastchess.log"), "w") as log:
            rc = subprocess.call(cmd, cwd=work, stdout=log, stderr=subprocess.STDOUT)
        if rc != 0:
            sys.stderr.write(open(os.path.join(work, "fastchess.log")).read()[-3000:])
            sys.exit(f"fastchess failed ({rc})")
    report(f"{first} vs {second}", *tally(pgn, first))


def main():
    ap = argparse.ArgumentParser(usage=__doc__)
    ap.add_argument("players", nargs="*")
    ap.add_argument("--summary")
    ap.add_argument("--rate")
    ap.add_argument("--anchor", action="append", default=[])
    ap.add_argument("--engine", default="build/vorpent")
    ap.add_argument("--games", type=int, default=200)
    ap.add_argument("--tc", default="10+0.1")
    ap.add_argument("--concurrency", type=int, default=1)
    ap.add_argument("--book", default=BOOK)
    ap.add_argument("--pgn-dir", default=".")
    ap.add_argument("--fastchess", default=os.environ.get("FASTCHESS"))
    ap.add_argument("--stockfish", default=os.environ.get("STOCKFISH", "/usr/games/stockfish"))
    ap.add_argument("--phalanx", default="/usr/games/phalanx")
    a = ap.parse_args()
    if a.summary:
        pgn = a.summary
        name = a.players[0] if a.players else re.search(r'\[White "([^"]*)"\]', open(pgn).read())[1]
        report(name, *tally(pgn, name))
        return
    if a.rate and a.players and len(a.players) % 2 == 0:
        rate(a)
        return
    if not a.players or len(a.players) % 2 or not a.fastchess:
        sys.exit(__doc__)
    a.engine = os.path.abspath(a.engine)
    os.makedirs(a.pgn_dir, exist_ok=True)
    for first, second in zip(a.players[::2], a.players[1::2]):
        match(a, first, second)


if __name__ == "__main__":
    main()
