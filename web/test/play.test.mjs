// Playing: clicks made right after the engine's reply, a move queued
// while the engine thinks, a game that keeps
// the engine's thoughts hidden unless asked, levels that say what they are,
// a check marked on the board, and sounds with a mute the page remembers.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  analyseMode, clickMove, clickSquareNow, mainLineLength, openPage, useBrowser, waitReady,
} from './shared.mjs';

const shared = useBrowser();

async function setLevel(page, elo) {
  await page.$eval('#elo', (slider, elo) => {
    slider.value = String(elo);
    slider.dispatchEvent(new Event('input'));
  }, elo);
}

describe('playing', () => {
  test('no click is lost right after the engine\'s reply, at once or with a pause between the two', async () => {
    const { context, page, errors } = await openPage(shared);
    await setLevel(page, 1350);  // the quickest replies
    const lost = [];
    // The pause before the first click and between the two, in ms.
    const timings = [[0, 0], [0, 0], [0, 0], [100, 0], [0, 300], [0, 0], [0, 100]];
    for (const [turn, [before, between]] of timings.entries()) {
      await page.waitForFunction((plies) => window.vorpent.session.game.mainLine().length === plies &&
        window.vorpent.session.shown === window.vorpent.session.game.end(), 2 * turn, { polling: 'raf', timeout: 20000 });
      if (before) await page.waitForTimeout(before);
      const move = await page.evaluate(() => {
        const { game } = window.vorpent.session;
        const moves = game.chessAt(game.end()).moves({ verbose: true }).filter((m) => !m.promotion && m.piece !== 'k');
        return moves[moves.length >> 1];
      });
      await clickSquareNow(page, move.from);
      if (between) await page.waitForTimeout(between);
      await clickSquareNow(page, move.to);
      try {
        await page.waitForFunction((plies) => window.vorpent.session.game.mainLine().length > plies, 2 * turn, { timeout: 3000 });
      } catch {
        lost.push(`${move.san} (${before}/${between} ms)`);
        await clickMove(page, move.from, move.to);
      }
    }
    assert.deepEqual(lost, [], 'clicks lost');
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('a move queued while the engine thinks is played as soon as it has replied', async () => {
    const { context, page } = await openPage(shared);
    await page.check('#full-strength');
    await page.selectOption('#move-time', '1000');
    await clickMove(page, 'e2', 'e4');
    await page.waitForFunction(() => window.vorpent.engine.thinking);
    await clickMove(page, 'g1', 'f3');  // no black first move stops this one
    assert.equal(await page.locator('#board .marker-premove').count(), 2);
    assert.equal(await mainLineLength(page), 1);
    await page.waitForFunction(() => window.vorpent.session.game.mainLine().length === 3, null, { timeout: 20000 });
    assert.equal(await page.evaluate(() => window.vorpent.session.game.mainLine()[2].move.san), 'Nf3');
    assert.equal(await page.locator('#board .marker-premove').count(), 0);
    await page.waitForFunction(() => window.vorpent.engine.thinking);
    await context.close();
  });

  test('a game shows none of the engine\'s thoughts until the player asks for them', async () => {
    const { context, page } = await openPage(shared);
    await page.check('#full-strength');
    await page.selectOption('#move-time', '1000');
    assert.ok(await page.isHidden('#multipv-field'), 'the lines selector shows where it does nothing');
    await clickMove(page, 'e2', 'e4');
    await page.waitForFunction(() => window.vorpent.session.thoughts?.lines.length > 0 && window.vorpent.engine.thinking);
    const hidden = async () => {
      assert.equal(await page.locator('#lines .pv-line').count(), 0);
      assert.equal(await page.textContent('#eval-text'), '–');
      assert.ok(await page.$eval('#eval-bar', (bar) => bar.classList.contains('hidden-eval')));
    };
    await hidden();
    await page.waitForFunction(() => window.vorpent.session.game.mainLine().length === 2, null, { timeout: 20000 });
    await hidden();
    await page.check('#show-thoughts');
    await page.waitForSelector('#lines .pv-line');
    assert.notEqual(await page.textContent('#eval-text'), '–');
    await analyseMode(page);
    assert.ok(await page.isVisible('#multipv-field'));
    assert.ok(await page.isHidden('#thoughts-field'));
    await context.close();
  });

  test('the levels are named, a first visit starts at the lowest, the rating is a guide; full strength and the time per move where it is used', async () => {
    const { context, page } = await openPage(shared);
    const announced = await page.evaluate(() => ['min', 'max'].map((key) => window.vorpent.engine.option('UCI_Elo')[key]));
    assert.deepEqual(await page.$eval('#elo', (slider) => [slider.min, slider.max]), announced);
    const levels = await page.$$eval('#level option', (options) => options.map((option) => option.value));
    assert.deepEqual(levels.slice(-3), ['strong', 'expert', 'full']);
    assert.equal(await page.inputValue('#level'), levels[0], 'a first visit starts at the lowest level');
    await setLevel(page, 1500);
    assert.equal(await page.inputValue('#level'), 'club');
    assert.match(await page.textContent('#elo-note'), /^Club player: plays like a player rated about 1500\. The rating is a guide/);
    await page.selectOption('#level', 'expert');
    assert.equal(await page.inputValue('#elo'), '2000');
    await setLevel(page, 1500);
    assert.ok(await page.isHidden('#move-time-field'));
    assert.match(await page.textContent('#move-time-note'), /1900/);
    await setLevel(page, 1950);
    assert.ok(await page.isVisible('#move-time-field'));
    await page.check('#full-strength');
    assert.equal(await page.inputValue('#level'), 'full');
    assert.ok(await page.isDisabled('#elo'));
    assert.match(await page.textContent('#elo-note'), /^Full strength/);
    await page.selectOption('#clock', '3+2');
    assert.ok(await page.isHidden('#move-time-field'));
    assert.match(await page.textContent('#move-time-note'), /clock/);
    await context.close();
  });

  test('a check is marked on the king\'s square; moves, captures and checks sound, and the mute is remembered', async () => {
    const { context, page } = await openPage(shared);
    await analyseMode(page);
    await page.click('#io-card summary');
    await page.fill('#fen', '4k3/8/8/8/8/8/3p4/3K3R w - - 0 1');
    await page.click('#load-fen');
    assert.equal(await page.locator('#board .marker-check').count(), 0);
    for (const [from, to] of [['d1', 'd2'], ['e8', 'e7'], ['h1', 'h7']]) {
      await clickMove(page, from, to);
      await page.waitForFunction((to) => window.vorpent.session.shown.move?.to === to, to);
    }
    const marker = await page.locator('#board .marker-check').boundingBox();
    const king = await page.locator('#board rect[data-square="e7"]').boundingBox();
    const centre = (box) => [box.x + box.width / 2, box.y + box.height / 2];
    const [dx, dy] = centre(marker).map((value, i) => Math.abs(value - centre(king)[i]));
    assert.ok(dx < 2 && dy < 2, `the check marker is off the king by ${dx}, ${dy}`);
    assert.match(await page.textContent('#game-status'), /Black is in check/);
    assert.deepEqual(await page.evaluate(() => window.vorpent.sounds.played.map((sound) => sound.kind)),
      ['capture', 'move', 'check']);

    await page.check('#mute');
    await page.reload();
    await waitReady(page);
    assert.ok(await page.isChecked('#mute'));
    assert.equal(await page.evaluate(() => window.vorpent.sounds.muted), true);
    await context.close();
  });
});
