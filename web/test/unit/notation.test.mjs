// Scores and lines as the page writes them, and what the levels say.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { lineMoves, scoreText, whiteShare } from '../../model/notation.js';
import { levelOf, levelText, offeredLevels, timeMatters } from '../../model/levels.js';

test('scores read from White\'s side, bounds turned with the side to move', () => {
  for (const [score, whiteToMove, text] of [
    [{ kind: 'cp', value: 31 }, true, '+0.31'],
    [{ kind: 'cp', value: 31 }, false, '−0.31'],
    [{ kind: 'cp', value: 0 }, false, '0.00'],
    [{ kind: 'mate', value: 3 }, false, '#−3'],
    [{ kind: 'mate', value: -2 }, false, '#2'],
    [{ kind: 'mate', value: 0 }, true, '#'],
    [{ kind: 'cp', value: 50, bound: 'lowerbound' }, true, '≥+0.50'],
    [{ kind: 'cp', value: 50, bound: 'lowerbound' }, false, '≤−0.50'],
    [null, true, '–'],
  ]) assert.equal(scoreText(score, whiteToMove), text, JSON.stringify([score, whiteToMove]));
  assert.equal(whiteShare({ kind: 'cp', value: 0 }, true), 0.5);
  assert.ok(whiteShare({ kind: 'cp', value: 300 }, false) < 0.2);
  assert.equal(whiteShare({ kind: 'mate', value: 2 }, false), 0);
});

test('a line gets its move numbers and ends at a move that does not fit', () => {
  const fen = 'r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 3 3';
  assert.deepEqual(lineMoves(fen, ['g8f6', 'f1c4', 'f8c5', 'e1g1', 'a1a8']).map((move) => move.label),
    ['3… Nf6', '4. Bc4', 'Bc5', '5. O-O']);
});

test('the time per move counts at full strength and from 1900 up', () => {
  for (const [level, counts] of [
    [{ limited: false, elo: 1350 }, true], [{ limited: true, elo: 1350 }, false],
    [{ limited: true, elo: 1899 }, false], [{ limited: true, elo: 1900 }, true],
  ]) assert.equal(timeMatters(level), counts, JSON.stringify(level));
});

test('the levels a range offers are named as players name themselves, the note without the option\'s name', () => {
  const named = (min, max) => offeredLevels(min, max).map((level) => `${level.id} ${level.elo}`);
  for (const [min, max, levels] of [
    [1350, 2000, ['club 1400', 'strong 1750', 'expert 2000', 'full null']],
    [500, 2000, ['beginner 600', 'casual 1000', 'club 1400', 'strong 1750', 'expert 2000', 'full null']],
    // A floor inside a band starts that band; a low top leaves out what it cannot reach.
    [1450, 2000, ['club 1450', 'strong 1750', 'expert 2000', 'full null']],
    [500, 1500, ['beginner 600', 'casual 1000', 'club 1400', 'full null']],
  ]) assert.deepEqual(named(min, max), levels, `${min}-${max}`);
  const levels = offeredLevels(500, 2000);
  for (const [elo, id] of [[500, 'beginner'], [799, 'beginner'], [800, 'casual'], [1650, 'strong'], [2000, 'expert']]) {
    assert.equal(levelOf(elo, levels).id, id, String(elo));
  }
  const text = levelText({ limited: true, elo: 1500, max: 2000, levels });
  assert.match(text, /^Club player: plays like a player rated about 1500\. The rating is a guide/);
  assert.doesNotMatch(text, /UCI_Elo|Stockfish/);
  assert.match(levelText({ limited: true, elo: 2000, max: 2000, levels }), /strongest level/);
});
