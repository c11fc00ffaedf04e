// The page and the engine's worker in headless Chromium, served from
// 127.0.0.1: the worker against the native engine, a game played by clicks,
// analysis, stop, FEN and PGN, offline use and a missing .wasm.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { Chess } from 'chess.js';
import { ISOLATION_HEADERS, startServer } from '../serve.mjs';
import {
  analyseMode, clickMove, expectBoard, loadPgn, moveList, openPage as open, shownFen, suspends, useBrowser, waitReady,
} from './shared.mjs';

const NATIVE = process.env.VORPENT_NATIVE ?? fileURLToPath(new URL('../../build/vorpent', import.meta.url));
const shared = useBrowser();
const openPage = (options) => open(shared, options);

// Runs UCI lines through the native binary; all go at once, since a Full
// UCI engine holds what arrives during a search and runs it afterwards.
function nativeDialog(lines, bestmoves) {
  return new Promise((resolve, reject) => {
    const child = spawn(NATIVE, [], { stdio: ['pipe', 'pipe', 'inherit'] });
    let out = '';
    child.on('error', reject);
    child.stdout.on('data', (data) => {
      out += data;
      if ((out.match(/^bestmove .*\n/gm) ?? []).length === bestmoves) {
        child.stdin.end();
        resolve(out.split('\n'));
      }
    });
    child.stdin.write(lines.map((line) => line + '\n').join(''));
  });
}

// The same through a Web Worker running a WebAssembly build.
function workerDialog(page, lines, bestmoves, script = 'engine/vorpent.js') {
  return page.evaluate(({ lines, bestmoves, script }) => new Promise((resolve, reject) => {
    const worker = new Worker(script);
    const out = [];
    worker.onerror = (event) => reject(new Error(event.message));
    worker.onmessage = (event) => {
      out.push(event.data);
      if (out.filter((line) => line.startsWith('bestmove ')).length === bestmoves) {
        worker.terminate();
        resolve(out);
      }
    };
    for (const line of lines) worker.postMessage(line);
  }), { lines, bestmoves, script });
}

// Per search, the last info line without its clock readings, and the best move.
function searchResults(lines) {
  const results = [];
  let last = null;
  for (const line of lines) {
    if (line.startsWith('info depth')) last = line.replace(/ (time|nps) \d+/g, '');
    if (line.startsWith('bestmove ')) results.push({ info: last, bestmove: line.trim() });
  }
  return results;
}

