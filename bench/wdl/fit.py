#!/usr/bin/env python3
"""Fits the win/draw/loss model of src/search/wdl.cpp to the engine's games.

Every move of the games carries the mover's score in its comment, as
fastchess writes it ("+0.29/7 0.035s"). Each such position with a score that
is not a mate gives a sample: the score from the side to move's view, the
non-king material of both sides (pawn 100, knight and bishop 330, rook 530,
queen 1050, capped at the 8460 of the start, as the engine caps it) and the
game's result from the same side's view.

The model: win = 1 / (1 + e^(-(score - centre) / width)), loss = the same at
-score, draw = the rest, with centre and width functions of m = material /
8460. It is fitted by maximum likelihood (the mean multinomial log-loss over
win/draw/loss) in two forms:
  score only   centre and width constant;
  material     centre and width linear in m (CENTRE_AT_NONE + CENTRE_PER_FULL
               * m, WIDTH_AT_NONE + WIDTH_PER_FULL * m), as in the engine;
with --quadratic, also with a term in m^2 for comparison.
Whole openings are held out for testing (both colours of one start position
go to the same side, chosen by a hash of the start FEN, one in five), and the
log-loss per position on them is printed for each form with its constants
rounded to whole centipawns, as the engine uses them.

Usage: PYTHONPATH=<python-chess> bench/wdl/fit.py [--quadratic] GAMES.pgn...
  needs python-chess (1.11 or later) on PYTHONPATH
"""
import argparse
import math
import re
import sys
import zlib
from collections import Counter

import chess
import chess.pgn

VALUE = {chess.PAWN: 100, chess.KNIGHT: 330, chess.BISHOP: 330, chess.ROOK: 530, chess.QUEEN: 1050}
MATERIAL_AT_START = 8460
HELD_OUT_SHARE = 5  # one opening in five
SCORE = re.compile(r"^\s*([+-]?)(M?)(\d+(?:\.\d+)?)/")
WIN, DRAW, LOSS = 0, 1, 2


def material(board):
    return sum(VALUE[p.piece_type] for p in board.piece_map().values() if p.piece_type != chess.KING)


def read_games(paths):
    """Counts of (score, material, outcome) for the training and the held-out games."""
    train, test = Counter(), Counter()
    games = [0, 0]
    mates = 0
    for path in paths:
        with open(path) as f:
            while True:
                game = chess.pgn.read_game(f)
                if game is None:
                    break
                result = game.headers.get("Result", "*")
                if result not in ("1-0", "0-1", "1/2-1/2"):
                    continue
                held_out = zlib.crc32(game.headers.get("FEN", "startpos").encode()) % HELD_OUT_SHARE == 0
                games[held_out] += 1
                into = test if held_out else train
                white = {"1-0": WIN, "0-1": LOSS, "1/2-1/2": DRAW}[result]
                board = game.board()
                for node in game.mainline():
                    # The comment of a move is the mover's search before it.
                    hit = SCORE.match(" ".join(node.comments))
                    if hit:
                        if hit.group(2):
                            mates += 1
                        else:
                            cp = round(float(hit.group(3)) * 100) * (-1 if hit.group(1) == "-" else 1)
                            outcome = white if board.turn == chess.WHITE else 2 - white
                            into[(cp, min(material(board), MATERIAL_AT_START), outcome)] += 1
                    board.push(node.move)
    return train, test, games, mates


def table(counts):
    """Rows (score, m, wins, draws, losses) from the counts."""
    rows = {}
    for (cp, mat, outcome), n in counts.items():
        rows.setdefault((cp, mat), [0, 0, 0])[outcome] += n
    return [(cp, mat / MATERIAL_AT_START, *n) for (cp, mat), n in rows.items()]


def sigmoid(x):
    if x >= 0:
        return 1 / (1 + math.exp(-x))
    e = math.exp(x)
    return e / (1 + e)


def centre_width(params, degree, m):
    k = degree + 1
    c = w = 0.0
    power = 1.0
    for i in range(k):
        c += params[i] * power
        w += params[k + i] * power
        power *= m
    return c, w


def feasible(params, degree):
    # A positive centre keeps the draw chance above zero, a positive width
    # keeps the curve rising; both over the whole range of material.
    for j in range(21):
        c, w = centre_width(params, degree, j / 20)
        if c <= 0 or w <= 1:
            return False
    return True


def loss_and_gradient(params, degree, rows, want_gradient=True):
    """Mean log-loss per position and its gradient in the parameters."""
    k = degree + 1
    total = 0.0
    count = 0
    grad = [0.0] * (2 * k)
    for s, m, nw, nd, nl in rows:
        c, w = centre_width(params, degree, m)
        u, v = (s - c) / w, (-s - c) / w
        pw, pl = sigmoid(u), sigmoid(v)
        pd = max(1.0 - pw - pl, 1e-12)
        pw, pl = max(pw, 1e-12), max(pl, 1e-12)
        total -= nw * math.log(pw) + nd * math.log(pd) + nl * math.log(pl)
        count += nw + nd + nl
        if not want_gradient:
            continue
        dw_u, dl_v = pw * (1 - pw), pl * (1 - pl)
        # Derivatives of the win and loss chances in centre and width.
        dpw_c, dpw_w = -dw_u / w, -dw_u * u / w
        dpl_c, dpl_w = -dl_v / w, -dl_v * v / w
        g_c = -(nw * dpw_c / pw + nl * dpl_c / pl - nd * (dpw_c + dpl_c) / pd)
        g_w = -(nw * dpw_w / pw + nl * dpl_w / pl - nd * (dpw_w + dpl_w) / pd)
        power = 1.0
        for i in range(k):
            grad[i] += g_c * power
            grad[k + i] += g_w * power
            power *= m
    return total / count, [g / count for g in grad]


