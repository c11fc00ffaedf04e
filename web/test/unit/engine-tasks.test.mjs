// The position the engine is sent for a node of the game tree: the moves
// from the start to that node, a variation's own and no others.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { Game } from '../../model/game.js';
import { positionCommand } from '../../engine-tasks.js';

test('a node\'s position command names the start and the moves of its own line', () => {
  const game = new Game();
  const e5 = game.play(game.play(game.root, 'e4'), 'e5');
  game.play(e5, 'Nf3');
  const c5 = game.play(e5.parent, 'c5');
  const fen = 'rnbqkbnr/pppp1ppp/8/4p3/6P1/5P2/PPPPP2P/RNBQKBNR b KQkq - 0 2';
  const setUp = new Game(fen);
  for (const [node, of, command] of [
    [game.root, game, 'position startpos'],
    [e5.children[0], game, 'position startpos moves e2e4 e7e5 g1f3'],
    [c5, game, 'position startpos moves e2e4 c7c5'],
    [setUp.root, setUp, `position fen ${fen}`],
    [setUp.play(setUp.root, 'Qh4#'), setUp, `position fen ${fen} moves d8h4`],
  ]) assert.equal(positionCommand(of, node), command);
});
