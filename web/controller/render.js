// The session drawn: the board, the moves, the status, the players' bars,
// the settings, the engine's thoughts and the game's PGN.
import { Chess } from 'chess.js';
import { writePgn } from '../model/pgn.js';
import { openingAt } from '../model/openings.js';
import { BoardView } from '../view/board.js';
import { renderMoveList, renderMoveStrip } from '../view/moves.js';
import { renderAnalysis } from '../view/analysis.js';
import { renderPlayers, renderStatus } from '../view/panels.js';
import { renderGameOver } from '../view/dialogs.js';
import { renderSettings } from '../view/settings.js';
import { renderIo } from '../view/io.js';
import { page, session, touch } from './session.js';
import { engine, hasStrengthOption } from './engine.js';
import { gameResult, legalMoves, playerMove, premoves, queuePremove } from './game.js';
import { renderReviewNow } from './review.js';

const $ = (id) => document.getElementById(id);

export const board = new BoardView($('board'), { legalMoves, onMove: playerMove, premoves, onPremove: queuePremove });

function kingInCheck(node) {
  const chess = new Chess(node.fen);
  if (!chess.inCheck()) return null;
  return chess.findPiece({ type: 'k', color: chess.turn() })[0];
}

function thoughtsVisible() {
  return session.mode === 'analyse' || $('show-thoughts').checked;
}

// The best move's arrow, where the engine's thoughts are shown and are of
// the position on the board.
export function bestArrow() {
  const thoughts = session.thoughts;
  const best = thoughts?.lines.filter(Boolean)[0];
  return thoughtsVisible() && thoughts?.node === session.shown && best?.pv.length ? best.pv[0] : null;
}

export function render({ animate = true } = {}) {
  const { game, shown } = session;
  const result = gameResult();
  board.show(shown, { animate, checkSquare: kingInCheck(shown), arrow: bestArrow(), premove: session.premove });
  renderMoveList($('move-list'), game, shown, session.mode === 'play' ? result : game.resultAt(game.end()),
    session.review?.marks);
  renderMoveStrip($('move-strip'), game, shown);
  const end = session.mode === 'play' ? game.end() : game.end(shown);
  const browsing = shown !== end;
  renderStatus({ result: browsing ? null : result, inCheck: Boolean(kingInCheck(shown)), turn: shown.turn, browsing, touch });
  const over = session.mode === 'play' ? result : null;
  renderGameOver(over, session.human, over && overKey() !== session.overClosed);
  $('resign').disabled = !page.engineReady || Boolean(result);
  const opening = openingAt(game, shown, page.openings);
  $('opening').textContent = opening ? `${opening.eco} ${opening.name}` : '';
  renderReviewNow();
  $('moves-note').textContent = browsing && session.mode === 'play' && !result && shown.turn === session.human
    ? 'A move played here starts a variation that becomes the game.' : '';
  $('nav-start').disabled = $('nav-back').disabled = !shown.parent;
  $('nav-forward').disabled = $('nav-end').disabled = shown.children.length === 0;
  renderPlayersNow();
  renderIo(session.shown.fen, pgnText());
  renderThoughts();
  showSettings();
}

export function showSettings() {
  renderSettings({
    play: session.mode === 'play', engineReady: page.engineReady, strength: hasStrengthOption(), multiPv: Boolean(engine?.option('MultiPV')),
  });
}

export function renderPlayersNow() {
  renderPlayers({
    whiteBelow: board.whiteBelow,
    names: (colour) => {
      if (session.mode === 'analyse') return colour === 'w' ? 'White' : 'Black';
      return colour === session.human ? 'You' : 'Vorpent';
    },
    turn: session.shown.turn,
    over: Boolean(gameResult()),
    clock: session.mode === 'play' ? session.clock : null,
    now: performance.now(),
  });
}

// The end of the game in play, so that its card, once closed, stays closed.
export function overKey() {
  const result = gameResult();
  return result && `${session.game.end().id} ${result.reason}`;
}

let thoughtsFrame = 0;
export function scheduleThoughts() {
  if (!thoughtsFrame) {
    thoughtsFrame = requestAnimationFrame(() => {
      thoughtsFrame = 0;
      renderThoughts();
      board.setArrow(bestArrow());
    });
  }
}

// In a game the engine's evaluation and plan stay hidden unless the player
// asks for them; when analysing they are the point.
export function renderThoughts() {
  const thoughts = session.thoughts;
  const visible = thoughtsVisible();
  const lines = visible && thoughts ? thoughts.lines : visible ? [] : null;
  renderAnalysis({
    fen: thoughts?.node.fen ?? session.shown.fen,
    lines,
    clickable: session.mode === 'analyse' && thoughts?.node === session.shown,
  });
  const notes = [];
  if (engine && page.engineReady && !engine.option('MultiPV') && session.mode === 'analyse') notes.push('One line: this engine has no MultiPV option.');
  if (session.mode === 'play') {
    notes.push(visible
      ? 'Training: the engine\'s thoughts on its own moves, its last think kept until the next.'
      : 'Hidden while you play. Analyse mode shows the engine\'s view of any position.');
  } else if (lines?.length) {
    notes.push(`${touch ? 'Tap' : 'Click'} a move of a line to see its position.`);
  }
  $('analysis-note').textContent = notes.join(' ');
  const button = $('stop-analysis');
  button.hidden = session.mode !== 'analyse' || Boolean(gameResult()) || !page.engineReady;
  button.textContent = session.search ? 'Stop' : 'Analyse';
}

export function pgnText() {
  const { game } = session;
  const headers = game.headers;
  if (!headers.Event || headers.Event === '?') headers.Event = 'Vorpent in the browser';
  if (!headers.Date || headers.Date === '????.??.??') headers.Date = new Date().toISOString().slice(0, 10).replaceAll('-', '.');
  // The players' names are the page's own in a game, and unknown when
  // analysing, unless the game came with names of its own.
  const ours = ['You', 'Vorpent', '?', undefined].includes(headers.White);
  if (session.mode === 'play' && ours) {
    headers.White = session.human === 'w' ? 'You' : 'Vorpent';
    headers.Black = session.human === 'b' ? 'You' : 'Vorpent';
  } else if (ours) {
    headers.White = '?';
    headers.Black = '?';
  }
  const result = session.mode === 'play' ? gameResult() : game.resultAt(game.end());
  return writePgn(game, result, 72);
}
