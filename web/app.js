// The page: a game against Vorpent or an analysis board. chess.js keeps the
// rules, the notation, FEN and PGN; cm-chessboard draws the board and takes
// the moves; the engine runs in a Web Worker and hears Full UCI.
import { Chess, DEFAULT_POSITION, validateFen } from './node_modules/chess.js/dist/esm/chess.js';
import { Chessboard, COLOR, FEN, INPUT_EVENT_TYPE } from './node_modules/cm-chessboard/src/Chessboard.js';
import { Markers, MARKER_TYPE } from './node_modules/cm-chessboard/src/extensions/markers/Markers.js';
import { Arrows, ARROW_TYPE } from './node_modules/cm-chessboard/src/extensions/arrows/Arrows.js';
import {
  PromotionDialog, PROMOTION_DIALOG_RESULT_TYPE,
} from './node_modules/cm-chessboard/src/extensions/promotion-dialog/PromotionDialog.js';
import { UciEngine } from './engine-client.js';

const $ = (id) => document.getElementById(id);
const LAST_MOVE = MARKER_TYPE.square;
const LOG_LINES = 400;

const state = {
  game: new Chess(),
  mode: 'play',       // or 'analyse': the user moves both sides, the engine watches
  human: 'w',
  result: null,       // the text of the game's end, once it has ended
  search: null,       // the engine's search for the shown position, if any
  searchFen: null,
  lines: [],          // its latest line per MultiPV index
  clock: null,        // {inc, left: {w, b}, since}, when the game has one
  generation: 0,      // counts changes of position, so late answers can tell they are late
};

// ---- The engine -------------------------------------------------------------

const log = [];
const engine = !window.vorpentWorker ? null : new UciEngine(window.vorpentWorker, {
  onLine(direction, line) {
    // For bench/wasm_bench.mjs: the engine's first line, and its answer to "uci".
    if (direction === '<' && performance.getEntriesByName('vorpent-first-line').length === 0) {
      performance.mark('vorpent-first-line');
    }
    if (line === 'uciok') performance.mark('vorpent-uciok');
    log.push(`${direction} ${line}`);
    if (log.length > LOG_LINES) log.splice(0, log.length - LOG_LINES);
    if ($('log-card').open) scheduleLogRender();
  },
});
let engineReady = false;

function setStatus(text) {
  $('engine-status').textContent = text;
}

function showFatal(text) {
  const box = $('fatal');
  box.textContent = text;
  box.hidden = false;
}

async function startEngine() {
  if (!engine) {
    showFatal('The engine runs in a Web Worker, which browsers do not start from a file. ' +
      'Serve this folder with any static web server (npm run serve, or python3 -m http.server) ' +
      'and open it from there.');
    setStatus('No engine');
    return;
  }
  try {
    await engine.ready;
  } catch (error) {
    showFatal(`The engine could not be loaded (${error.message}). Reload the page to try again; ` +
      'a browser without WebAssembly cannot run it.');
    setStatus('Engine unavailable');
    return;
  }
  engine.setOption('Full UCI', 'true');
  engine.send('ucinewgame');
  await engine.isReady();
  engineReady = true;
  performance.mark('vorpent-ready');
  describeOptions();
  setStatus(`${engine.name || 'Vorpent'} ready`);
  positionChanged();
}

// Options the engine may or may not announce: the page uses them by name
// when they are there and says what it does instead when they are not.
function hasStrengthOption() {
  return Boolean(engine?.option('UCI_LimitStrength') && engine?.option('UCI_Elo'));
}

