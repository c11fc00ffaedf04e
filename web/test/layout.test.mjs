// The page at a laptop's size and a phone's, measured: what a player needs
// in the first screen, the move strip under the board on the phone, touch
// targets of at least 40 px, no sideways scrolling; on the phone the
// new-game sheet's mode, colour and level, no hints that name keys, and the
// end of a game, all without scrolling. Screenshots go to test-results/
// (laptop.png, phone.png, laptop-review.png, phone-sheet.png, phone-over.png).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { analyseMode, clickMove, loadPgn, openPage, SHOTS, useBrowser } from './shared.mjs';

const shared = useBrowser();
const GAME = '1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 Nf6 5. O-O Be7 6. Re1 b5 7. Bb3 d6 8. c3 O-O 9. h3 Nb8 ' +
  '10. d4 Nbd7 11. c4 c6 12. cxb5 axb5 13. Nc3 Bb7 14. Bg5 b4 *';

// Top and bottom, in px from the top of the window, of what the player must see.
function measure(page) {
  return page.evaluate(() => {
    const box = (selector, last = false) => {
      const all = [...document.querySelectorAll(selector)];
      const element = last ? all.at(-1) : all[0];
      if (!element || !element.getClientRects().length) return null;
      const rect = element.getBoundingClientRect();
      return { top: Math.round(rect.top), bottom: Math.round(rect.bottom) };
    };
    return {
      board: box('#board'),
      newestInList: box('#move-list .move.shown'),
      newestInStrip: box('#move-strip .move.shown'),
      evaluation: box('#eval-text'),
      firstLine: box('#lines .pv-line'),
      lastLine: box('#lines .pv-line', true),
    };
  });
}

// Controls lower than 40 px, as "selector text: height".
function smallTargets(page) {
  return page.evaluate(() => {
    const selectors = 'button, select, input[type=text], summary, .segmented span, label.check, .move[data-node]';
    return [...document.querySelectorAll(selectors)]
      .filter((element) => element.getClientRects().length > 0 && element.getBoundingClientRect().height < 40)
      .map((element) => `${element.tagName.toLowerCase()}#${element.id}.${element.className} "${element.textContent.trim().slice(0, 20)}": ${element.getBoundingClientRect().height}`);
  });
}

async function openGame(width, height, options = {}) {
  const { context, page } = await openPage(shared, { width, height, options });
  await analyseMode(page);
  await loadPgn(page, GAME);
  // The lines of the game's last position, not of the one before the game came.
  await page.waitForFunction(() => document.querySelectorAll('#lines .pv-line').length >= 3 &&
    window.vorpent.session.shown.ply === 28 && window.vorpent.session.thoughts?.node === window.vorpent.session.shown);
  await page.evaluate(() => { document.activeElement.blur(); window.scrollTo(0, 0); });
  await page.mouse.move(0, 0);
  return { context, page };
}

test('on a laptop, the newest move, the evaluation and the lines are in the first screen', async (t) => {
  const { context, page } = await openGame(1280, 800);
  const at = await measure(page);
  t.diagnostic(`1280×800: ${JSON.stringify(at)}`);
  for (const part of ['board', 'newestInList', 'evaluation', 'firstLine', 'lastLine']) {
    assert.ok(at[part] && at[part].top >= 0 && at[part].bottom <= 800, `${part} at ${JSON.stringify(at[part])}`);
  }
  assert.ok(await page.evaluate(() => document.documentElement.scrollWidth) <= 1280, 'sideways scroll');
  await page.screenshot({ path: `${SHOTS}laptop.png` });
  await context.close();
});

test('on a phone, the move strip sits under the board, the lines start in the first screen, and every target takes a finger', async (t) => {
  const { context, page } = await openGame(390, 844, { isMobile: true, hasTouch: true, deviceScaleFactor: 2 });
  const at = await measure(page);
  t.diagnostic(`390×844: ${JSON.stringify(at)}`);
  assert.ok(at.newestInStrip, 'no move strip');
  assert.ok(at.newestInStrip.top >= at.board.bottom && at.newestInStrip.top - at.board.bottom < 80,
    `the strip is not under the board: ${JSON.stringify(at)}`);
  assert.ok(at.firstLine.top < 844, `the lines start at ${at.firstLine.top}`);
  assert.deepEqual(await smallTargets(page), []);
  assert.ok(await page.evaluate(() => document.documentElement.scrollWidth) <= 390, 'sideways scroll');
  await page.screenshot({ path: `${SHOTS}phone.png` });
  await context.close();
});

