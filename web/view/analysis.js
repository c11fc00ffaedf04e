// The engine's side of the page: the evaluation, the bar beside the board
// and the lines, each move of which shows its position when clicked.
import { lineMoves, scoreText, whiteShare } from '../model/notation.js';

const $ = (id) => document.getElementById(id);

// lines: the latest info per MultiPV index of the search from fen, or
// null when the engine's thoughts are not to be shown.
export function renderAnalysis({ fen, lines, clickable }) {
  const whiteToMove = fen ? fen.split(' ')[1] === 'w' : true;
  const shown = (lines ?? []).filter(Boolean);
  $('lines').replaceChildren(...shown.map((info, index) => {
    const item = document.createElement('li');
    item.className = 'pv-line';
    const score = document.createElement('span');
    score.className = 'pv-score';
    score.textContent = scoreText(info.score, whiteToMove);
    const moves = document.createElement('span');
    moves.className = 'pv-moves';
    for (const [at, move] of lineMoves(fen, info.pv).entries()) {
      const cell = document.createElement(clickable ? 'button' : 'span');
      cell.className = 'pv-move';
      cell.textContent = move.label;
      if (clickable) {
        cell.type = 'button';
        cell.dataset.line = String(index);
        cell.dataset.upto = String(at + 1);
        cell.title = 'Show this position';
      }
      moves.append(cell, ' ');
    }
    const depth = document.createElement('span');
    depth.className = 'pv-depth';
    depth.textContent = `d${info.depth}`;
    item.append(score, moves, depth);
    return item;
  }));
  const best = shown[0];
  $('eval-text').textContent = best ? scoreText(best.score, whiteToMove) : '–';
  const share = best ? whiteShare(best.score, whiteToMove) : 0.5;
  $('eval-fill').style.height = `${(share * 100).toFixed(1)}%`;
  $('eval-bar').classList.toggle('hidden-eval', lines === null);
  return shown;
}