function describeOptions() {
  const elo = engine.option('UCI_Elo');
  if (hasStrengthOption()) {
    const slider = $('elo');
    slider.min = elo.min ?? slider.min;
    slider.max = elo.max ?? slider.max;
    slider.value = Math.min(Math.max(Number(slider.value), Number(slider.min)), Number(slider.max));
    $('elo-value').value = slider.value;
  } else {
    $('strength-note').textContent =
      'This engine has no strength setting (UCI_Elo): it plays its best in the time per move.';
  }
  renderSettings();
  const multiPv = engine.option('MultiPV');
  if (multiPv) {
    const select = $('multipv');
    const max = Math.min(Number(multiPv.max ?? 5), 5);
    for (const option of [...select.options]) option.hidden = Number(option.value) > max;
    if (Number(select.value) > max) select.value = String(max);
    $('multipv-field').hidden = false;
  } else {
    $('multipv-field').hidden = true;
  }
  updateAnalysisNote();
}

function updateAnalysisNote() {
  const notes = [];
  if (engine && engineReady && !engine.option('MultiPV')) notes.push('One line: this engine has no MultiPV option.');
  if (state.mode === 'play') notes.push('Shows what the engine thinks on its own moves; Analyse mode shows every position.');
  $('analysis-note').textContent = notes.join(' ');
}

function positionCommand(game) {
  const history = game.history({ verbose: true });
  const start = history.length > 0 ? history[0].before : game.fen();
  const base = start === DEFAULT_POSITION ? 'position startpos' : `position fen ${start}`;
  const moves = history.map((move) => move.from + move.to + (move.promotion ?? ''));
  return moves.length > 0 ? `${base} moves ${moves.join(' ')}` : base;
}

function configureForPlay() {
  if (engine.option('MultiPV')) engine.setOption('MultiPV', 1);
  if (hasStrengthOption()) {
    const full = $('full-strength').checked;
    engine.setOption('UCI_LimitStrength', full ? 'false' : 'true');
    if (!full) engine.setOption('UCI_Elo', $('elo').value);
  }
}

function configureForAnalysis() {
  if (engine.option('MultiPV')) engine.setOption('MultiPV', $('multipv').value);
  if (hasStrengthOption()) engine.setOption('UCI_LimitStrength', 'false');
}

function startSearch(limits) {
  const fen = state.game.fen();
  state.lines = [];
  state.searchFen = fen;
  const search = engine.go(positionCommand(state.game), limits, (info) => {
    if (search !== state.search || !info.pv || !info.score) return;
    state.lines[info.multipv ?? 1] = info;
    scheduleAnalysisRender();
  });
  state.search = search;
  renderAnalysis();
  return search;
}

// The engine plays the side to move.
async function enginePlays(generation) {
  await engine.stop();
  if (generation !== state.generation) return;
  configureForPlay();
  const clock = state.clock;
  let limits = `movetime ${$('move-time').value}`;
  if (clock) {
    const left = clockLeft();
    limits = `wtime ${Math.max(0, Math.round(left.w))} btime ${Math.max(0, Math.round(left.b))} ` +
      `winc ${clock.inc} binc ${clock.inc}`;
  }
  setStatus('Thinking…');
  const search = startSearch(limits);
  const answer = await search.done;
  if (answer.discarded || generation !== state.generation) return;
  state.search = null;
  setStatus(`${engine.name} ready`);
  if (!answer.move) return;
  const move = {
    from: answer.move.slice(0, 2),
    to: answer.move.slice(2, 4),
    promotion: answer.move.length > 4 ? answer.move[4] : undefined,
  };
  try {
    state.game.move(move);
  } catch {
    showFatal(`The engine answered a move that is not legal here: ${answer.move}`);
    return;
  }
  moveMade();
}

async function engineAnalyses(generation) {
  await engine.stop();
  if (generation !== state.generation) return;
  configureForAnalysis();
  setStatus('Analysing…');
  startSearch('infinite');
}

async function stopEngine() {
  if (!engine || !engineReady) return;
  state.search = null;
  await engine.stop();
}

// ---- The game ---------------------------------------------------------------

function gameResult(game) {
  if (game.isCheckmate()) return `Checkmate: ${game.turn() === 'w' ? 'Black' : 'White'} wins`;
  if (game.isStalemate()) return 'Stalemate: a draw';
  if (game.isThreefoldRepetition()) return 'Draw by threefold repetition';
  if (game.isDrawByFiftyMoves()) return 'Draw by the fifty-move rule';
  if (game.isInsufficientMaterial()) return 'Draw: neither side can mate';
  return null;
}

