// The review's side of the page: its progress, the graph of White's
// winning chances (a click shows the move there), the marks counted per
// side, and what the mark of the move shown says, with the better move.
import { lineMoves } from '../model/notation.js';

const $ = (id) => document.getElementById(id);
const SVG = 'http://www.w3.org/2000/svg';
const WIDTH = 300;
const HEIGHT = 80;

function svg(tag, attributes) {
  const element = document.createElementNS(SVG, tag);
  for (const [name, value] of Object.entries(attributes)) element.setAttribute(name, String(value));
  return element;
}

// review: null, or {nodes, evals, moves, counts, running}; shown: the node
// on the board; canStart: whether a review may begin now, else why not.
export function renderReview({ review, shown, canStart }) {
  const button = $('review-start');
  button.textContent = review?.running ? 'Stop the review' : review ? 'Review again' : 'Review the game';
  button.disabled = !review?.running && canStart !== true;
  const progress = $('review-progress');
  progress.hidden = !review?.running;
  if (review) progress.value = review.evals.length / review.nodes.length;
  renderGraph(review, shown);
  renderCounts(review);
  let note = '';
  if (!review && canStart !== true) note = canStart;
  else if (review?.running) note = `The engine goes through the game: ${review.evals.length} of ${review.nodes.length} positions.`;
  const move = review?.moves.find((entry) => entry.node === shown);
  if (move?.mark) {
    const [better] = move.best ? lineMoves(move.node.parent.fen, [move.best]) : [];
    note = `${move.mark.name} (${move.mark.glyph}): ${move.node.move.san} gave away ${Math.round(move.loss * 100)}% ` +
      `of the winning chances.${better ? ` Better was ${better.san}.` : ''}`;
  }
  $('review-note').textContent = note;
}

function renderGraph(review, shown) {
  const graph = $('review-graph');
  // An SVG element has no "hidden" property: the attribute it is.
  const hide = !review || review.evals.length < 2;
  graph.toggleAttribute('hidden', hide);
  if (hide) return;
  const { curve, nodes, moves } = review;
  const x = (i) => (i / Math.max(1, nodes.length - 1)) * WIDTH;
  const y = (share) => (1 - share) * HEIGHT;
  const points = curve.map((share, i) => `${x(i).toFixed(1)},${y(share).toFixed(1)}`);
  const parts = [
    svg('rect', { x: 0, y: 0, width: WIDTH, height: HEIGHT, class: 'graph-black' }),
    svg('polygon', { points: `0,${HEIGHT} ${points.join(' ')} ${x(curve.length - 1).toFixed(1)},${HEIGHT}`, class: 'graph-white' }),
    svg('line', { x1: 0, y1: HEIGHT / 2, x2: WIDTH, y2: HEIGHT / 2, class: 'graph-middle' }),
  ];
  const at = nodes.indexOf(shown);
  if (at >= 0) parts.push(svg('line', { x1: x(at), y1: 0, x2: x(at), y2: HEIGHT, class: 'graph-shown' }));
  for (const [i, move] of moves.entries()) {
    if (!move.mark || curve[i + 1] === undefined) continue;
    parts.push(svg('circle', { cx: x(i + 1), cy: y(curve[i + 1]), r: 3.5, class: `graph-mark ${move.mark.kind}` }));
  }
  graph.replaceChildren(...parts);
}

function renderCounts(review) {
  const table = $('review-counts');
  table.hidden = !review || review.running;
  if (table.hidden) return;
  const head = document.createElement('tr');
  head.append(document.createElement('th'));
  for (const name of ['Inaccuracies', 'Mistakes', 'Blunders']) {
    const cell = document.createElement('th');
    cell.textContent = name;
    head.append(cell);
  }
  const rows = [head];
  for (const [side, name] of [['w', 'White'], ['b', 'Black']]) {
    const row = document.createElement('tr');
    row.dataset.side = side;
    const label = document.createElement('th');
    label.textContent = name;
    row.append(label);
    for (const kind of ['inaccuracy', 'mistake', 'blunder']) {
      const cell = document.createElement('td');
      cell.dataset.kind = kind;
      cell.textContent = String(review.counts[side][kind]);
      row.append(cell);
    }
    rows.push(row);
  }
  table.replaceChildren(...rows);
}

// The position of the line nearest to a click on the graph at clientX.
export function graphIndex(review, clientX) {
  const box = $('review-graph').getBoundingClientRect();
  const share = Math.min(1, Math.max(0, (clientX - box.left) / box.width));
  return Math.round(share * (review.nodes.length - 1));
}
