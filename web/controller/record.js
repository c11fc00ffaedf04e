// The record in local storage: the game and the settings saved as they
// change, and restored when the page opens.
import { readRecord, writeRecord } from '../model/store.js';
import { showNotice } from '../view/dialogs.js';
import { page, session } from './session.js';
import { board, render } from './render.js';

const $ = (id) => document.getElementById(id);
const STORE_KEY = 'vorpent-game';
const SET_ASIDE_KEY = 'vorpent-game-set-aside';

function currentSettings() {
  return {
    elo: Number($('elo').value),
    full: $('full-strength').checked,
    moveTime: $('move-time').value,
    clock: $('clock').value,
    multipv: $('multipv').value,
    threads: $('threads').value,
    thoughts: $('show-thoughts').checked,
    whiteBelow: board.whiteBelow,
  };
}

// Saved after every change once the engine is up (before, the level's
// range is not known yet); a browser that refuses storage plays on.
export function persist() {
  if (!page.engineReady) return;
  page.lastSaved = performance.now();
  try {
    localStorage.setItem(STORE_KEY, writeRecord({ ...session, settings: currentSettings() }, page.lastSaved));
  } catch {
    // Private modes and full storage keep nothing; the game goes on.
  }
}

// The record the page opened with, or null for a first visit; one that
// cannot be read is moved aside with a note, and the page starts clean.
export function restore() {
  let text = null;
  try {
    text = localStorage.getItem(STORE_KEY);
  } catch {
    return null;
  }
  if (text === null) return null;
  try {
    const record = readRecord(text, performance.now());
    applyRecord(record);
    return record.settings;
  } catch (error) {
    try {
      localStorage.setItem(SET_ASIDE_KEY, text);
      localStorage.removeItem(STORE_KEY);
    } catch {
      // Nothing to keep it in: it is left where it was.
    }
    showNotice(`The saved game could not be read (${error.message}). It was set aside and the page starts afresh.`);
    return null;
  }
}

function applyRecord(record) {
  const { settings } = record;
  const set = (id, value) => {
    if (value === undefined) return;
    const element = $(id);
    if (element.type === 'checkbox') element.checked = Boolean(value);
    else if ([...element.options].some((option) => option.value === String(value))) element.value = String(value);
  };
  set('move-time', settings.moveTime);
  set('clock', settings.clock);
  set('multipv', settings.multipv);
  set('show-thoughts', settings.thoughts);
  set('full-strength', settings.full);
  Object.assign(session, {
    game: record.game, shown: record.shown, mode: record.mode, human: record.human, ending: record.ending,
    clock: record.clock,
  });
  document.querySelector(`input[name=mode][value=${record.mode}]`).checked = true;
  document.querySelector(`input[name=colour][value=${record.human}]`).checked = true;
  document.body.classList.toggle('analysing', record.mode === 'analyse');
  const whiteBelow = settings.whiteBelow ?? record.human === 'w';
  board.setOrientation(whiteBelow ? 'w' : 'b').then(() => render({ animate: false }));
}

// What waits for the engine's announced ranges: the rating and threads.
export function applyEngineSettings(settings) {
  if (Number.isFinite(settings.elo)) {
    const slider = $('elo');
    slider.value = String(Math.min(Math.max(settings.elo, Number(slider.min)), Number(slider.max)));
    $('elo-value').value = slider.value;
  }
  if ([...$('threads').options].some((option) => option.value === String(settings.threads))) {
    $('threads').value = String(settings.threads);
  }
}
