// Reviewing a game: moves shown by click and by keys without changing the
// game, a move from an earlier position, an imported PGN's variations,
// comments and NAGs shown and exported, and an analysis line played out.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { Chess } from 'chess.js';
import {
  analyseMode, clickMove, expectBoard, loadPgn, mainLineLength, moveList, openPage, shownFen, useBrowser,
} from './shared.mjs';

const shared = useBrowser();

// The FEN after the first plies of the main line the page shows.
async function fenAfter(page, plies) {
  const chess = new Chess();
  for (const san of (await moveList(page)).slice(0, plies)) chess.move(san);
  return chess.fen();
}

describe('review', () => {
  test('clicks on moves and the arrow, Home and End keys show positions and leave the game as it was', async () => {
    const { context, page, errors } = await openPage(shared);
    for (const [from, to, plies] of [['e2', 'e4', 2], ['g1', 'f3', 4]]) {
      await clickMove(page, from, to);
      await page.waitForFunction((n) => window.vorpent.session.game.mainLine().length === n &&
        window.vorpent.session.shown === window.vorpent.session.game.end(), plies, { timeout: 20000 });
    }
    const game = await page.evaluate(() => document.getElementById('pgn').value);
    const end = await shownFen(page);

    await page.click('#move-list .move[data-ply="1"]');
    await expectBoard(page, await fenAfter(page, 1));
    await page.keyboard.press('ArrowRight');
    await expectBoard(page, await fenAfter(page, 2));
    await page.keyboard.press('Home');
    await expectBoard(page, new Chess().fen());
    await page.keyboard.press('End');
    assert.equal(await shownFen(page), end);
    await page.keyboard.press('ArrowLeft');
    await expectBoard(page, await fenAfter(page, 3));
    await page.click('#nav-start');
    await expectBoard(page, new Chess().fen());
    assert.match(await page.textContent('#game-status'), /earlier position/);
    assert.equal(await mainLineLength(page), 4);
    assert.equal(await page.evaluate(() => document.getElementById('pgn').value), game, 'browsing changed the game');
    assert.equal(await page.evaluate(() => window.vorpent.engine.thinking), false, 'browsing set the engine going');

    // A move from an earlier position: a variation that becomes the game.
    await page.click('#move-list .move[data-ply="2"]');
    const replaced = (await moveList(page))[2];
    const move = replaced === 'd4' ? ['c2', 'c4'] : ['d2', 'd4'];
    await clickMove(page, ...move);
    await page.waitForFunction(() => window.vorpent.session.game.mainLine().length === 4 &&
      window.vorpent.session.game.end() === window.vorpent.session.shown, null, { timeout: 20000 });
    const moves = await moveList(page);
    assert.notEqual(moves[2], replaced);
    assert.match(await page.textContent('#move-list .variation'), new RegExp(`^2\\. ${replaced}`));
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('an imported PGN keeps its variations, comments and NAGs, shows them and exports them; analysis follows the board', async () => {
    const { context, page } = await openPage(shared);
    await analyseMode(page);
    const variations = '2. Nf3 $1 (2. f4 exf4 {the gambit} (2... d5) 3. Nf3) 2... Nc6';
    await loadPgn(page, `[Event "Club"]\n[White "A"]\n[Black "B"]\n\n1. e4 e5 ${variations} 3. Bb5!? a6 *`);
    await page.waitForFunction(() => document.querySelectorAll('#move-list .variation').length === 1);
    assert.deepEqual(await moveList(page), ['e4', 'e5', 'Nf3!', 'Nc6', 'Bb5!?', 'a6']);
    assert.equal(await page.textContent('#move-list .variation'), '2. f4 exf4 the gambit (2… d5) 3. Nf3');
    assert.ok((await page.inputValue('#pgn')).replaceAll('\n', ' ').includes(variations), await page.inputValue('#pgn'));

    await page.click('#move-list .variation .move:text("2… d5")');
    const fen = 'rnbqkbnr/ppp2ppp/8/3pp3/4PP2/8/PPPP2PP/RNBQKBNR w KQkq - 0 3';
    await expectBoard(page, fen);
    await page.waitForFunction(() => window.vorpent.log.includes('> position startpos moves e2e4 e7e5 f2f4 d7d5'));
    await page.waitForFunction((fen) => document.querySelector('#lines .pv-line') &&
      window.vorpent.session.thoughts?.node.fen === fen, fen);
    assert.equal(await page.inputValue('#fen'), fen);
    await context.close();
  });

  test('a click on a move of an analysis line shows the line up to it', async () => {
    const { context, page } = await openPage(shared);
    await analyseMode(page);
    await page.waitForFunction(() => document.querySelectorAll('#lines .pv-line:first-child .pv-move').length >= 3);
    const line = await page.evaluate(() => window.vorpent.session.thoughts.lines.filter(Boolean)[0].pv.slice(0, 3));
    await page.click('#lines .pv-line:first-child .pv-move[data-upto="3"]');
    const chess = new Chess();
    for (const uci of line) chess.move({ from: uci.slice(0, 2), to: uci.slice(2, 4), promotion: uci[4] });
    await expectBoard(page, chess.fen());
    assert.equal(await shownFen(page), chess.fen());
    assert.equal(await mainLineLength(page), 3, 'the line is in the game for review');
    await context.close();
  });
});
