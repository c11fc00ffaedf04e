// The game: the player's and the engine's moves, premoves, take-back,
// resignation, the clock, a new game (with its undo) and the mode.
import { Chess } from 'chess.js';
import { Game } from '../model/game.js';
import { Clock } from '../model/clock.js';
import { resignation, timeForfeit } from '../model/result.js';
import { hideNotice, showNotice } from '../view/dialogs.js';
import { page, session, sounds } from './session.js';
import { engine, showFatal, stopEverything } from './engine.js';
import { board, render, renderPlayersNow } from './render.js';
import { persist } from './record.js';

const $ = (id) => document.getElementById(id);
const SAVE_EVERY_MS = 1000;

// The end of the game in play (its last position's, a flag or a
// resignation), or in analysis the end at the position shown.
export function gameResult() {
  if (session.mode === 'analyse') return session.game.resultAt(session.shown);
  return session.ending ?? session.game.resultAt(session.game.end());
}

// After any change: draw it all, give the engine its task, keep the record.
export function changed({ animate = true } = {}) {
  if (session.clock?.running && gameResult()) session.clock.stop(performance.now());
  render({ animate });
  page.tasks?.update();
  persist();
}

export function show(node, { animate } = {}) {
  if (!node || node === session.shown) return;
  const previous = session.shown;
  const step = node.parent === previous;
  session.shown = node;
  session.premove = null;
  session.paused = false;
  if (step) sounds.forMove(node.move);
  // One move forward or back slides its piece; a jump redraws at once.
  changed({ animate: animate ?? (step || previous.parent === node) });
}

// The moves the player may make from square now, or null.
export function legalMoves(square) {
  if (session.mode === 'play' && (!page.engineReady || session.shown.turn !== session.human || gameResult())) return null;
  if (session.mode === 'analyse' && gameResult()) return null;
  return new Chess(session.shown.fen).moves({ square, verbose: true });
}

// While the engine thinks at the game's end, the moves of the player's
// piece on square as if it were the player's turn: one of them may be
// queued, and is played after the reply if it is legal then.
export function premoves(square) {
  const end = session.game.end();
  if (session.mode !== 'play' || !page.engineReady || session.shown !== end || end.turn === session.human || gameResult()) return null;
  const fields = end.fen.split(' ');
  fields[1] = session.human;
  fields[3] = '-';
  try {
    return new Chess(fields.join(' ')).moves({ square, verbose: true });
  } catch {
    return null;  // a position that is no position with the other side to move
  }
}

export function queuePremove(move) {
  session.premove = move;
  render({ animate: false });
}

// A move on the board, from the position shown. In a game, a move from an
// earlier position starts a variation that becomes the game, the moves it
// replaces kept beside it; when analysing it is a variation of its own.
export function playerMove(move) {
  const from = session.shown;
  let node;
  try {
    node = session.game.play(from, move);
  } catch {
    render({ animate: true });
    return;
  }
  if (session.mode === 'play') {
    session.game.promote(node);
    session.clock?.moveMade(from.turn, performance.now());
  }
  session.shown = node;
  session.paused = false;
  sounds.forMove(node.move);
  changed();
}

// The engine's move at the game's end, where it searched.
export function engineMoved(search, uci) {
  let child;
  try {
    child = session.game.play(search.node, { from: uci.slice(0, 2), to: uci.slice(2, 4), promotion: uci[4] });
  } catch {
    showFatal(`The engine answered a move that is not legal here: ${uci}`);
    return;
  }
  session.game.promote(child);
  session.clock?.moveMade(search.node.turn, performance.now());
  // A player looking at an earlier position stays there.
  if (session.shown === search.node) session.shown = child;
  sounds.forMove(child.move);
  const premove = session.premove;
  session.premove = null;
  if (premove && session.shown === child && !gameResult() && legalMoves(premove.from)?.some((move) => move.to === premove.to)) {
    changed({ animate: true });
    playerMove(premove);
    return;
  }
  changed();
}

