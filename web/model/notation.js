// How the engine's scores and lines read: from White's side, in pawns or
// moves to mate, and lines in standard notation with move numbers.
import { Chess } from 'chess.js';

// score is {kind: 'cp' | 'mate', value, bound?} from the side to move's view.
export function scoreText(score, whiteToMove) {
  if (!score) return '–';
  const sign = whiteToMove ? 1 : -1;
  if (score.kind === 'mate') {
    const moves = score.value * sign;
    return moves === 0 ? '#' : `#${moves > 0 ? '' : '−'}${Math.abs(moves)}`;
  }
  const pawns = (score.value * sign) / 100;
  const text = `${pawns > 0 ? '+' : pawns < 0 ? '−' : ''}${Math.abs(pawns).toFixed(2)}`;
  if (score.bound === 'lowerbound') return (sign > 0 ? '≥' : '≤') + text;
  if (score.bound === 'upperbound') return (sign > 0 ? '≤' : '≥') + text;
  return text;
}

// White's share of the evaluation bar: even at 0, most of it a few pawns up.
export function whiteShare(score, whiteToMove) {
  if (!score) return 0.5;
  const sign = whiteToMove ? 1 : -1;
  if (score.kind === 'mate') return score.value * sign > 0 ? 1 : 0;
  return 1 / (1 + Math.pow(10, (-score.value * sign) / 400));
}

// The moves of a UCI line from fen as [{san, label, uci}], label carrying
// the move number where a reader needs it; the line ends at the first move
// that does not fit the position.
export function lineMoves(fen, pv, limit = 12) {
  const chess = new Chess(fen);
  const moves = [];
  for (const uci of pv.slice(0, limit)) {
    const number = Number(chess.fen().split(' ')[5]);
    const white = chess.turn() === 'w';
    let move;
    try {
      move = chess.move({ from: uci.slice(0, 2), to: uci.slice(2, 4), promotion: uci[4] });
    } catch {
      break;
    }
    let label = move.san;
    if (white) label = `${number}. ${move.san}`;
    else if (moves.length === 0) label = `${number}… ${move.san}`;
    moves.push({ san: move.san, label, uci });
  }
  return moves;
}