function pgnResult() {
  const game = state.game;
  if (state.result?.includes('on time')) return state.result.startsWith('White') ? '1-0' : '0-1';
  if (game.isCheckmate()) return game.turn() === 'w' ? '0-1' : '1-0';
  if (game.isDraw()) return '1/2-1/2';
  return '*';
}

// After a move on the board or by the engine.
function moveMade() {
  clockMoveMade();
  positionChanged();
}

// Redraws everything and gives the engine its next task.
function positionChanged() {
  state.generation++;
  state.result = state.result?.includes('on time') ? state.result : gameResult(state.game);
  board.setPosition(state.game.fen(), true);
  markLastMove();
  renderMoves();
  renderStatus();
  renderIo();
  renderPlayers();
  state.search = null;
  state.lines = [];
  renderAnalysis();
  if (!engine || !engineReady) return;
  const generation = state.generation;
  if (state.result) {
    stopEngine();
    setStatus(`${engine.name} ready`);
  } else if (state.mode === 'analyse') {
    engineAnalyses(generation);
  } else if (state.game.turn() !== state.human) {
    enginePlays(generation);
  } else {
    stopEngine();
    setStatus(`${engine.name} ready`);
  }
}

async function newGame() {
  await stopEngine();
  state.game = new Chess();
  state.result = null;
  state.human = document.querySelector('input[name=colour]:checked').value;
  setOrientation(state.human);
  startClock();
  if (engineReady) engine.send('ucinewgame');
  positionChanged();
}

async function setGame(game) {
  await stopEngine();
  state.game = game;
  state.result = null;
  startClock();
  if (engineReady) engine.send('ucinewgame');
  positionChanged();
}

// In a game, back to the player's last move; when analysing, one move back.
// A search under way is stopped first.
async function takeBack() {
  await stopEngine();
  const game = state.game;
  if (game.history().length === 0) return;
  game.undo();
  if (state.mode === 'play') {
    while (game.turn() !== state.human && game.history().length > 0) game.undo();
  }
  state.result = null;
  if (state.clock) state.clock.since = performance.now();
  positionChanged();
}

// ---- The clock --------------------------------------------------------------

function startClock() {
  const choice = $('clock').value;
  if (!choice || state.mode !== 'play') {
    state.clock = null;
  } else {
    const [minutes, increment] = choice.split('+').map(Number);
    state.clock = { inc: increment * 1000, left: { w: minutes * 60000, b: minutes * 60000 }, since: performance.now() };
  }
  renderPlayers();
}

// The clocks run from the game's first move on.
function clockRunning() {
  return !state.result && state.game.history().length > 0;
}

function clockLeft() {
  const clock = state.clock;
  const left = { ...clock.left };
  if (clockRunning()) left[state.game.turn()] -= performance.now() - clock.since;
  return left;
}

// The mover's time is spent, and the increment earned; the first move
// only starts the clocks.
function clockMoveMade() {
  const clock = state.clock;
  if (!clock) return;
  const mover = state.game.turn() === 'w' ? 'b' : 'w';
  const now = performance.now();
  if (state.game.history().length > 1) clock.left[mover] += clock.inc - (now - clock.since);
  clock.since = now;
}

function formatClock(ms) {
  const total = Math.max(0, ms);
  const minutes = Math.floor(total / 60000);
  const seconds = Math.floor((total % 60000) / 1000);
  if (total < 10000) return `${seconds}.${Math.floor((total % 1000) / 100)}`;
  return `${minutes}:${String(seconds).padStart(2, '0')}`;
}

function tickClock() {
  if (!state.clock || state.result || state.mode !== 'play') return;
  const left = clockLeft();
  const side = state.game.turn();
  if (left[side] <= 0) {
    state.clock.left = { ...left, [side]: 0 };
    state.result = `${side === 'w' ? 'Black' : 'White'} wins on time`;
    stopEngine();
    positionChanged();
    return;
  }
  renderPlayers();
}