def solve(a, b):
    """Solution of the small linear system a x = b (Gaussian elimination)."""
    n = len(b)
    a = [row[:] + [b[i]] for i, row in enumerate(a)]
    for col in range(n):
        pivot = max(range(col, n), key=lambda r: abs(a[r][col]))
        a[col], a[pivot] = a[pivot], a[col]
        for r in range(n):
            if r != col and a[col][col] != 0:
                f = a[r][col] / a[col][col]
                for j in range(col, n + 1):
                    a[r][j] -= f * a[col][j]
    return [a[i][n] / a[i][i] for i in range(n)]


def fit(rows, degree, start):
    """Newton's method damped as by Levenberg and Marquardt (the loss is not
    convex far from its minimum), the Hessian from differences of the
    gradient; a step is taken only if the model stays feasible and the loss
    falls."""
    params = list(start)
    loss, grad = loss_and_gradient(params, degree, rows)
    n = len(params)
    damping = 1e-3
    hess = None
    for _ in range(300):
        if hess is None:
            hess = []
            for i in range(n):
                h = 1e-3 * max(1.0, abs(params[i]))
                shifted = params[:]
                shifted[i] += h
                g2 = loss_and_gradient(shifted, degree, rows)[1]
                hess.append([(g2[j] - grad[j]) / h for j in range(n)])
            hess = [[(hess[i][j] + hess[j][i]) / 2 for j in range(n)] for i in range(n)]
        damped = [[hess[i][j] + (damping * max(abs(hess[i][i]), 1e-9) if i == j else 0) for j in range(n)]
                  for i in range(n)]
        step = solve(damped, [-g for g in grad])
        trial = [p + s for p, s in zip(params, step)]
        if sum(s * g for s, g in zip(step, grad)) < 0 and feasible(trial, degree):
            trial_loss, trial_grad = loss_and_gradient(trial, degree, rows)
            if trial_loss < loss:
                done = loss - trial_loss < 1e-11
                params, loss, grad, hess = trial, trial_loss, trial_grad, None
                damping = max(damping / 4, 1e-9)
                if done:
                    break
                continue
        damping *= 4
        if damping > 1e12:
            break
    return params, loss


def main():
    ap = argparse.ArgumentParser(description="Fits the engine's win/draw/loss model to its games.")
    ap.add_argument("pgn", nargs="+")
    ap.add_argument("--quadratic", action="store_true", help="also fit centre and width quadratic in m")
    a = ap.parse_args()

    train_counts, test_counts, games, mates = read_games(a.pgn)
    train, test = table(train_counts), table(test_counts)
    n_train, n_test = sum(train_counts.values()), sum(test_counts.values())
    print(f"games: {games[0]} for fitting, {games[1]} held out")
    print(f"positions: {n_train} for fitting, {n_test} held out ({mates} mate scores left out)")
    if not n_train or not n_test:
        sys.exit("too few games: both the fitting and the held-out share need some")
    outcomes = [0, 0, 0]
    for (_, _, o), n in test_counts.items():
        outcomes[o] += n
    base = -sum(n * math.log(n / n_test) for n in outcomes if n) / n_test
    print(f"held out: win {outcomes[WIN]}, draw {outcomes[DRAW]}, loss {outcomes[LOSS]};"
          f" log-loss of the outcome shares alone {base:.5f}")

    forms = [("score only", 0, [200, 100]), ("material", 1, [160, 120, 70, 40])]
    if a.quadratic:
        forms.append(("quadratic", 2, [160, 120, 0, 70, 40, 0]))
    for name, degree, start in forms:
        params, train_loss = fit(train, degree, start)
        whole = [round(p) for p in params]
        held_out = loss_and_gradient(whole, degree, test, want_gradient=False)[0]
        k = degree + 1
        print(f"\n{name}: log-loss {train_loss:.5f} fitting, {held_out:.5f} held out (rounded constants)")
        print("  centre " + " ".join(f"{p:.1f}" for p in params[:k]) + "   width " +
              " ".join(f"{p:.1f}" for p in params[k:]) + "   (constant, m, m^2 terms)")
        if degree == 1:
            print(f"  CENTRE_AT_NONE = {whole[0]}, CENTRE_PER_FULL = {whole[1]};"
                  f" WIDTH_AT_NONE = {whole[2]}, WIDTH_PER_FULL = {whole[3]}")
        elif degree == 0:
            print(f"  centre = {whole[0]}, width = {whole[1]}")


if __name__ == "__main__":
    sys.exit(main())
