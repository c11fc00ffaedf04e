// Reviewing a game: moves shown by click and by keys without changing the
// game, a move from an earlier position, an imported PGN's variations,
// comments and NAGs shown and exported, an analysis line played out, the
// engine's review of a game with a known blunder, and opening names.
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

  test('the engine\'s review marks a known blunder, names the better move, counts per side and jumps from the graph', async () => {
    const { context, page, errors } = await openPage(shared);
    await analyseMode(page);
    // 3... Nf6?? allows mate in one.
    await loadPgn(page, '1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6 4. Qxf7# *');
    await page.waitForFunction(() => document.querySelectorAll('#move-list .move[data-ply]').length === 7);
    await page.click('#review-start');
    await page.waitForSelector('#review-progress:not([hidden])');
    await page.waitForFunction(() => !window.vorpent.session.review.running, null, { timeout: 60000 });
    assert.ok(await page.isHidden('#review-progress'));
    const marked = await page.$$eval('#move-list .move[data-ply]', (cells) =>
      cells.map((cell) => [cell.dataset.ply, cell.querySelector('.review-mark')?.className ?? ''])
        .filter(([, mark]) => mark));
    assert.ok(marked.some(([ply, mark]) => ply === '6' && /blunder/.test(mark)), JSON.stringify(marked));
    assert.equal(await page.textContent('#move-list .move[data-ply="6"] .review-mark'), '??');
    const blunders = await page.textContent('#review-counts tr[data-side="b"] td[data-kind="blunder"]');
    assert.ok(Number(blunders) >= 1, `Black's blunders: ${blunders}`);
    await page.click('#move-list .move[data-ply="6"]');
    const note = await page.textContent('#review-note');
    assert.match(note, /^Blunder \(\?\?\): Nf6 gave away \d+% of the winning chances\. Better was (\S+)\.$/);
    // The better move stops the mate.
    const better = /Better was (\S+)\./.exec(note)[1];
    const chess = new Chess('r1bqkbnr/pppp1ppp/2n5/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR b KQkq - 3 3');
    chess.move(better);
    assert.ok(!chess.moves().includes('Qxf7#'), `${better} leaves the mate`);
    // The graph's left edge is the start, its right edge the end.
    // The cards above it change height as lines arrive, so the click is
    // made where the graph is at that moment, in the page itself.
    const clickGraph = (share) => page.evaluate((share) => {
      const graph = document.getElementById('review-graph');
      const box = graph.getBoundingClientRect();
      graph.dispatchEvent(new MouseEvent('click', { bubbles: true, clientX: box.left + share * box.width, clientY: box.top + box.height / 2 }));
    }, share);
    await clickGraph(0.01);
    await expectBoard(page, new Chess().fen());
    await clickGraph(0.99);
    await page.waitForFunction(() => window.vorpent.session.shown.ply === 7);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('the opening is named in play and as a game is browsed', async () => {
    const { context, page } = await openPage(shared);
    await page.waitForFunction(() => document.getElementById('opening').textContent === '');
    await analyseMode(page);
    await loadPgn(page, '1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. h3 *');
    await page.waitForFunction(() => /^C\d\d Ruy Lopez/.test(document.getElementById('opening').textContent));
    await page.click('#move-list .move[data-ply="2"]');
    await page.waitForFunction(() => /^C\d\d /.test(document.getElementById('opening').textContent) &&
      !/Ruy Lopez/.test(document.getElementById('opening').textContent));
    await context.close();
  });
});