// ---- The board --------------------------------------------------------------

const board = new Chessboard($('board'), {
  position: FEN.start,
  assetsUrl: './node_modules/cm-chessboard/assets/',
  style: { cssClass: 'default', showCoordinates: true, animationDuration: 180 },
  extensions: [
    { class: Markers, props: { autoMarkers: MARKER_TYPE.frame } },
    { class: Arrows },
    { class: PromotionDialog },
  ],
});

function canMove() {
  if (state.result) return false;
  if (state.mode === 'analyse') return true;
  return state.game.turn() === state.human && engineReady;
}

function playHumanMove(move) {
  try {
    state.game.move(move);
  } catch {
    board.setPosition(state.game.fen(), true);
    return;
  }
  // Castling and en passant move a second piece: let the board redraw from
  // the position once its own move has finished.
  board.state.moveInputProcess.then(moveMade);
}

function onMoveInput(event) {
  switch (event.type) {
    case INPUT_EVENT_TYPE.moveInputStarted: {
      if (!canMove()) return false;
      const moves = state.game.moves({ square: event.squareFrom, verbose: true });
      board.removeLegalMovesMarkers();
      board.addLegalMovesMarkers(moves);
      return moves.length > 0;
    }
    case INPUT_EVENT_TYPE.validateMoveInput: {
      board.removeLegalMovesMarkers();
      const legal = state.game.moves({ square: event.squareFrom, verbose: true })
        .filter((move) => move.to === event.squareTo);
      if (legal.length === 0) return false;  // the piece goes back; the engine hears nothing
      if (legal[0].promotion) {
        const colour = state.game.turn() === 'w' ? COLOR.white : COLOR.black;
        board.showPromotionDialog(event.squareTo, colour, (result) => {
          if (result.type === PROMOTION_DIALOG_RESULT_TYPE.pieceSelected) {
            playHumanMove({ from: event.squareFrom, to: event.squareTo, promotion: result.piece.charAt(1) });
          } else {
            board.setPosition(state.game.fen(), true);
          }
        });
        return true;
      }
      playHumanMove({ from: event.squareFrom, to: event.squareTo });
      return true;
    }
    case INPUT_EVENT_TYPE.moveInputCanceled:
      board.removeLegalMovesMarkers();
      return true;
    default:
      return true;
  }
}

function setOrientation(colour) {
  const wanted = colour === 'w' ? COLOR.white : COLOR.black;
  if (board.getOrientation() !== wanted) board.setOrientation(wanted).then(renderPlayers);
}

function markLastMove() {
  board.removeMarkers(LAST_MOVE);
  const last = state.game.history({ verbose: true }).at(-1);
  if (last) {
    board.addMarker(LAST_MOVE, last.from);
    board.addMarker(LAST_MOVE, last.to);
  }
}

// ---- Rendering --------------------------------------------------------------

function renderPlayers() {
  const bottomIsWhite = board.getOrientation() === COLOR.white;
  const name = (colour) => {
    if (state.mode === 'analyse') return colour === 'w' ? 'White' : 'Black';
    return colour === state.human ? 'You' : 'Vorpent';
  };
  const bottom = bottomIsWhite ? 'w' : 'b';
  $('eval-bar').classList.toggle('black-below', !bottomIsWhite);
  const top = bottomIsWhite ? 'b' : 'w';
  $('bottom-name').textContent = name(bottom);
  $('top-name').textContent = name(top);
  const turn = state.game.turn();
  $('bottom-bar').classList.toggle('to-move', !state.result && turn === bottom);
  $('top-bar').classList.toggle('to-move', !state.result && turn === top);
  const showClock = Boolean(state.clock) && state.mode === 'play';
  for (const [id, colour] of [['bottom-clock', bottom], ['top-clock', top]]) {
    const element = $(id);
    element.hidden = !showClock;
    if (showClock) {
      const left = clockLeft()[colour];
      element.textContent = formatClock(left);
      element.classList.toggle('low', left < 10000);
      element.classList.toggle('running', clockRunning() && turn === colour);
    }
  }
}

