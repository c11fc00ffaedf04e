// What the page says in passing: a note with an undo under the top bar,
// the end of a game over the board, and the new-game sheet.
import { describeResult } from '../model/result.js';

const $ = (id) => document.getElementById(id);

// text: what happened; undo: the action that takes it back, or null.
export function showNotice(text, undo = null) {
  $('notice-text').textContent = text;
  $('notice-undo').hidden = !undo;
  $('notice-undo').onclick = undo && (() => { hideNotice(); undo(); });
  $('notice').hidden = false;
}

export function hideNotice() {
  $('notice').hidden = true;
  $('notice-undo').onclick = null;
}

// result: the game's end, or null; human: the player's colour.
export function renderGameOver(result, human, open) {
  const box = $('game-over');
  box.hidden = !result || !open;
  if (box.hidden) return;
  $('game-over-title').textContent = !result.winner ? 'A draw' : result.winner === human ? 'You won' : 'Vorpent won';
  $('game-over-reason').textContent = describeResult(result);
}

// The sheet's fields from the page's: the mode, colour, clock and the
// named levels, the current one checked. levels: [{id, name, elo}].
export function fillSheet({ mode, human, levels, level, clockOptions, clock, note }) {
  $('new-game-sheet').querySelector(`input[name=sheet-mode][value=${mode}]`).checked = true;
  $('new-game-sheet').querySelector(`input[name=sheet-colour][value=${human}]`).checked = true;
  $('sheet-levels').replaceChildren(...levels.map((entry) => {
    const label = document.createElement('label');
    const input = document.createElement('input');
    input.type = 'radio';
    input.name = 'sheet-level';
    input.value = entry.id;
    input.checked = entry.id === level;
    const text = document.createElement('span');
    text.textContent = entry.name;
    if (entry.elo !== null) {
      const guide = document.createElement('small');
      guide.textContent = `about ${entry.elo}`;
      text.append(' ', guide);
    }
    label.append(input, text);
    return label;
  }));
  $('sheet-level-field').hidden = levels.length === 0;
  $('sheet-clock').replaceChildren(...clockOptions.map(([value, text]) => new Option(text, value, false, value === clock)));
  $('sheet-note').textContent = note;
  showSheetFields();
}

// The game's fields only where the mode is a game.
export function showSheetFields() {
  const play = $('new-game-sheet').querySelector('input[name=sheet-mode]:checked').value === 'play';
  for (const element of document.querySelectorAll('[data-sheet-play]')) element.hidden = !play;
  $('sheet-level-field').hidden ||= $('sheet-levels').children.length === 0;
}

export function readSheet() {
  const sheet = $('new-game-sheet');
  return {
    mode: sheet.querySelector('input[name=sheet-mode]:checked').value,
    human: sheet.querySelector('input[name=sheet-colour]:checked').value,
    level: sheet.querySelector('input[name=sheet-level]:checked')?.value ?? null,
    clock: $('sheet-clock').value,
  };
}
