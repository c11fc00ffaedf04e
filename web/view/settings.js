// The game's settings: the strength and the time as the engine offers
// them, each shown where it acts and saying what it does.
import { levelText, timeMatters, TIMED_FROM } from '../model/levels.js';

const $ = (id) => document.getElementById(id);

// Options the engine may or may not announce: the page uses them by name
// when they are there and says what it does instead when they are not.
export function describeOptions(engine, strength) {
  const elo = engine.option('UCI_Elo');
  if (strength) {
    const slider = $('elo');
    slider.min = elo.min ?? slider.min;
    slider.max = elo.max ?? slider.max;
    slider.value = Math.min(Math.max(Number(slider.value), Number(slider.min)), Number(slider.max));
    $('elo-value').value = slider.value;
  } else {
    $('strength-note').textContent =
      'This engine has no strength setting (UCI_Elo): it plays its best in the time per move.';
  }
  const multiPv = engine.option('MultiPV');
  if (multiPv) {
    const select = $('multipv');
    const max = Math.min(Number(multiPv.max ?? 5), 5);
    for (const option of [...select.options]) option.hidden = Number(option.value) > max;
    if (Number(select.value) > max) select.value = String(max);
  }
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
  };
}

export function renderSettings({ play, engineReady, strength, multiPv }) {
  for (const element of document.querySelectorAll('[data-play-only]')) element.hidden = !play;
  $('elo-field').hidden = !play || !strength;
  $('strength-note').hidden = !play || !engineReady || strength;
  $('multipv-field').hidden = play || !multiPv;
  const level = readSettings(strength);
  $('elo').disabled = !level.limited;
  $('elo-note').textContent = strength ? levelText(level) : '';
  const clocked = Boolean($('clock').value);
  const timed = timeMatters(level);
  $('move-time-field').hidden = !play || clocked || !timed;
  const note = $('move-time-note');
  note.hidden = !play || (!clocked && timed);
  note.textContent = clocked
    ? 'With a clock the engine spends its own time, as a player does.'
    : `Below a rating of ${TIMED_FROM} the engine answers after a fixed amount of search, so no time per move is asked.`;
}