function renderStatus() {
  const status = $('game-status');
  let text = '';
  if (state.result) text = state.result;
  else if (state.game.inCheck()) text = `${state.game.turn() === 'w' ? 'White' : 'Black'} is in check`;
  status.textContent = text;
  status.classList.toggle('over', Boolean(state.result));
}

// One row per move number; a game set up with Black to move starts with "…".
function renderMoves() {
  const list = $('move-list');
  const rows = [];
  for (const [index, move] of state.game.history({ verbose: true }).entries()) {
    const number = Number(move.before.split(' ')[5]);
    let row = rows.at(-1);
    if (move.color === 'w' || !row || row.number !== number) {
      row = { number, cells: move.color === 'w' ? [] : [null] };
      rows.push(row);
    }
    row.cells.push({ san: move.san, ply: index + 1 });
  }
  const plies = state.game.history().length;
  list.replaceChildren(...rows.map((row) => {
    const item = document.createElement('li');
    const number = document.createElement('span');
    number.className = 'move-number';
    number.textContent = `${row.number}.`;
    item.append(number);
    for (const cell of row.cells) {
      const span = document.createElement('span');
      span.className = 'move';
      span.textContent = cell ? cell.san : '…';
      if (cell) span.dataset.ply = String(cell.ply);
      if (cell?.ply === plies) span.classList.add('last');
      item.append(span);
    }
    return item;
  }));
  if (state.result) {
    const end = document.createElement('li');
    end.className = 'result';
    end.textContent = `${pgnResult()} · ${state.result}`;
    list.append(end);
  }
  list.scrollTop = list.scrollHeight;
}

function renderIo() {
  if (document.activeElement !== $('fen')) $('fen').value = state.game.fen();
  if (document.activeElement !== $('pgn')) $('pgn').value = pgnText();
}

function pgnText() {
  const game = state.game;
  const headers = game.getHeaders();
  if (!headers.Event || headers.Event === '?') game.setHeader('Event', 'Vorpent in the browser');
  if (!headers.Date || headers.Date === '????.??.??') {
    game.setHeader('Date', new Date().toISOString().slice(0, 10).replaceAll('-', '.'));
  }
  // The players' names are the page's own in a game, and unknown when
  // analysing, unless the game came with names of its own.
  const ours = ['You', 'Vorpent', '?', undefined].includes(headers.White);
  if (state.mode === 'play' && ours) {
    game.setHeader('White', state.human === 'w' ? 'You' : 'Vorpent');
    game.setHeader('Black', state.human === 'b' ? 'You' : 'Vorpent');
  } else if (ours) {
    game.setHeader('White', '?');
    game.setHeader('Black', '?');
  }
  game.setHeader('Result', pgnResult());
  return game.pgn({ maxWidth: 72 });
}

function scoreText(score, whiteToMove) {
  if (!score) return '–';
  const sign = whiteToMove ? 1 : -1;
  if (score.kind === 'mate') {
    const moves = score.value * sign;
    return moves === 0 ? '#' : `#${moves > 0 ? '' : '−'}${Math.abs(moves)}`;
  }
  const pawns = (score.value * sign) / 100;
  const text = `${pawns > 0 ? '+' : pawns < 0 ? '−' : ''}${Math.abs(pawns).toFixed(2)}`;
  if (score.bound === 'lowerbound') return (sign > 0 ? '≥' : '≤') + text;
  if (score.bound === 'upperbound') return (sign > 0 ? '≤' : '≥') + text;
  return text;
}

// White's share of the bar: even at 0, most of it at a few pawns up.
function whiteShare(score, whiteToMove) {
  if (!score) return 0.5;
  const sign = whiteToMove ? 1 : -1;
  if (score.kind === 'mate') return score.value * sign > 0 ? 1 : 0;
  return 1 / (1 + Math.pow(10, (-score.value * sign) / 400));
}