describe('the engine in a Web Worker', () => {
  test('answers uci with its name and, at go nodes 20000, the native best move and node count, in every build', async () => {
    const { context, page } = await openPage();
    const positions = [
      'rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1',
      'r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1',
      '4rbk1/2pb1qpp/p2p1p2/3P4/n1NQNB2/RP1P1P1P/6P1/6K1 b - - 0 26',
      '8/8/8/3K1P2/2p4p/k2p3P/3Br3/1R6 w - - 0 67',
    ];
    const lines = ['uci', 'setoption name Full UCI value true'];
    for (const fen of positions) lines.push('ucinewgame', `position fen ${fen}`, 'go nodes 20000');
    const builds = [['one-thread', 'engine/vorpent.js'], ['threaded', 'engine/vorpent-threads.js']];
    if (await suspends(page)) builds.push(['promise integration', 'engine/vorpent-jspi.js']);
    const [fromNative, ...fromWorkers] = await Promise.all([
      nativeDialog(lines, positions.length),
      ...builds.map(([, script]) => workerDialog(page, lines, positions.length, script)),
    ]);
    for (const [[build], from] of builds.map((b, i) => [b, fromWorkers[i]])) {
      assert.ok(from.some((line) => /^id name Vorpent /.test(line)), `the ${build} worker names itself`);
      const worker = searchResults(from);
      assert.equal(worker.length, positions.length);
      for (const result of worker) assert.match(result.info, / nodes 20000 /);
      assert.deepEqual(worker, searchResults(fromNative), build);
    }
    await context.close();
  });

  // Both one-thread builds suspend the search to take their messages: by
  // Asyncify, and by promise integration.
  for (const script of ['engine/vorpent.js', 'engine/vorpent-jspi.js']) {
    test(`answers isready at once and takes ponderhit and stop while it searches: ${script}`, async (t) => {
      const { context, page } = await openPage();
      if (script.includes('jspi') && !(await suspends(page))) {
        await context.close();
        return t.skip('this browser has no promise integration');
      }
      const events = await page.evaluate((script) => new Promise((resolve) => {
        const worker = new Worker(script);
        const events = [];
        const start = performance.now();
        const note = (what) => events.push([what, Math.round(performance.now() - start)]);
        worker.onmessage = (event) => {
          const line = event.data;
          if (line === 'readyok' || line.startsWith('bestmove')) note(line.split(' ')[0]);
          if (line.startsWith('bestmove') && events.filter(([what]) => what === 'bestmove').length === 2) {
            worker.terminate();
            resolve(events);
          }
        };
        for (const line of ['uci', 'setoption name Full UCI value true', 'position startpos', 'go infinite']) {
          worker.postMessage(line);
        }
        setTimeout(() => { note('isready'); worker.postMessage('isready'); }, 500);
        setTimeout(() => { note('stop'); worker.postMessage('stop'); }, 1000);
        setTimeout(() => { worker.postMessage('go ponder movetime 200'); }, 1200);
        setTimeout(() => { note('ponderhit'); worker.postMessage('ponderhit'); }, 2200);
      }), script);
      const order = events.map(([what]) => what);
      assert.deepEqual(order, ['isready', 'readyok', 'stop', 'bestmove', 'ponderhit', 'bestmove'], JSON.stringify(events));
      const at = (index) => events[index][1];
      assert.ok(at(1) - at(0) < 500 && at(3) - at(2) < 500 && at(5) - at(4) < 2000, JSON.stringify(events));
      await context.close();
    });
  }

  test('a threaded or promise-integration build that cannot load gives way to the Asyncify build; a page says so when none loads', async () => {
    for (const options of [{ missing: ['engine/vorpent-threads.wasm'] }, { missing: ['engine/vorpent-jspi.wasm'], isolated: false }]) {
      const half = await startServer(options);
      const { context: fallback, page: fallbackPage } = await openPage({ url: half.url });
      assert.deepEqual(await fallbackPage.evaluate(() => [window.vorpentWorker.threaded, window.vorpentWorker.script]),
        [false, 'engine/vorpent.js'], options.missing[0]);
      assert.match(await fallbackPage.textContent('#engine-status'), /^Vorpent .* ready$/);
      await fallback.close();
      half.server.close();
    }

    const broken = await startServer({ missing: ['engine/vorpent.wasm', 'engine/vorpent-threads.wasm'] });
    const context = await shared.browser.newContext();
    const page = await context.newPage();
    await page.goto(broken.url);
    await page.waitForSelector('#fatal:not([hidden])', { timeout: 20000 });
    assert.match(await page.textContent('#fatal'), /could not be loaded/);
    assert.equal(await page.textContent('#engine-status'), 'Engine unavailable');
    await context.close();
    broken.server.close();
  });
});

// An engine that announces the strength and MultiPV options, which the
// engine is about to have, and answers with fixed lines: the page must use
// them by name.
const ENGINE_WITH_OPTIONS = `
const lines = ['e2e4', 'd2d4', 'g1f3', 'c2c4'];
let multiPv = 1;
let infinite = false;
onmessage = (event) => {
  const line = String(event.data);
  if (line === 'uci') {
    for (const text of ['id name Vorpent with options',
      'option name UCI_LimitStrength type check default false',
      'option name UCI_Elo type spin default 1500 min 1100 max 3000',
      'option name MultiPV type spin default 1 min 1 max 4', 'uciok']) postMessage(text);
  } else if (line === 'isready') {
    postMessage('readyok');
  } else if (line.startsWith('setoption name MultiPV value ')) {
    multiPv = Number(line.split(' ').pop());
  } else if (line === 'go infinite') {
    infinite = true;
    for (let i = 1; i <= multiPv; i++) postMessage('info depth 5 multipv ' + i + ' score cp ' + (40 - 10 * i) + ' pv ' + lines[i - 1]);
  } else if (line === 'stop' && infinite) {
    infinite = false;
    postMessage('bestmove e2e4');
  } else if (line.startsWith('go ')) {
    postMessage('bestmove e7e5');
  }
};`;

