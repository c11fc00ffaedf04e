// The game tree, its PGN in and out, and the records of a game's end.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { Chess } from 'chess.js';
import { Game } from '../../model/game.js';
import { nagSymbol, parsePgn, writePgn } from '../../model/pgn.js';
import { describeResult, pgnScore, resultOf, timeForfeit } from '../../model/result.js';

const sans = (nodes) => nodes.map((node) => node.move.san);

function playLine(game, node, line) {
  let at = node;
  for (const san of line.split(' ')) at = game.play(at, san);
  return at;
}

describe('the game tree', () => {
  test('a move from an earlier position starts a variation; the same move follows the line', () => {
    const game = new Game();
    const end = playLine(game, game.root, 'e4 e5 Nf3 Nc6');
    const afterE5 = end.parent.parent;
    assert.equal(game.play(afterE5, 'Nf3'), end.parent, 'the move already there is followed');
    const bc4 = game.play(afterE5, 'Bc4');
    assert.deepEqual(sans(afterE5.children), ['Nf3', 'Bc4']);
    assert.deepEqual(sans(game.mainLine()), ['e4', 'e5', 'Nf3', 'Nc6'], 'browsing and branching keep the main line');
    game.promote(bc4);
    assert.deepEqual(sans(game.mainLine()), ['e4', 'e5', 'Bc4']);
    assert.equal(game.end(), bc4);
    game.cut(bc4);
    assert.deepEqual(sans(game.mainLine()), ['e4', 'e5', 'Nf3', 'Nc6']);
    assert.ok(!game.contains(bc4) && game.contains(end));
    assert.throws(() => game.play(end, 'Ke3'));
  });

  test('knows the end of the game at a node, repetitions included', () => {
    const game = new Game();
    const mate = playLine(game, game.root, 'f3 e5 g4 Qh4#');
    assert.deepEqual(game.resultAt(mate), { winner: 'b', reason: 'checkmate' });
    assert.equal(game.resultAt(mate.parent), null);
    const repeated = playLine(game, game.root, 'Nf3 Nf6 Ng1 Ng8 Nf3 Nf6 Ng1 Ng8');
    assert.deepEqual(game.resultAt(repeated), { winner: null, reason: 'repetition' });
  });
});

describe('PGN', () => {
  const ANNOTATED = `[Event "Club"]
[White "A"]
[Black "B"]
[Result "1-0"]

{A game.} 1. e4 e5 2. Nf3 $1 (2. f4 exf4 {gambit} (2... d5) 3. Nf3) 2... Nc6 3. Bb5!? a6 $2 1-0`;

  test('keeps the variations, comments and NAGs, and writes them back', () => {
    const game = parsePgn(ANNOTATED);
    assert.equal(game.headers.White, 'A');
    assert.equal(game.root.comment, 'A game.');
    assert.deepEqual(sans(game.mainLine()), ['e4', 'e5', 'Nf3', 'Nc6', 'Bb5', 'a6']);
    const [nf3, f4] = game.mainLine()[1].children;
    assert.deepEqual(nf3.nags, [1]);
    assert.deepEqual(sans(game.mainLine(f4)), ['exf4', 'Nf3']);
    assert.equal(f4.children[0].comment, 'gambit');
    assert.deepEqual(sans(f4.children), ['exf4', 'd5']);
    assert.deepEqual(game.mainLine()[4].nags, [5], 'a glyph is read as its NAG');
    const text = writePgn(game, { winner: 'w', reason: 'checkmate' });
    assert.match(text, /^\[Event "Club"\]\n\[White "A"\]\n\[Black "B"\]\n\[Result "1-0"\]\n\n/);
    assert.match(text.replaceAll('\n', ' '), /\{A game\.\} 1\. e4 e5 2\. Nf3 \$1 \(2\. f4 exf4 \{gambit\} \(2\.\.\. d5\) 3\. Nf3\) 2\.\.\. Nc6 3\. Bb5 \$5 a6 \$2 1-0$/);
    assert.equal(writePgn(parsePgn(text), { winner: 'w' }), text, 'what is written reads back the same');
  });

  test('a set-up position, black to move, and long lines', () => {
    const fen = 'rnbqkbnr/pppp1ppp/8/4p3/6P1/5P2/PPPPP2P/RNBQKBNR b KQkq - 0 2';
    const game = parsePgn(`[SetUp "1"]\n[FEN "${fen}"]\n\n2... Qh4# 0-1`);
    assert.equal(game.startFen, fen);
    assert.match(writePgn(game, game.resultAt(game.end())), /\[FEN "[^"]+"\]\n\n2\.\.\. Qh4# 0-1$/);
    const chess = new Chess();
    const long = new Game();
    let node = long.root;
    for (let i = 0; i < 30; i++) {
      const move = chess.moves()[i % chess.moves().length];
      chess.move(move);
      node = long.play(node, move);
    }
    for (const line of writePgn(long, null, 40).split('\n')) assert.ok(line.length <= 40, line);
  });

  test('refuses what is no game, saying why', () => {
    for (const [text, reason] of [
      ['1. e4 e5 2. Qxf7 *', /Qxf7 is not legal/],
      ['', /no game/],
      ['1. e4 (1. d4 *', /not closed/],
      ['1. e4 ) e5', /closes no variation/],
      ['[FEN "8/8/8"]\n\n*', /FEN tag/],
      ['1. e4 {a comment not closed', /unexpected "\{"/],
    ]) assert.throws(() => parsePgn(text), reason, text);
  });

  test('NAGs show as their glyphs, or as $n', () => {
    assert.deepEqual([1, 4, 14, 19, 22].map(nagSymbol), ['!', '??', '⩲', '−+', '$22']);
  });
});

describe('the end of a game', () => {
  test('each end has its record, its PGN score and its words', () => {
    for (const [fen, result, score, words] of [
      ['rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3', { winner: 'b', reason: 'checkmate' }, '0-1', 'Checkmate: Black wins'],
      ['7k/5Q2/6K1/8/8/8/8/8 b - - 0 1', { winner: null, reason: 'stalemate' }, '1/2-1/2', 'Stalemate: a draw'],
      ['8/8/4k3/8/8/3NK3/8/8 w - - 0 1', { winner: null, reason: 'material' }, '1/2-1/2', 'Neither side can mate: a draw'],
      ['8/8/4k3/8/8/3RK3/8/8 w - - 100 80', { winner: null, reason: 'fiftyMoves' }, '1/2-1/2', 'The fifty-move rule: a draw'],
      ['8/8/4k3/8/8/3RK3/8/8 w - - 0 80', null, '*', ''],
    ]) {
      const record = resultOf(new Chess(fen));
      assert.deepEqual(record, result, fen);
      assert.equal(pgnScore(record), score);
      assert.equal(describeResult(record), words);
    }
    const flag = timeForfeit('w');
    assert.deepEqual([pgnScore(flag), describeResult(flag)], ['0-1', 'White lost on time: Black wins']);
  });
});