// A new game in place of the one there; one with moves can be had back.
export async function setGame(game, { human = session.human } = {}) {
  const before = session.game.root.children.length > 0 ? putAway() : null;
  await stopEverything();
  session.game = game;
  session.shown = game.end();
  session.ending = null;
  session.premove = null;
  session.human = human;
  session.thoughts = null;
  session.review = null;
  session.clock = session.mode === 'play' ? Clock.parse($('clock').value) : null;
  if (page.engineReady) engine.send('ucinewgame');
  changed({ animate: false });
  if (before) {
    showNotice(session.mode === 'play' ? 'A new game has begun.' : 'A new board is set up.', () => takeOut(before));
  } else {
    hideNotice();
  }
}

// The game there as it stands, its clock stopped, for an undo.
function putAway() {
  const { game, shown, human, ending, clock, mode, review } = session;
  const running = clock?.running ?? null;
  clock?.stop(performance.now());
  return { game, shown, human, ending, clock, mode, review, running };
}

async function takeOut(kept) {
  await stopEverything();
  Object.assign(session, { game: kept.game, shown: kept.shown, human: kept.human, ending: kept.ending, clock: kept.clock,
    review: kept.review?.running ? null : kept.review, thoughts: null, premove: null });
  if (kept.running) kept.clock.resume(kept.running, performance.now());
  document.querySelector(`input[name=colour][value=${kept.human}]`).checked = true;
  if (kept.mode !== session.mode) {
    document.querySelector(`input[name=mode][value=${kept.mode}]`).checked = true;
    session.mode = kept.mode;
    document.body.classList.toggle('analysing', kept.mode === 'analyse');
  }
  if (page.engineReady) engine.send('ucinewgame');
  board.setOrientation(kept.human).then(() => render({ animate: false }));
  changed({ animate: false });
}

export function newGame() {
  const human = document.querySelector('input[name=colour]:checked').value;
  board.setOrientation(human).then(() => render({ animate: false }));
  setGame(new Game(), { human });
}

// The same settings, the colours swapped.
export function rematch() {
  const other = session.human === 'w' ? 'b' : 'w';
  document.querySelector(`input[name=colour][value=${other}]`).checked = true;
  newGame();
}

export function resign() {
  if (session.mode !== 'play' || gameResult()) return;
  session.ending = resignation(session.human);
  session.premove = null;
  changed();
}

// In a game, back to before the player's last move; when analysing, the
// move shown goes, with what follows it.
export function takeBack() {
  const game = session.game;
  session.premove = null;
  let keep;
  if (session.mode === 'play') {
    const end = game.end();
    if (!end.parent) return;
    keep = end.parent;
    while (keep.turn !== session.human && keep.parent) keep = keep.parent;
    game.cut(keep.children[0]);
    session.ending = null;
    const now = performance.now();
    if (session.clock) keep.parent ? session.clock.resume(keep.turn, now) : session.clock.stop(now);
  } else {
    if (!session.shown.parent) return;
    keep = session.shown.parent;
    game.cut(session.shown);
  }
  session.shown = keep;
  changed();
}

export function setMode(mode, { quiet = false } = {}) {
  session.mode = mode;
  document.body.classList.toggle('analysing', mode === 'analyse');
  if (mode === 'play') session.clock = null;  // a clock starts with a new game
  session.thoughts = null;
  session.paused = false;
  if (!quiet) changed();
}

export function tickClock() {
  const clock = session.clock;
  if (!clock || session.mode !== 'play' || !clock.running) return;
  const now = performance.now();
  const loser = clock.flagged(now);
  if (loser && !gameResult()) {
    session.ending = timeForfeit(loser);
    clock.stop(now);
    changed();
    return;
  }
  renderPlayersNow();
  if (now - page.lastSaved > SAVE_EVERY_MS) persist();
}
