// The controls wired to what they do: buttons, switches, the move list,
// the lines, the keys that browse the game, FEN and PGN in and out.
import { graphIndex } from '../view/review.js';
import { hideNotice, showSheetFields } from '../view/dialogs.js';
import { scheduleLogRender } from '../view/panels.js';
import { chooseLevel } from '../view/settings.js';
import { copyText, downloadPgn, readFen, readPgn } from '../view/io.js';
import { log, page, session, sounds } from './session.js';
import { newGame, rematch, resign, setGame, setMode, show, takeBack, tickClock } from './game.js';
import { bestArrow, board, overKey, pgnText, render, renderPlayersNow, renderThoughts, showSettings } from './render.js';
import { startReview } from './review.js';
import { persist } from './record.js';
import { openSheet, startFromSheet } from './sheet.js';

const $ = (id) => document.getElementById(id);

function loadFen() {
  const game = readFen();
  if (game) setGame(game);
}

function loadPgn() {
  const game = readPgn();
  if (game) setGame(game);
}

// A move of an analysis line: the line up to it goes into the game as a
// variation (the moves already there are followed) and its position shows.
function showLineMove(lineIndex, upto) {
  const thoughts = session.thoughts;
  const info = thoughts?.lines.filter(Boolean)[lineIndex];
  if (!info) return;
  let node = thoughts.node;
  for (const uci of info.pv.slice(0, upto)) {
    try {
      node = session.game.play(node, { from: uci.slice(0, 2), to: uci.slice(2, 4), promotion: uci[4] });
    } catch {
      break;
    }
  }
  show(node, { animate: upto === 1 });
}

function browseKey(event) {
  const target = event.target;
  // Arrows move a slider, a choice or a caret there: those keep them.
  if (target.closest?.('input, textarea, select') || event.altKey || event.ctrlKey || event.metaKey) return;
  const { shown } = session;
  const targets = {
    ArrowLeft: shown.parent,
    ArrowRight: shown.children[0],
    Home: session.game.root,
    End: session.mode === 'play' ? session.game.end() : session.game.end(shown),
  };
  if (!(event.key in targets)) return;
  event.preventDefault();
  show(targets[event.key]);
}

export function wireControls() {
  $('new-game').addEventListener('click', openSheet);
  $('new-game-sheet').addEventListener('close', () => {
    if ($('new-game-sheet').returnValue === 'start') startFromSheet();
  });
  for (const radio of document.querySelectorAll('input[name=sheet-mode]')) radio.addEventListener('change', showSheetFields);
  $('resign').addEventListener('click', () => $('resign-sheet').showModal());
  $('resign-sheet').addEventListener('close', () => {
    if ($('resign-sheet').returnValue === 'resign') resign();
  });
  $('over-close').addEventListener('click', () => { session.overClosed = overKey(); render({ animate: false }); });
  $('over-review').addEventListener('click', startReview);
  $('over-new').addEventListener('click', openSheet);
  $('over-rematch').addEventListener('click', rematch);
  $('notice-close').addEventListener('click', hideNotice);
  $('review-start').addEventListener('click', startReview);
  $('review-graph').addEventListener('click', (event) => {
    if (session.review) show(session.review.nodes[graphIndex(session.review, event.clientX)]);
  });
  $('level').addEventListener('change', () => { chooseLevel($('level').value); showSettings(); persist(); });
  $('threads').addEventListener('change', () => { page.tasks?.update(); persist(); });
  $('take-back').addEventListener('click', takeBack);
  $('flip').addEventListener('click', () => board.flip().then(renderPlayersNow));
  $('nav-start').addEventListener('click', () => show(session.game.root));
  $('nav-back').addEventListener('click', () => show(session.shown.parent));
  $('nav-forward').addEventListener('click', () => show(session.shown.children[0]));
  $('nav-end').addEventListener('click', () => browseKey({ key: 'End', target: document.body, preventDefault() {} }));
  document.addEventListener('keydown', browseKey);
  for (const list of [$('move-list'), $('move-strip')]) {
    list.addEventListener('click', (event) => {
      const cell = event.target.closest('.move[data-node]');
      if (cell) show(session.game.find(Number(cell.dataset.node)));
    });
  }
  $('lines').addEventListener('click', (event) => {
    const cell = event.target.closest('.pv-move[data-line]');
    if (cell) showLineMove(Number(cell.dataset.line), Number(cell.dataset.upto));
  });
  for (const radio of document.querySelectorAll('input[name=mode]')) {
    radio.addEventListener('change', () => setMode(radio.value));
  }
  for (const radio of document.querySelectorAll('input[name=colour]')) radio.addEventListener('change', newGame);
  $('clock').addEventListener('change', () => {
    if (session.game.root.children.length === 0) newGame();
    else showSettings();
  });
  $('elo').addEventListener('input', () => { $('elo-value').value = $('elo').value; showSettings(); persist(); });
  $('full-strength').addEventListener('change', () => { showSettings(); persist(); });
  $('show-thoughts').addEventListener('change', () => { renderThoughts(); board.setArrow(bestArrow()); persist(); });
  $('multipv').addEventListener('change', () => { page.tasks?.update(); persist(); });
  $('move-time').addEventListener('change', persist);
  // Leaving the page keeps the clocks as they stand.
  addEventListener('pagehide', persist);
  document.addEventListener('visibilitychange', () => { if (document.visibilityState === 'hidden') persist(); });
  $('mute').checked = sounds.muted;
  $('mute').addEventListener('change', () => sounds.setMuted($('mute').checked));
  $('stop-analysis').addEventListener('click', () => {
    session.paused = Boolean(session.search);
    page.tasks?.update();
  });
  $('load-fen').addEventListener('click', loadFen);
  $('fen').addEventListener('keydown', (event) => { if (event.key === 'Enter') loadFen(); });
  $('copy-fen').addEventListener('click', (event) => copyText(session.shown.fen, event.currentTarget));
  $('load-pgn').addEventListener('click', loadPgn);
  $('copy-pgn').addEventListener('click', (event) => copyText(pgnText(), event.currentTarget));
  $('download-pgn').addEventListener('click', () => downloadPgn(pgnText()));
  $('log-card').addEventListener('toggle', () => { if ($('log-card').open) scheduleLogRender(log); });
  setInterval(tickClock, 100);
}
