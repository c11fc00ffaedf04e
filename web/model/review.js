// A game's review: every position of its main line searched by the engine,
// each move marked by what it cost its mover in winning chances, the
// expected score (a win 1, a draw 1/2) before the move against after it.
// The engine's win-draw-loss model (UCI_ShowWDL) gives the chances behind
// a score; an engine without it has its score read on a logistic curve.

// The marks by the expected score a move gives away. With the engine's WDL
// model at full material and level play (src/search/wdl.cpp), half a pawn
// costs 0.10, a pawn 0.20 and a pawn and three quarters 0.30: an
// inaccuracy gives away about half a pawn, a mistake a pawn, a blunder
// nearly two or more. Where the game is already decided the chances barely
// move, so a lost piece in a won game is no blunder, as players count it.
export const MARKS = [
  { kind: 'blunder', from: 0.30, glyph: '??', name: 'Blunder' },
  { kind: 'mistake', from: 0.20, glyph: '?', name: 'Mistake' },
  { kind: 'inaccuracy', from: 0.10, glyph: '?!', name: 'Inaccuracy' },
];

// A search of this many nodes a position: about a tenth of a second in a
// worker, deep enough to see a piece hang or a short mate.
export const REVIEW_NODES = 200000;

// The expected score of the side to move from the engine's last info line
// (score, and wdl when announced), or from the rules' end of the game.
export function expectedScore({ score, wdl } = {}) {
  if (wdl) return (wdl[0] + wdl[1] / 2) / (wdl[0] + wdl[1] + wdl[2]);
  if (!score) return 0.5;
  if (score.kind === 'mate') return score.value > 0 ? 1 : 0;
  return 1 / (1 + Math.pow(10, -score.value / 400));
}

export function markOf(loss) {
  return MARKS.find((mark) => loss >= mark.from) ?? null;
}

// evals[i]: {expected, best} for the i-th position of the line (nodes[0]
// the start), expected for the side to move there, best its best move in
// UCI. → per move (nodes[i + 1]): {node, loss, mark, best}, and the count
// of marks per side.
export function reviewMoves(nodes, evals) {
  const moves = [];
  const counts = { w: { inaccuracy: 0, mistake: 0, blunder: 0 }, b: { inaccuracy: 0, mistake: 0, blunder: 0 } };
  for (let i = 0; i + 1 < nodes.length && evals[i + 1]; i++) {
    const node = nodes[i + 1];
    const before = evals[i];
    // The best move is no mistake, whatever the two searches say.
    const loss = before.best === node.uci ? 0 : Math.max(0, before.expected - (1 - evals[i + 1].expected));
    const mark = markOf(loss);
    if (mark) counts[node.move.color][mark.kind]++;
    moves.push({ node, loss, mark, best: before.best });
  }
  return { moves, counts };
}

// White's expected score at each position, for the graph.
export function whiteCurve(nodes, evals) {
  return evals.map((e, i) => (nodes[i].turn === 'w' ? e.expected : 1 - e.expected));
}
