// What the page's browser tests share: Debian's Chromium through
// playwright-core, the page served from 127.0.0.1, and ways to read and
// move on the board.
import { after, before } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { Chess } from 'chess.js';
import { chromium } from 'playwright-core';
import { startServer } from '../serve.mjs';

export const SHOTS = fileURLToPath(new URL('../test-results/', import.meta.url));
export const CHROMIUM_ARGS = [
  '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
];

// A browser and a server for the test file that calls it, in before/after.
export function useBrowser() {
  const shared = {};
  before(async () => {
    mkdirSync(SHOTS, { recursive: true });
    shared.site = await startServer();
    shared.browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: CHROMIUM_ARGS });
  });
  after(async () => {
    await shared.browser?.close();
    shared.site?.server.close();
  });
  return shared;
}

export async function openPage(shared, { width = 1280, height = 800, url = shared.site.url, options = {} } = {}) {
  const context = await shared.browser.newContext({ viewport: { width, height }, ...options });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(url);
  await waitReady(page);
  return { context, page, errors };
}

// The engine is up and the page has given it its first task (a restored
// analysis starts at once, and the status then says so instead).
export function waitReady(page) {
  return page.waitForFunction(() => document.body.dataset.engine === 'ready');
}

// Whether the browser can suspend WebAssembly on a promise, which the build
// without Asyncify needs.
export function suspends(page) {
  return page.evaluate(() => typeof WebAssembly.Suspending === 'function');
}

// The pieces the board shows, square → piece code such as "wp".
export function boardPieces(page) {
  return page.evaluate(() => Object.fromEntries(
    [...document.querySelectorAll('#board g[data-piece][data-square]')]
      .map((piece) => [piece.dataset.square, piece.dataset.piece])));
}

export function piecesOf(fen) {
  const game = new Chess(fen);
  const pieces = {};
  for (const row of game.board()) {
    for (const cell of row) if (cell) pieces[cell.square] = cell.color + cell.type;
  }
  return pieces;
}

// The board shows the position of fen once its animations have run.
export async function expectBoard(page, fen) {
  const wanted = piecesOf(fen);
  let shown;
  for (let waited = 0; waited < 3000; waited += 100) {
    shown = await boardPieces(page);
    if (JSON.stringify(Object.entries(shown).sort()) === JSON.stringify(Object.entries(wanted).sort())) return;
    await page.waitForTimeout(100);
  }
  assert.deepEqual(shown, wanted);
}

// The main line's moves as the list shows them.
export function moveList(page) {
  return page.$$eval('#move-list .move[data-ply]', (cells) => cells.map((cell) => cell.textContent));
}

export async function clickMove(page, from, to) {
  await page.click(`#board rect[data-square="${from}"]`);
  await page.click(`#board rect[data-square="${to}"]`);
}

// A click at a square's centre, at once: no waiting for the page to settle.
export async function clickSquareNow(page, square) {
  const box = await page.locator(`#board rect[data-square="${square}"]`).boundingBox();
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
}

export const shownFen = (page) => page.evaluate(() => window.vorpent.session.shown.fen);
export const mainLineLength = (page) => page.evaluate(() => window.vorpent.session.game.mainLine().length);

export async function analyseMode(page) {
  await page.click('label:has(input[name=mode][value=analyse])');
}

export async function loadPgn(page, text) {
  if (!(await page.isVisible('#pgn'))) await page.click('#io-card summary');
  await page.fill('#pgn', text);
  await page.click('#load-pgn');
}
