// A game that is never lost: the game, its settings and its clock across a
// reload, a record that cannot be read set aside, a discarded game brought
// back, resignation and the card at the end of a game; the best move's
// arrow kept current; the threaded build where the page is isolated.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { ISOLATION_HEADERS, startServer } from '../serve.mjs';
import {
  analyseMode, clickMove, expectBoard, mainLineLength, moveList, openPage, suspends, useBrowser, waitReady,
} from './shared.mjs';

const shared = useBrowser();

// Waits until the main line has plies moves and the board shows its end.
function waitPlies(page, plies) {
  return page.waitForFunction((n) => window.vorpent.session.game.mainLine().length === n &&
    window.vorpent.session.shown === window.vorpent.session.game.end(), plies, { timeout: 20000 });
}

const clockText = (page, id) => page.textContent(`#${id}`);
const seconds = (text) => text.split(':').reduce((total, part) => total * 60 + Number(part), 0);

async function resignGame(page) {
  await page.click('#resign');
  await page.click('#resign-confirm');
  await page.waitForSelector('#game-over:not([hidden])');
}

describe('a game that is never lost', () => {
  test('the game, its settings and its running clock are restored as they stood after a reload', async () => {
    const { context, page, errors } = await openPage(shared);
    await page.selectOption('#level', 'strong');
    await page.selectOption('#clock', '3+2');
    await clickMove(page, 'e2', 'e4');
    await waitPlies(page, 2);
    await clickMove(page, 'g1', 'f3');
    await waitPlies(page, 4);
    await page.click('#move-list .move[data-ply="2"]');
    const before = { moves: await moveList(page), top: await clockText(page, 'top-clock') };
    // The player's clock runs while the page reloads, and on from where it stood.
    await page.reload();
    await waitReady(page);
    assert.deepEqual(await moveList(page), before.moves);
    assert.equal(await page.evaluate(() => window.vorpent.session.shown.ply), 2, 'the position shown');
    assert.equal(await page.inputValue('#clock'), '3+2');
    assert.equal(await page.inputValue('#level'), 'strong');
    assert.equal(await page.inputValue('#elo'), '1750');
    assert.equal(await clockText(page, 'top-clock'), before.top, 'the engine\'s clock');
    const mine = seconds(await clockText(page, 'bottom-clock'));
    assert.ok(mine <= 182 && mine > 150, `the player's clock shows ${mine} s`);
    await page.waitForFunction((shown) => document.getElementById('bottom-clock').textContent !== shown,
      await clockText(page, 'bottom-clock'));
    assert.ok(await page.$eval('#bottom-clock', (clock) => clock.classList.contains('running')));
    // The game goes on from there.
    await page.keyboard.press('End');
    await clickMove(page, 'f1', 'c4');
    await waitPlies(page, 6);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('a saved record that cannot be read is set aside with a message, and the page starts clean', async () => {
    const context = await shared.browser.newContext();
    await context.addInitScript(() => {
      if (!sessionStorage.getItem('seeded')) {
        sessionStorage.setItem('seeded', '1');
        localStorage.setItem('vorpent-game', '{"version": 0, "pgn": "1. e4 e5 2. Qxf7"}');
      }
    });
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.goto(shared.site.url);
    await waitReady(page);
    assert.match(await page.textContent('#notice'), /could not be read \(it is of another version \(0\)\)\. It was set aside/);
    assert.equal(await page.evaluate(() => localStorage.getItem('vorpent-game-set-aside')), '{"version": 0, "pgn": "1. e4 e5 2. Qxf7"}');
    assert.equal(await mainLineLength(page), 0);
    await clickMove(page, 'd2', 'd4');
    await waitPlies(page, 2);
    await page.reload();
    await waitReady(page);
    assert.equal(await mainLineLength(page), 2, 'the new game is kept in its place');
    assert.ok(await page.isHidden('#notice'));
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('a new game, a change of colour and a loaded PGN put the game away with an undo', async () => {
    const { context, page } = await openPage(shared);
    await clickMove(page, 'e2', 'e4');
    await waitPlies(page, 2);
    const game = await moveList(page);
    // "You play: Black" starts a new game; undo brings back the one before.
    await page.click('label:has(input[name=colour][value=b])');
    await page.waitForSelector('#notice:not([hidden])');
    await waitPlies(page, 1);  // the engine opens as White
    await page.click('#notice-undo');
    await waitPlies(page, 2);
    await page.waitForFunction((n) => document.querySelectorAll('#move-list .move[data-ply]').length === n, game.length);
    assert.deepEqual(await moveList(page), game);
    assert.ok(await page.isChecked('input[name=colour][value=w]'));
    // The new-game sheet says the game is put away; undo again.
    await page.click('#new-game');
    assert.match(await page.textContent('#sheet-note'), /put away/);
    await page.click('#sheet-start');
    await page.waitForFunction(() => window.vorpent.session.game.mainLine().length === 0);
    await page.click('#notice-undo');
    await waitPlies(page, 2);
    assert.deepEqual(await moveList(page), game);
    await context.close();
  });

  test('resigning says the result and its reason, and the card offers review, a new game and a rematch with colours swapped', async () => {
    const { context, page } = await openPage(shared);
    await clickMove(page, 'e2', 'e4');
    await waitPlies(page, 2);
    await page.click('#resign');
    await page.click('#resign-cancel');
    assert.ok(await page.isHidden('#game-over'), 'resigning asks first');
    await resignGame(page);
    assert.equal(await page.textContent('#game-over-title'), 'Vorpent won');
    assert.equal(await page.textContent('#game-over-reason'), 'White resigned: Black wins');
    assert.match(await page.inputValue('#pgn'), /\[Result "0-1"\]/);
    assert.ok(await page.isDisabled('#resign'));
    for (const id of ['over-review', 'over-new', 'over-rematch']) assert.ok(await page.isVisible(`#${id}`), id);
    // A reload keeps the result; the rematch swaps the colours and the engine opens.
    await page.reload();
    await waitReady(page);
    assert.equal(await page.textContent('#game-over-reason'), 'White resigned: Black wins');
    await page.click('#over-rematch');
    await waitPlies(page, 1);
    assert.equal(await page.evaluate(() => window.vorpent.session.human), 'b');
    assert.ok(await page.isHidden('#game-over'));
    assert.equal(await page.evaluate(() => window.vorpent.board.whiteBelow), false);
    await context.close();
  });
});

// An engine whose best move changes while it thinks: e2e4 first, then d2d4
// (or for Black e7e5, then d7d5), and a reply in a game after a while.
const CHANGING_ENGINE = `
let timers = [];
onmessage = (event) => {
  const line = String(event.data);
  if (line === 'uci') {
    for (const text of ['id name Vorpent changing its mind', 'uciok']) postMessage(text);
  } else if (line === 'isready') {
    postMessage('readyok');
  } else if (line.startsWith('position')) {
    const moves = line.includes(' moves ') ? line.split(' moves ')[1].trim().split(/\s+/).length : 0;
    self.white = moves % 2 === 0;
  } else if (line.startsWith('go')) {
    const [first, second] = self.white ? ['e2e4', 'd2d4'] : ['e7e5', 'd7d5'];
    postMessage('info depth 1 score cp 20 pv ' + first);
    timers.push(setTimeout(() => postMessage('info depth 2 score cp 30 pv ' + second), 600));
    if (line !== 'go infinite') timers.push(setTimeout(() => postMessage('bestmove ' + second), 3000));
  } else if (line === 'stop') {
    timers.forEach(clearTimeout);
    timers = [];
    postMessage('bestmove e2e4');
  }
};`;

describe('the best move\'s arrow', () => {
  test('is drawn and follows the engine\'s mind in analysis and in training', async () => {
    const context = await shared.browser.newContext({ serviceWorkers: 'block' });
    await context.route('**/engine/vorpent*.js', (route) =>
      route.fulfill({ contentType: 'text/javascript', headers: ISOLATION_HEADERS, body: CHANGING_ENGINE }));
    const page = await context.newPage();
    await page.goto(shared.site.url);
    await waitReady(page);
    const arrow = () => page.$eval('#board [data-arrow]', (element) => element.dataset.arrow).catch(() => null);
    const waitArrow = (move) => page.waitForFunction((move) => document.querySelector('#board [data-arrow]')?.dataset.arrow === move, move);

    await analyseMode(page);
    await waitArrow('e2e4');
    await waitArrow('d2d4');  // no input meanwhile
    await clickMove(page, 'e2', 'e4');
    await waitArrow('e7e5');
    await waitArrow('d7d5');
    // Browsing away shows no arrow of another position.
    await page.keyboard.press('ArrowLeft');
    await page.waitForFunction(() => window.vorpent.session.shown.ply === 0);
    await page.waitForFunction(() => window.vorpent.session.thoughts?.node === window.vorpent.session.shown);
    await waitArrow('e2e4');

    // In a game: none unless the training switch is on, then the engine's own candidate.
    await page.click('label:has(input[name=mode][value=play])');
    await page.click('#nav-end');
    await page.waitForFunction(() => window.vorpent.engine.thinking && window.vorpent.session.shown.ply === 1);
    assert.equal(await arrow(), null);
    await page.check('#show-thoughts');
    await page.waitForFunction(() => ['e7e5', 'd7d5'].includes(document.querySelector('#board [data-arrow]')?.dataset.arrow));
    await context.close();
  });
});

describe('the threaded build', () => {
  test('runs on an isolated page with threads up to the cores, and the one-thread build without isolation', async () => {
    const { context, page, errors } = await openPage(shared);
    const state = () => page.evaluate(() => ({
      isolated: crossOriginIsolated,
      threaded: window.vorpentWorker.threaded,
      max: window.vorpent.engine.option('Threads')?.max,
      offered: [...document.getElementById('threads').options].map((option) => Number(option.value)),
      cores: navigator.hardwareConcurrency,
    }));
    const isolated = await state();
    assert.equal(isolated.isolated, true);
    assert.equal(isolated.threaded, true);
    assert.ok(Number(isolated.max) > 1);
    assert.deepEqual(isolated.offered, Array.from({ length: Math.min(isolated.cores, Number(isolated.max)) }, (_, i) => i + 1));
    await analyseMode(page);
    if (isolated.cores > 1) {
      assert.ok(await page.isVisible('#threads-field'));
      await page.selectOption('#threads', '2');
      await page.waitForFunction(() => window.vorpent.log.includes('> setoption name Threads value 2'));
      await page.waitForFunction(() => Number(document.querySelector('#lines .pv-line .pv-depth')?.textContent.slice(1)) >= 8);
    }
    // A game is played on one thread, where the levels were measured.
    await page.click('label:has(input[name=mode][value=play])');
    await clickMove(page, 'e2', 'e4');
    await page.waitForFunction(() => window.vorpent.session.game.mainLine().length >= 2, null, { timeout: 20000 });
    if (isolated.cores > 1) assert.equal(await page.evaluate(() => window.vorpent.log.filter((line) => line.startsWith('> setoption name Threads')).at(-1)), '> setoption name Threads value 1');
    assert.deepEqual(errors, []);
    await context.close();

    const plain = await startServer({ isolated: false });
    const other = await openPage(shared, { url: plain.url });
    const single = await other.page.evaluate(() => ({ isolated: crossOriginIsolated, threaded: window.vorpentWorker.threaded,
      script: window.vorpentWorker.script, max: window.vorpent.engine.option('Threads')?.max }));
    // Where the browser suspends WebAssembly on promises, the build without Asyncify.
    const script = await suspends(other.page) ? 'engine/vorpent-jspi.js' : 'engine/vorpent.js';
    assert.deepEqual(single, { isolated: false, threaded: false, script, max: '1' });
    await analyseMode(other.page);
    assert.ok(await other.page.isHidden('#threads-field'));
    await other.page.waitForSelector('#lines .pv-line');
    await other.context.close();
    plain.server.close();
  });
});

describe('a page that cannot load', () => {
  test('offline before it was stored for offline use, it says why and what to do', async () => {
    const { context, page } = await openPage(shared);
    await page.waitForFunction(() => document.body.dataset.offline === 'ready', null, { timeout: 20000 });
    // As if the network had gone between "ready" and "Ready to work offline":
    // the service worker has the page's core but not the modules it sent later.
    await page.evaluate(async () => {
      for (const name of await caches.keys()) {
        const cache = await caches.open(name);
        for (const request of await cache.keys()) if (request.url.includes('/node_modules/')) await cache.delete(request);
      }
    });
    await context.setOffline(true);
    await page.reload();
    await page.waitForSelector('#fatal:not([hidden])', { timeout: 20000 });
    assert.match(await page.textContent('#fatal'), /could not load all of its files\. The browser is offline.*Connect to the network and reload/);
    assert.equal(await page.textContent('#engine-status'), 'Engine not loaded');
    await context.setOffline(false);
    await page.reload();
    await waitReady(page);
    assert.ok(await page.isHidden('#fatal'));
    await expectBoard(page, 'rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1');
    await context.close();
  });
});
