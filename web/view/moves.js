// The game's moves: the full list with its variations, comments and NAGs,
// and the strip under the board on a phone, the line of the shown
// position. Every move is a button-like span that shows its position.
import { nagSymbol } from '../model/pgn.js';
import { describeResult, pgnScore } from '../model/result.js';

function element(tag, className, text) {
  const node = document.createElement(tag);
  if (className) node.className = className;
  if (text !== undefined) node.textContent = text;
  return node;
}

// marks: the review's mark of a node by its id, if the game was reviewed.
function moveCell(node, shown, label = node.move.san, marks = null) {
  const cell = element('span', 'move');
  cell.append(label);
  if (node.nags.length > 0) cell.append(element('span', 'nag', node.nags.map(nagSymbol).join('')));
  const mark = marks?.get(node.id);
  if (mark) {
    const badge = element('span', `review-mark ${mark.kind}`, mark.glyph);
    badge.title = mark.name;
    cell.append(badge);
  }
  cell.dataset.node = String(node.id);
  if (node === shown) {
    cell.classList.add('shown');
    cell.setAttribute('aria-current', 'true');
  }
  return cell;
}

// A variation in one paragraph: its moves with their numbers, and its own
// variations in parentheses.
function inlineLine(first, shown) {
  const parts = [];
  const walk = (start) => {
    let numbered = true;
    for (let node = start; node; node = node.children[0]) {
      const white = node.move.color === 'w';
      const label = white ? `${node.moveNumber}. ${node.move.san}` : numbered ? `${node.moveNumber}… ${node.move.san}` : node.move.san;
      parts.push(moveCell(node, shown, label), ' ');
      if (node.comment) parts.push(element('span', 'comment', node.comment), ' ');
      numbered = Boolean(node.comment);
      // The variation's first move has its alternatives drawn by the caller.
      const others = node === start ? [] : node.parent.children.slice(1);
      for (const other of others) {
        parts.push('(');
        walk(other);
        if (parts.at(-1) === ' ') parts.pop();
        parts.push(') ');
        numbered = true;
      }
    }
  };
  walk(first);
  if (parts.at(-1) === ' ') parts.pop();
  return parts;
}

// The list: a row per move number on the main line; a comment or a
// variation breaks the row, and black's move then starts one with "…".
export function renderMoveList(list, game, shown, result, marks = null) {
  const items = [];
  let row = null;
  const newRow = (number) => {
    row = element('li', 'row');
    row.append(element('span', 'move-number', `${number}.`));
    items.push(row);
  };
  if (game.root.comment) items.push(element('li', 'comment', game.root.comment));
  for (const node of game.mainLine()) {
    if (node.move.color === 'w' || !row) {
      newRow(node.moveNumber);
      if (node.move.color === 'b') row.append(element('span', 'move empty', '…'));
    }
    const cell = moveCell(node, shown, node.move.san, marks);
    cell.dataset.ply = String(node.ply);
    row.append(cell);
    const variations = node.parent.children.slice(1);
    if (node.comment || variations.length > 0) {
      if (node.comment) items.push(element('li', 'comment', node.comment));
      for (const variation of variations) {
        const item = element('li', 'variation');
        item.append(...inlineLine(variation, shown));
        items.push(item);
      }
      row = null;
    }
  }
  if (result) items.push(element('li', 'result', `${pgnScore(result)} · ${describeResult(result)}`));
  list.replaceChildren(...items);
  keepInView(list, list.querySelector('.shown'), 'vertical');
}

// The strip: the line through the shown position, from the first move to
// the end of its continuation.
export function renderMoveStrip(strip, game, shown) {
  const nodes = [...game.path(shown), ...game.mainLine(shown)];
  strip.replaceChildren(...nodes.map((node) => {
    const white = node.move.color === 'w';
    const label = white ? `${node.moveNumber}. ${node.move.san}` : node === nodes[0] ? `${node.moveNumber}… ${node.move.san}` : node.move.san;
    return moveCell(node, shown, label);
  }));
  keepInView(strip, strip.querySelector('.shown') ?? null, 'horizontal');
}

// Scrolls the box itself (never the page) so that cell shows; with no
// shown cell, back to the start. The box is positioned, so a cell's offset
// is its place in the box.
function keepInView(box, cell, direction) {
  if (direction === 'horizontal') {
    if (!cell) { box.scrollLeft = 0; return; }
    const left = cell.offsetLeft;
    if (left < box.scrollLeft) box.scrollLeft = left - 8;
    else if (left + cell.offsetWidth > box.scrollLeft + box.clientWidth) box.scrollLeft = left + cell.offsetWidth - box.clientWidth + 8;
    return;
  }
  if (!cell) { box.scrollTop = 0; return; }
  const top = cell.offsetTop;
  if (top < box.scrollTop) box.scrollTop = top - 4;
  else if (top + cell.offsetHeight > box.scrollTop + box.clientHeight) box.scrollTop = top + cell.offsetHeight - box.clientHeight + 4;
}
