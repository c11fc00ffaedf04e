// PGN in and out with the whole tree: variations in parentheses, comments
// in braces (or after ";"), NAGs as "$n" or as the glyphs "!", "?", "!!",
// "??", "!?" and "?!". chess.js checks and names the moves.
import { Game } from './game.js';
import { pgnScore } from './result.js';

const GLYPH_NAGS = { '!': 1, '?': 2, '!!': 3, '??': 4, '!?': 5, '?!': 6 };
const NAG_SYMBOLS = {
  1: '!', 2: '?', 3: '!!', 4: '??', 5: '!?', 6: '?!', 10: '=', 13: '∞', 14: '⩲', 15: '⩱', 16: '±', 17: '∓', 18: '+−', 19: '−+',
};
const ROSTER = ['Event', 'Site', 'Date', 'Round', 'White', 'Black', 'Result'];

// How a NAG shows beside a move: its glyph, or "$n" for those without one.
export function nagSymbol(nag) {
  return NAG_SYMBOLS[nag] ?? `$${nag}`;
}

function tokens(text) {
  const found = [];
  const pattern = /\[\s*(\w+)\s+"((?:[^"\\]|\\.)*)"\s*\]|\{([^}]*)\}|;([^\n]*)|\$(\d+)|(\()|(\))|(1-0|0-1|1\/2-1\/2|\*)|(\d+)\.+|([^\s(){};$[\]]+)|(\S)/g;
  for (const match of text.matchAll(pattern)) {
    const [, tag, value, comment, lineComment, nag, open, close, result, , word, stray] = match;
    if (tag !== undefined) found.push({ type: 'tag', tag, value: value.replace(/\\(.)/g, '$1') });
    else if (comment !== undefined) found.push({ type: 'comment', text: comment.trim().replace(/\s+/g, ' ') });
    else if (lineComment !== undefined) found.push({ type: 'comment', text: lineComment.trim() });
    else if (nag !== undefined) found.push({ type: 'nag', nag: Number(nag) });
    else if (open) found.push({ type: 'open' });
    else if (close) found.push({ type: 'close' });
    else if (result) found.push({ type: 'result', result });
    else if (word !== undefined) found.push({ type: 'move', text: word });
    else if (stray !== undefined) throw new Error(`unexpected "${stray}"`);
  }
  return found;
}

function addComment(node, text) {
  if (text) node.comment = node.comment ? `${node.comment} ${text}` : text;
}

// Reads the first game of text into a Game; throws with the reason when
// the text is no game or a move is not legal where it stands.
export function parsePgn(text) {
  const headers = {};
  const list = tokens(text);
  let index = 0;
  while (list[index]?.type === 'tag') {
    headers[list[index].tag] = list[index].value;
    index++;
  }
  const fen = Object.entries(headers).find(([tag]) => tag.toLowerCase() === 'fen')?.[1];
  let game;
  try {
    game = new Game(fen, headers);
  } catch (error) {
    throw new Error(`its FEN tag is not a position (${error.message})`);
  }
  // The node the next move follows, and the last move read: a variation
  // starts from the position before that move.
  let node = game.root;
  let last = null;
  const open = [];
  let moves = 0;
  for (; index < list.length; index++) {
    const token = list[index];
    if (token.type === 'tag') break;  // the next game
    if (token.type === 'result') {
      if (open.length === 0) break;
      continue;
    }
    if (token.type === 'comment') {
      addComment(last ?? node, token.text);
    } else if (token.type === 'nag') {
      if (!last) throw new Error(`$${token.nag} stands before any move`);
      last.nags.push(token.nag);
    } else if (token.type === 'open') {
      if (!last) throw new Error('a variation stands before any move');
      open.push({ node, last });
      node = last.parent;
      last = null;
    } else if (token.type === 'close') {
      if (open.length === 0) throw new Error('a ")" closes no variation');
      ({ node, last } = open.pop());
    } else {
      const glyph = /(!!|\?\?|!\?|\?!|!|\?)$/.exec(token.text);
      const san = glyph ? token.text.slice(0, -glyph[1].length) : token.text;
      if (!san && glyph && last) {
        last.nags.push(GLYPH_NAGS[glyph[1]]);
        continue;
      }
      try {
        last = game.play(node, san.replace(/^0-0-0/, 'O-O-O').replace(/^0-0/, 'O-O'));
      } catch {
        throw new Error(`the move ${token.text} is not legal there`);
      }
      if (glyph) last.nags.push(GLYPH_NAGS[glyph[1]]);
      node = last;
      moves++;
    }
  }
  if (open.length > 0) throw new Error('a variation is not closed');
  if (moves === 0 && !fen && !Object.keys(headers).length) throw new Error('there is no game to read');
  return game;
}

function movetext(game, result) {
  const parts = [];
  if (game.root.comment) parts.push(`{${game.root.comment}}`);
  // The moves from node on; a black move after a break (the start, a
  // comment, a variation) carries its number with "...".
  const line = (node, needNumber) => {
    let at = node;
    let numbered = needNumber;
    while (at.children.length > 0) {
      const [main, ...others] = at.children;
      writeMove(main, numbered);
      numbered = Boolean(main.comment) || others.length > 0;
      for (const other of others) {
        parts.push('(');
        writeMove(other, true);
        line(other, Boolean(other.comment));
        parts[parts.length - 1] += ')';
      }
      at = main;
    }
  };
  const writeMove = (node, needNumber) => {
    const white = node.move.color === 'w';
    let text = node.move.san;
    if (white) text = `${node.moveNumber}. ${text}`;
    else if (needNumber) text = `${node.moveNumber}... ${text}`;
    if (parts.at(-1) === '(') {
      parts.pop();
      text = `(${text}`;
    }
    parts.push(text);
    for (const nag of node.nags) parts.push(`$${nag}`);
    if (node.comment) parts.push(`{${node.comment.replaceAll("}", ")")}}`);
  };
  line(game.root, true);
  parts.push(result);
  return parts;
}

// The game as PGN text, lines at most maxWidth wide; result is a result
// record or null for a game going on.
export function writePgn(game, result = null, maxWidth = 80) {
  const score = pgnScore(result);
  const headers = { ...game.headers, Result: score };
  if (game.startFen !== new Game().startFen) {
    headers.SetUp = '1';
    headers.FEN = game.startFen;
  }
  const names = [...ROSTER.filter((tag) => tag in headers),
    ...Object.keys(headers).filter((tag) => !ROSTER.includes(tag))];
  const head = names.map((tag) => `[${tag} "${String(headers[tag]).replace(/[\\"]/g, '\\$&')}"]`);
  const lines = [];
  let current = '';
  for (const part of movetext(game, score)) {
    if (current && current.length + 1 + part.length > maxWidth) {
      lines.push(current);
      current = part;
    } else {
      current = current ? `${current} ${part}` : part;
    }
  }
  lines.push(current);
  return `${head.join('\n')}\n\n${lines.join('\n')}`;
}