describe('the page', () => {
  test('uses the strength, MultiPV and clock options when the engine announces them', async () => {
    const context = await shared.browser.newContext({ serviceWorkers: 'block' });
    // Both builds: an isolated page asks for the threaded one.
    await context.route('**/engine/vorpent*.js', (route) =>
      route.fulfill({ contentType: 'text/javascript', headers: ISOLATION_HEADERS, body: ENGINE_WITH_OPTIONS }));
    const page = await context.newPage();
    await page.goto(shared.site.url);
    await waitReady(page);
    assert.ok(await page.isVisible('#elo-field'));
    assert.ok(await page.isHidden('#strength-note'));
    assert.deepEqual(await page.$eval('#elo', (slider) => [slider.min, slider.max]), ['1100', '3000']);
    await page.$eval('#elo', (slider) => {
      slider.value = '1800';
      slider.dispatchEvent(new Event('input'));
    });
    await page.selectOption('#clock', '3+2');
    assert.equal(await page.textContent('#bottom-clock'), '3:00');

    await clickMove(page, 'e2', 'e4');
    await page.waitForFunction(() => document.querySelectorAll('#move-list .move[data-ply]').length === 2);
    const sent = () => page.evaluate(() => window.vorpent.log.filter((line) => line.startsWith('> ')));
    const played = await sent();
    for (const line of ['> setoption name UCI_LimitStrength value true', '> setoption name UCI_Elo value 1800',
      '> setoption name MultiPV value 1']) assert.ok(played.includes(line), line);
    assert.match(played.find((line) => line.startsWith('> go ')), /^> go wtime \d+ btime \d+ winc 2000 binc 2000$/);

    await analyseMode(page);
    await page.waitForFunction(() => document.querySelectorAll('#lines .pv-line').length === 3);
    const analysed = await sent();
    assert.ok(analysed.includes('> setoption name MultiPV value 3'));
    assert.ok(analysed.includes('> setoption name UCI_LimitStrength value false'));
    await context.close();
  });

  test('plays a short game by clicks, with the replies legal, on the board and in the move list', async () => {
    const { context, page, errors } = await openPage();
    const preferred = ['e4', 'Nf3', 'Bc4', 'd3', 'O-O', 'Nc3'];
    for (let turn = 0; turn < 4; turn++) {
      const game = new Chess();
      for (const san of await moveList(page)) game.move(san);  // throws on an illegal move
      await expectBoard(page, game.fen());
      const legal = game.moves({ verbose: true }).filter((move) => !move.promotion);
      const move = legal.find((candidate) => preferred.includes(candidate.san)) ?? legal[0];
      await clickMove(page, move.from, move.to);
      await page.waitForFunction((plies) => document.querySelectorAll('#move-list .move[data-ply]').length === plies,
        2 * turn + 2, { timeout: 20000 });
      await page.waitForFunction(() => document.getElementById('bottom-bar').classList.contains('to-move'));
    }
    const game = new Chess();
    for (const san of await moveList(page)) game.move(san);
    assert.equal(game.history().length, 8);
    await expectBoard(page, game.fen());
    assert.equal(await page.inputValue('#fen'), game.fen());
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('an illegal move dragged on the board goes back and nothing goes to the engine', async () => {
    const { context, page } = await openPage();
    const sent = await page.evaluate(() => window.vorpent.engine.sentLines);
    const centre = async (square) => {
      const box = await page.locator(`#board rect[data-square="${square}"]`).boundingBox();
      return [box.x + box.width / 2, box.y + box.height / 2];
    };
    await page.mouse.move(...await centre('e2'));
    await page.mouse.down();
    await page.mouse.move(...await centre('e5'), { steps: 8 });
    await page.mouse.up();
    await page.waitForTimeout(500);
    await expectBoard(page, new Chess().fen());
    assert.deepEqual(await moveList(page), []);
    assert.equal(await page.evaluate(() => window.vorpent.engine.sentLines), sent);
    await context.close();
  });

  test('taking back during the engine\'s think stops it first and returns to the player\'s move', async () => {
    const { context, page } = await openPage();
    // A level's search is short; at full strength the engine thinks the whole move time.
    if (await page.isVisible('#full-strength')) await page.check('#full-strength');
    await page.selectOption('#move-time', '5000');
    await clickMove(page, 'd2', 'd4');
    await page.waitForFunction(() => window.vorpent.engine.thinking);
    await page.evaluate(() => {
      window.takeBackLog = [];
      window.vorpent.engine.lineListeners.add((direction, line) => window.takeBackLog.push(`${direction} ${line}`));
    });
    await page.click('#take-back');
    await page.waitForFunction(() => !window.vorpent.engine.thinking && window.vorpent.session.game.mainLine().length === 0);
    const sent = (await page.evaluate(() => window.takeBackLog)).filter((line) => line.startsWith('>'));
    assert.equal(sent[0], '> stop', sent.join(' | '));
    assert.deepEqual(await moveList(page), []);
    await expectBoard(page, new Chess().fen());
    await context.close();
  });

  test('analysis shows live lines, and stop during a long think answers at once', async () => {
    const { context, page } = await openPage();
    await analyseMode(page);
    await page.waitForFunction(() => document.querySelectorAll('#lines .pv-line').length > 0);
    const first = await page.textContent('#lines .pv-moves');
    assert.match(first, /^1\. \S+/);
    assert.notEqual(await page.textContent('#eval-text'), '–');
    await page.waitForTimeout(1500);
    const stopMs = await page.evaluate(async () => {
      const start = performance.now();
      await window.vorpent.engine.stop();
      return performance.now() - start;
    });
    assert.ok(stopMs < 1000, `stop answered after ${stopMs} ms`);
    await context.close();
  });

  test('FEN and PGN: a good one sets the game, a bad one is refused with a message and the game kept; a mate ends it', async () => {
    const { context, page } = await openPage();
    await page.click('#io-card summary');
    const fen = 'r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3';
    await page.fill('#fen', fen);
    await page.click('#load-fen');
    await page.waitForFunction((fen) => window.vorpent.session.shown.fen === fen, fen);
    await expectBoard(page, fen);

    await page.fill('#fen', 'rnbqkbnr/pppppppp/8/8 w KQkq - 0 1');
    await page.click('#load-fen');
    assert.match(await page.textContent('#io-error'), /FEN was not set/);
    assert.equal(await shownFen(page), fen);

    await page.fill('#pgn', '1. e4 e5 2. Qxf7 *');
    await page.click('#load-pgn');
    assert.match(await page.textContent('#io-error'), /PGN was not loaded/);
    assert.equal(await shownFen(page), fen);

    await analyseMode(page);
    await page.fill('#fen', 'rnbqkbnr/pppp1ppp/8/4p3/6P1/5P2/PPPPP2P/RNBQKBNR b KQkq - 0 2');
    await page.click('#load-fen');
    await clickMove(page, 'd8', 'h4');
    await page.waitForFunction(() => document.getElementById('game-status').textContent === 'Checkmate: Black wins');
    assert.match(await page.textContent('#move-list .result'), /^0-1/);
    await page.waitForFunction(() => !window.vorpent.engine.thinking);

    await loadPgn(page, '[Event "Test"]\n\n1. d4 d5 2. c4 e6 *');
    await page.waitForFunction(() => document.querySelectorAll('#move-list .move[data-ply]').length >= 4);
    assert.deepEqual((await moveList(page)).slice(0, 4), ['d4', 'd5', 'c4', 'e6']);
    assert.ok(await page.isHidden('#io-error'));
    await context.close();
  });

  test('a pawn that reaches the last rank becomes the piece chosen in the dialog', async () => {
    const { context, page } = await openPage();
    await analyseMode(page);
    await page.click('#io-card summary');
    await page.fill('#fen', '8/P6k/8/8/8/8/8/K7 w - - 0 1');
    await page.click('#load-fen');
    await expectBoard(page, '8/P6k/8/8/8/8/8/K7 w - - 0 1');
    await clickMove(page, 'a7', 'a8');
    await page.click('.promotion-dialog-group [data-piece="wn"]');
    await page.waitForFunction(() => window.vorpent.session.shown.fen === 'N7/7k/8/8/8/8/8/K7 b - - 0 1');
    assert.deepEqual(await moveList(page), ['a8=N']);
    await context.close();
  });

  test('works offline once loaded', async () => {
    const { context, page } = await openPage();
    await page.waitForFunction(() => document.body.dataset.offline === 'ready', null, { timeout: 20000 });
    await context.setOffline(true);
    await page.reload();
    await page.waitForFunction(() => document.getElementById('engine-status').textContent.endsWith('ready'));
    await expectBoard(page, new Chess().fen());
    await analyseMode(page);
    await page.waitForFunction(() => document.querySelectorAll('#lines .pv-line').length > 0);
    await context.close();
  });
});
