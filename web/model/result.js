// How a game ended, as a record: {winner: 'w' | 'b' | null, reason}. The
// page shows it, writes its PGN score and decides from it, never from text.
export const REASONS = {
  checkmate: 'Checkmate',
  stalemate: 'Stalemate',
  repetition: 'Threefold repetition',
  fiftyMoves: 'The fifty-move rule',
  material: 'Neither side can mate',
  time: 'On time',
  resignation: 'Resignation',
};

// The end the rules give the position of a chess.js game, or null.
export function resultOf(chess) {
  if (chess.isCheckmate()) return { winner: chess.turn() === 'w' ? 'b' : 'w', reason: 'checkmate' };
  if (chess.isStalemate()) return { winner: null, reason: 'stalemate' };
  if (chess.isThreefoldRepetition()) return { winner: null, reason: 'repetition' };
  if (chess.isDrawByFiftyMoves()) return { winner: null, reason: 'fiftyMoves' };
  if (chess.isInsufficientMaterial()) return { winner: null, reason: 'material' };
  return null;
}

// side has resigned.
export function resignation(side) {
  return { winner: side === 'w' ? 'b' : 'w', reason: 'resignation' };
}

// The side to move has run out of time.
export function timeForfeit(loser) {
  return { winner: loser === 'w' ? 'b' : 'w', reason: 'time' };
}

export function pgnScore(result) {
  if (!result) return '*';
  if (result.winner === 'w') return '1-0';
  if (result.winner === 'b') return '0-1';
  return '1/2-1/2';
}

export function describeResult(result) {
  if (!result) return '';
  const outcome = result.winner ? `${result.winner === 'w' ? 'White' : 'Black'} wins` : 'a draw';
  const loser = result.winner === 'w' ? 'Black' : 'White';
  if (result.reason === 'time') return `${loser} lost on time: ${outcome}`;
  if (result.reason === 'resignation') return `${loser} resigned: ${outcome}`;
  return `${REASONS[result.reason]}: ${outcome}`;
}
