// The review's marks from the engine's evaluations, the record kept across
// reloads and its refusals, and the opening names found by position.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { Game } from '../../model/game.js';
import { parsePgn } from '../../model/pgn.js';
import { Clock } from '../../model/clock.js';
import { expectedScore, markOf, reviewMoves, whiteCurve } from '../../model/review.js';
import { readRecord, RECORD_VERSION, writeRecord } from '../../model/store.js';
import { openingAt, openingTable } from '../../model/openings.js';

test('expected scores and the marks of what a move gives away', () => {
  for (const [info, expected] of [
    [{ wdl: [500, 300, 200] }, 0.65], [{ score: { kind: 'mate', value: 3 } }, 1], [{ score: { kind: 'mate', value: -1 } }, 0],
    [{ score: { kind: 'cp', value: 0 } }, 0.5], [{}, 0.5],
  ]) assert.ok(Math.abs(expectedScore(info) - expected) < 1e-9, JSON.stringify(info));
  for (const [loss, kind] of [[0.05, undefined], [0.1, 'inaccuracy'], [0.19, 'inaccuracy'], [0.2, 'mistake'], [0.31, 'blunder']]) {
    assert.equal(markOf(loss)?.kind, kind, String(loss));
  }
});

test('each move is marked by its mover\'s loss, the best move never, and counted per side', () => {
  const game = parsePgn('1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6 4. Qxf7# *');
  const nodes = [game.root, ...game.mainLine()];
  // The side to move's expected score at each position, and its best move.
  const evals = [
    [0.55, 'e2e4'], [0.45, 'e7e5'], [0.55, 'g1f3'], [0.6, 'b8c6'], [0.45, 'f1c4'], [0.55, 'g7g6'], [1, 'h5f7'], [0, null],
  ].map(([expected, best]) => ({ expected, best }));
  const { moves, counts } = reviewMoves(nodes, evals);
  assert.deepEqual(moves.map((move) => move.mark?.kind ?? '-'), ['-', '-', 'inaccuracy', '-', '-', 'blunder', '-']);
  assert.equal(moves[5].best, 'g7g6');
  assert.deepEqual(counts, { w: { inaccuracy: 1, mistake: 0, blunder: 0 }, b: { inaccuracy: 0, mistake: 0, blunder: 1 } });
  assert.deepEqual(whiteCurve(nodes, evals).slice(5).map((share) => share.toFixed(2)), ['0.45', '1.00', '1.00']);
  // A review under way marks only the moves whose both positions are searched.
  assert.equal(reviewMoves(nodes, evals.slice(0, 3)).moves.length, 2);
});

test('the record keeps the game tree, the position shown, the result and the clock as it stood', () => {
  const game = parsePgn('1. e4 e5 (1... c5 2. Nf3) 2. Nf3 {develops} Nc6 *');
  const shown = game.root.children[0].children[1].children[0];
  const clock = new Clock(180000, 2000);
  clock.moveMade('w', 0);
  clock.moveMade('b', 4000);  // black spent 4 s; white's time runs from 4 s
  const text = writeRecord({ game, shown, mode: 'play', human: 'b', ending: { winner: 'w', reason: 'resignation' }, clock,
    settings: { elo: 900 } }, 10000);
  const back = readRecord(text, 50000);
  assert.equal(back.shown.move.san, 'Nf3');
  assert.equal(back.shown.parent.move.san, 'c5');
  assert.equal(back.game.mainLine()[2].comment, 'develops');
  assert.deepEqual([back.mode, back.human, back.ending, back.settings], ['play', 'b', { winner: 'w', reason: 'resignation' }, { elo: 900 }]);
  // White's clock had run 6 s when the record was written; it runs on from the reading, the time away not counted.
  assert.equal(back.clock.running, 'w');
  assert.equal(back.clock.remaining('w', 51000), 180000 - 6000 - 1000);
  assert.equal(back.clock.remaining('b', 51000), 180000 - 4000 + 2000);
});

test('a record that cannot be read is refused with the reason', () => {
  const good = JSON.parse(writeRecord({ game: new Game(), shown: new Game().root, mode: 'play', human: 'w', ending: null,
    clock: null, settings: {} }, 0));
  for (const [text, reason] of [
    ['{"version": 1, "pgn": ', /not a record/],
    [JSON.stringify({ ...good, version: RECORD_VERSION + 1 }), /another version/],
    [JSON.stringify({ ...good, mode: 'blitz' }), /mode or colour/],
    [JSON.stringify({ ...good, pgn: '1. e4 e5 2. Qxf7 *' }), /game cannot be read: the move Qxf7/],
    [JSON.stringify({ ...good, path: [0] }), /position is not in its game/],
    [JSON.stringify({ ...good, clock: { increment: 0, left: { w: 'soon' }, running: 'w' } }), /clock/],
    ['null', /another version/],
  ]) assert.throws(() => readRecord(text, 0), reason, text);
});

test('an opening is named by the latest named position of the line, a transposition too', () => {
  const table = openingTable({
    'rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2': { eco: 'C20', name: 'King\'s pawn game', moves: '1. e4 e5' },
    'r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3': { eco: 'C44', name: 'King\'s knight opening', moves: '' },
  });
  const game = new Game();
  let node = game.root;
  for (const san of ['Nf3', 'Nc6', 'e4', 'e5', 'h3']) node = game.play(node, san);
  assert.equal(openingAt(game, node, table).eco, 'C44');
  assert.equal(openingAt(game, node.parent.parent, table), null);
  assert.equal(openingAt(game, node, null), null);
});