const PHONE = { isMobile: true, hasTouch: true, deviceScaleFactor: 2 };

// Whether the element is wholly inside the first screen of the given height.
const inFirstScreen = (page, selector, height) => page.$eval(selector, (element, height) => {
  const rect = element.getBoundingClientRect();
  return rect.height > 0 && rect.top >= 0 && rect.bottom <= height;
}, height);

// Hints that name keys, in the text shown and in the titles.
const keyHints = (page) => page.evaluate(() => {
  const texts = [...document.querySelectorAll('body *')]
    .filter((element) => element.getClientRects().length && element.children.length === 0)
    .map((element) => element.textContent)
    .concat([...document.querySelectorAll('[title]')].map((element) => element.title));
  return texts.filter((text) => /[←→]|\b(Home|End|Enter|key)\b|Click/.test(text));
});

test('on a phone, a new game\'s mode, colour and level, and the end of a game, need no scrolling; no hint names a key', async () => {
  const { context, page } = await openPage(shared, { width: 390, height: 844, options: PHONE });
  assert.ok(await page.evaluate(() => matchMedia('(pointer: coarse)').matches), 'a touch screen');
  assert.ok(await inFirstScreen(page, '#new-game', 844), 'the New game button');
  await page.click('#new-game');
  for (const selector of ['label:has(input[name=sheet-mode][value=analyse])', 'label:has(input[name=sheet-colour][value=b])',
    '#sheet-levels label:first-child', '#sheet-levels label:last-child', '#sheet-start']) {
    assert.ok(await inFirstScreen(page, selector, 844), selector);
  }
  await page.screenshot({ path: `${SHOTS}phone-sheet.png` });
  await page.click('label:has(input[name=sheet-colour][value=w])');
  await page.click('#sheet-levels label:first-child');
  await page.click('#sheet-start');

  // Browsing back: the hint names the button, not a key.
  await clickMove(page, 'e2', 'e4');
  await page.waitForFunction(() => window.vorpent.session.game.mainLine().length === 2, null, { timeout: 20000 });
  await page.click('#nav-start');
  assert.match(await page.textContent('#game-status'), /» for the latest/);
  await analyseMode(page);
  await page.waitForSelector('#lines .pv-line');
  assert.deepEqual(await keyHints(page), []);
  await page.click('label:has(input[name=mode][value=play])');
  await page.click('#nav-end');

  // The end of a game, with the page scrolled to its foot.
  await page.evaluate(() => window.scrollTo(0, document.body.scrollHeight));
  await page.click('#resign');
  await page.click('#resign-confirm');
  await page.waitForSelector('#game-over:not([hidden])');
  for (const selector of ['#game-over-title', '#over-review', '#over-new', '#over-rematch']) {
    assert.ok(await inFirstScreen(page, selector, 844), selector);
  }
  assert.deepEqual(await smallTargets(page), []);
  await page.screenshot({ path: `${SHOTS}phone-over.png` });
  await context.close();
});

test('on a laptop, the review of a finished game fits beside the board', async () => {
  const { context, page } = await openPage(shared, { width: 1280, height: 800 });
  await analyseMode(page);
  await loadPgn(page, '1. e4 e5 2. Nf3 Nc6 3. Bc4 Nd4 4. Nxe5 Qg5 5. Nxf7 Qxg2 6. Rf1 Qxe4+ 7. Be2 Nf3# *');
  await page.click('#review-start');
  await page.waitForFunction(() => window.vorpent.session.review && !window.vorpent.session.review.running, null, { timeout: 60000 });
  await page.click('#move-list .move[data-ply="9"]');
  await page.evaluate(() => { document.activeElement.blur(); window.scrollTo(0, 0); });
  await page.screenshot({ path: `${SHOTS}laptop-review.png`, fullPage: true });
  assert.ok(await page.isVisible('#review-graph'));
  await context.close();
});
