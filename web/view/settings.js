// The game's settings: the level and the time as the engine offers them,
// each shown where it acts and saying what it does, and the threads of an
// analysis where the engine has several.
import { FULL, levelOf, levelText, offeredLevels, timeMatters, TIMED_FROM } from '../model/levels.js';

const $ = (id) => document.getElementById(id);

// The named levels of the engine's range, once it has announced it.
let levels = [];
export const namedLevels = () => levels;

// The level chosen: a named one sets the rating, full strength the switch.
export function chooseLevel(id) {
  const level = levels.find((candidate) => candidate.id === id);
  if (!level) return;
  $('full-strength').checked = level === FULL || level.id === FULL.id;
  if (level.elo !== null) {
    $('elo').value = String(level.elo);
    $('elo-value').value = $('elo').value;
  }
}

// Options the engine may or may not announce: the page uses them by name
// when they are there and says what it does instead when they are not.
// fresh: a first visit, which starts at the lowest named level.
export function describeOptions(engine, strength, { fresh = false } = {}) {
  const elo = engine.option('UCI_Elo');
  if (strength) {
    const slider = $('elo');
    slider.min = elo.min ?? slider.min;
    slider.max = elo.max ?? slider.max;
    levels = offeredLevels(slider.min, slider.max);
    if (fresh) slider.value = String(levels[0].elo ?? slider.min);
    slider.value = Math.min(Math.max(Number(slider.value), Number(slider.min)), Number(slider.max));
    $('elo-value').value = slider.value;
    $('level').replaceChildren(...levels.map((level) => {
      const option = document.createElement('option');
      option.value = level.id;
      option.textContent = level.elo === null ? level.name : `${level.name} (about ${level.elo})`;
      return option;
    }));
  } else {
    $('strength-note').textContent =
      'This engine has no strength setting: it plays its best in the time per move.';
  }
  const multiPv = engine.option('MultiPV');
  if (multiPv) {
    const select = $('multipv');
    const max = Math.min(Number(multiPv.max ?? 5), 5);
    for (const option of [...select.options]) option.hidden = Number(option.value) > max;
    if (Number(select.value) > max) select.value = String(max);
  }
  // As many threads as the device has cores, where the engine can use them.
  const threads = engine.option('Threads');
  const cores = Math.min(Number(threads?.max ?? 1), navigator.hardwareConcurrency || 1);
  const select = $('threads');
  const wanted = select.value;
  select.replaceChildren(...Array.from({ length: cores }, (_, i) => new Option(String(i + 1))));
  select.value = Number(wanted) <= cores ? wanted : String(cores);
}

// What the controls ask of the engine.
export function readSettings(strength) {
  return {
    strength,
    limited: strength && !$('full-strength').checked,
    elo: Number($('elo').value),
    max: $('elo').max,
    multipv: $('multipv').value,
    moveTime: $('move-time').value,
    threads: Number($('threads').value),
  };
}

export function renderSettings({ play, engineReady, strength, multiPv }) {
  for (const element of document.querySelectorAll('[data-play-only]')) element.hidden = !play;
  $('elo-field').hidden = !play || !strength;
  $('strength-note').hidden = !play || !engineReady || strength;
  $('multipv-field').hidden = play || !multiPv;
  $('threads-field').hidden = play || $('threads').options.length < 2;
  const level = readSettings(strength);
  $('elo').disabled = !level.limited;
  if (levels.length) $('level').value = level.limited ? levelOf(level.elo, levels).id : FULL.id;
  $('elo-note').textContent = strength ? levelText({ ...level, levels }) : '';
  const clocked = Boolean($('clock').value);
  const timed = timeMatters(level);
  $('move-time-field').hidden = !play || clocked || !timed;
  const note = $('move-time-note');
  note.hidden = !play || (!clocked && timed);
  note.textContent = clocked
    ? 'With a clock the engine spends its own time, as a player does.'
    : `Below a rating of ${TIMED_FROM} the engine answers after a fixed amount of search, so no time per move is asked.`;
}