// The line in standard notation with move numbers; it ends at the first
// move that does not fit the position.
function lineSan(fen, pv, limit = 12) {
  const game = new Chess(fen);
  const parts = [];
  for (const uci of pv.slice(0, limit)) {
    const number = Number(game.fen().split(' ')[5]);
    const white = game.turn() === 'w';
    let move;
    try {
      move = game.move({ from: uci.slice(0, 2), to: uci.slice(2, 4), promotion: uci[4] });
    } catch {
      break;
    }
    if (white) parts.push(`${number}.`);
    else if (parts.length === 0) parts.push(`${number}…`);
    parts.push(move.san);
  }
  return parts.join(' ');
}

let analysisFrame = 0;
function scheduleAnalysisRender() {
  if (!analysisFrame) analysisFrame = requestAnimationFrame(() => { analysisFrame = 0; renderAnalysis(); });
}

function renderAnalysis() {
  const list = $('lines');
  const fen = state.searchFen;
  const whiteToMove = fen ? fen.split(' ')[1] === 'w' : true;
  const lines = state.lines.filter(Boolean);
  list.replaceChildren(...lines.map((info) => {
    const item = document.createElement('li');
    item.className = 'pv-line';
    const score = document.createElement('span');
    score.className = 'pv-score';
    score.textContent = scoreText(info.score, whiteToMove);
    const moves = document.createElement('span');
    moves.className = 'pv-moves';
    moves.textContent = lineSan(fen, info.pv);
    const depth = document.createElement('span');
    depth.className = 'pv-depth';
    depth.textContent = `d${info.depth}`;
    item.append(score, moves, depth);
    return item;
  }));
  const best = lines[0];
  $('eval-text').textContent = best ? scoreText(best.score, whiteToMove) : '–';
  const share = best ? whiteShare(best.score, whiteToMove) : 0.5;
  $('eval-fill').style.height = `${(share * 100).toFixed(1)}%`;
  board.removeArrows();
  if (best && state.mode === 'analyse' && best.pv.length > 0) {
    board.addArrow(ARROW_TYPE.info, best.pv[0].slice(0, 2), best.pv[0].slice(2, 4));
  }
  // In analysis the engine can be stopped, and set going again.
  const button = $('stop-analysis');
  button.hidden = state.mode !== 'analyse' || Boolean(state.result) || !engineReady;
  button.textContent = state.search ? 'Stop' : 'Analyse';
}

let logFrame = 0;
function scheduleLogRender() {
  if (!logFrame) logFrame = requestAnimationFrame(() => {
    logFrame = 0;
    const element = $('log');
    element.textContent = log.join('\n');
    element.scrollTop = element.scrollHeight;
  });
}

// ---- Controls ---------------------------------------------------------------

function showIoError(text) {
  const element = $('io-error');
  element.textContent = text;
  element.hidden = !text;
}

function loadFen() {
  const fen = $('fen').value.trim().replace(/\s+/g, ' ');
  const check = validateFen(fen);
  if (!check.ok) {
    showIoError(`This FEN was not set, the game goes on: ${check.error}`);
    return;
  }
  let game;
  try {
    game = new Chess(fen);
  } catch (error) {
    showIoError(`This FEN was not set, the game goes on: ${error.message}`);
    return;
  }
  showIoError('');
  $('fen').blur();
  setGame(game);
}

function loadPgn() {
  const text = $('pgn').value.trim();
  const game = new Chess();
  try {
    if (!text) throw new Error('there is no game to read');
    game.loadPgn(text);
  } catch (error) {
    showIoError(`This PGN was not loaded, the game goes on: ${error.message}`);
    return;
  }
  showIoError('');
  $('pgn').blur();
  setGame(game);
}

async function copyText(text, button) {
  try {
    await navigator.clipboard.writeText(text);
    const label = button.textContent;
    button.textContent = 'Copied';
    setTimeout(() => { button.textContent = label; }, 1200);
  } catch {
    showIoError('The browser did not allow copying; select the text and copy it by hand.');
  }
}

