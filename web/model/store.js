// The page's record in the browser's local storage: the game with its
// variations (as PGN), the position shown, the mode, the settings and the
// clocks, so that a reload finds everything as it was. A record that cannot
// be read (another version of the page wrote it, or a hand edited it) is
// refused with the reason; the page sets it aside and starts clean.
import { parsePgn, writePgn } from './pgn.js';
import { Clock } from './clock.js';

export const RECORD_VERSION = 1;

// state: {game, shown, mode, human, ending, clock, settings}; now: the
// clock's time source (performance.now()).
export function writeRecord({ game, shown, mode, human, ending, clock, settings }, now) {
  const path = [];
  for (let at = shown; at.parent; at = at.parent) path.unshift(at.parent.children.indexOf(at));
  return JSON.stringify({
    version: RECORD_VERSION,
    pgn: writePgn(game, null, 80),
    path,
    mode,
    human,
    ending,
    clock: clock && {
      increment: clock.increment,
      left: { w: clock.remaining('w', now), b: clock.remaining('b', now) },
      running: clock.running,
    },
    settings,
  });
}

const COLOURS = ['w', 'b'];

// The state the record holds, with its clock running again from now as it
// stood when it was written. Throws with the reason when it cannot be read.
export function readRecord(text, now) {
  let record;
  try {
    record = JSON.parse(text);
  } catch {
    throw new Error('it is not a record of this page');
  }
  if (!record || record.version !== RECORD_VERSION) throw new Error(`it is of another version (${record?.version})`);
  if (!['play', 'analyse'].includes(record.mode) || !COLOURS.includes(record.human)) throw new Error('its mode or colour is unknown');
  let game;
  try {
    game = parsePgn(record.pgn);
  } catch (error) {
    throw new Error(`its game cannot be read: ${error.message}`);
  }
  let shown = game.root;
  for (const index of record.path ?? []) {
    shown = shown.children[index];
    if (!shown) throw new Error('its position is not in its game');
  }
  const ending = record.ending ?? null;
  if (ending && (!COLOURS.includes(ending.winner) && ending.winner !== null)) throw new Error('its result is unknown');
  let clock = null;
  if (record.clock) {
    const { increment, left, running } = record.clock;
    if (![increment, left?.w, left?.b].every(Number.isFinite) || (running && !COLOURS.includes(running))) {
      throw new Error('its clock cannot be read');
    }
    clock = new Clock(0, increment);
    clock.left = { w: left.w, b: left.b };
    clock.running = running ?? null;
    clock.since = now;
  }
  return { game, shown, mode: record.mode, human: record.human, ending, clock, settings: record.settings ?? {} };
}