function downloadPgn() {
  const blob = new Blob([pgnText() + '\n'], { type: 'application/x-chess-pgn' });
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = `vorpent-${new Date().toISOString().slice(0, 10)}.pgn`;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
}

// The game's settings show in play mode, the strength as the engine allows.
function renderSettings() {
  const play = state.mode === 'play';
  for (const element of document.querySelectorAll('[data-play-only]')) {
    if (element.id === 'elo-field') element.hidden = !play || !hasStrengthOption();
    else if (element.id === 'strength-note') element.hidden = !play || !engineReady || hasStrengthOption();
    else element.hidden = !play;
  }
}

function setMode(mode) {
  state.mode = mode;
  document.body.classList.toggle('analysing', mode === 'analyse');
  renderSettings();
  if (mode === 'play') state.clock = null;  // a clock starts with a new game
  updateAnalysisNote();
  stopEngine().then(positionChanged);
}

function wireControls() {
  $('new-game').addEventListener('click', newGame);
  $('take-back').addEventListener('click', takeBack);
  $('flip').addEventListener('click', () => {
    board.setOrientation(board.getOrientation() === COLOR.white ? COLOR.black : COLOR.white).then(renderPlayers);
  });
  for (const radio of document.querySelectorAll('input[name=mode]')) {
    radio.addEventListener('change', () => setMode(radio.value));
  }
  for (const radio of document.querySelectorAll('input[name=colour]')) {
    radio.addEventListener('change', newGame);
  }
  $('clock').addEventListener('change', () => {
    if (state.game.history().length === 0) newGame();
  });
  $('elo').addEventListener('input', () => { $('elo-value').value = $('elo').value; });
  $('multipv').addEventListener('change', () => { if (state.mode === 'analyse') positionChanged(); });
  $('stop-analysis').addEventListener('click', async () => {
    if (!state.search) {
      positionChanged();
      return;
    }
    await stopEngine();
    renderAnalysis();
    setStatus(`${engine.name} ready`);
  });
  $('load-fen').addEventListener('click', loadFen);
  $('fen').addEventListener('keydown', (event) => { if (event.key === 'Enter') loadFen(); });
  $('copy-fen').addEventListener('click', (event) => copyText(state.game.fen(), event.currentTarget));
  $('load-pgn').addEventListener('click', loadPgn);
  $('copy-pgn').addEventListener('click', (event) => copyText(pgnText(), event.currentTarget));
  $('download-pgn').addEventListener('click', downloadPgn);
  $('log-card').addEventListener('toggle', () => { if ($('log-card').open) scheduleLogRender(); });
  setInterval(tickClock, 100);
}

// ---- Offline ----------------------------------------------------------------

// The service worker keeps the page, its modules, the worker and the .wasm;
// once it runs, it is told every file this visit loaded.
async function enableOffline() {
  if (!('serviceWorker' in navigator) || !engine) {
    $('offline-status').textContent = 'This browser cannot keep the page for offline use.';
    return;
  }
  try {
    await navigator.serviceWorker.register('sw.js');
    const registration = await navigator.serviceWorker.ready;
    const files = [location.href, ...performance.getEntriesByType('resource').map((entry) => entry.name)];
    const channel = new MessageChannel();
    const stored = new Promise((resolve) => { channel.port1.onmessage = resolve; });
    registration.active.postMessage({ cache: files }, [channel.port2]);
    await stored;
    document.body.dataset.offline = 'ready';
    $('offline-status').textContent = 'Ready to work offline.';
  } catch (error) {
    $('offline-status').textContent = `Offline use is not available here (${error.message}).`;
  }
}

// ---- Start ------------------------------------------------------------------

board.enableMoveInput(onMoveInput);
wireControls();
setMode('play');
startClock();
positionChanged();
window.vorpent = { engine, state, board, log };
startEngine().then(enableOffline);
