// A game as a tree of moves: every position keeps the moves played from it,
// the first being the main line and the others variations, each with its
// comment and its annotation glyphs (NAGs). Browsing a game only picks a
// node; playing from a node follows a move already there or adds one.
import { Chess, DEFAULT_POSITION } from 'chess.js';
import { resultOf } from './result.js';

let lastId = 0;

export class MoveNode {
  constructor(parent, move) {
    this.id = ++lastId;
    this.parent = parent;
    this.move = move;       // chess.js's verbose move, null at the root
    this.children = [];     // the main continuation first
    this.comment = '';
    this.nags = [];
    this.result = undefined;  // the end the rules give here, once asked
  }

  get fen() {
    return this.move ? this.move.after : this.startFen;
  }

  get uci() {
    return this.move ? this.move.from + this.move.to + (this.move.promotion ?? '') : '';
  }

  get ply() {
    let ply = 0;
    for (let node = this; node.parent; node = node.parent) ply++;
    return ply;
  }

  // The side to move in this position.
  get turn() {
    return this.fen.split(' ')[1];
  }

  // The number the move that led here has in its game ("12." or "12…").
  get moveNumber() {
    return this.move ? Number(this.move.before.split(' ')[5]) : 0;
  }
}

export class Game {
  constructor(startFen = DEFAULT_POSITION, headers = {}) {
    this.root = new MoveNode(null, null);
    this.root.startFen = new Chess(startFen).fen();
    this.headers = { ...headers };
  }

  get startFen() {
    return this.root.startFen;
  }

  // The nodes from the first move to node.
  path(node) {
    const nodes = [];
    for (let at = node; at.parent; at = at.parent) nodes.push(at);
    return nodes.reverse();
  }

  // The main line from node on (node itself excluded).
  mainLine(node = this.root) {
    const nodes = [];
    for (let at = node.children[0]; at; at = at.children[0]) nodes.push(at);
    return nodes;
  }

  // The last node of the main line from node.
  end(node = this.root) {
    return this.mainLine(node).at(-1) ?? node;
  }

  // chess.js at node, with the moves before it, for repetitions and the
  // fifty-move rule.
  chessAt(node) {
    const chess = new Chess(this.startFen);
    for (const at of this.path(node)) chess.move({ from: at.move.from, to: at.move.to, promotion: at.move.promotion });
    return chess;
  }

  // Plays move (SAN, or {from, to, promotion}) from node: the child that
  // already has it, or a new one behind the others. Throws on an illegal move.
  play(node, move) {
    const made = new Chess(node.fen).move(move);
    const existing = node.children.find((child) => child.move.lan === made.lan);
    if (existing) return existing;
    const child = new MoveNode(node, made);
    node.children.push(child);
    return child;
  }

  // Makes the line through node the main line at every branch above it.
  promote(node) {
    for (let at = node; at.parent; at = at.parent) {
      const siblings = at.parent.children;
      siblings.splice(siblings.indexOf(at), 1);
      siblings.unshift(at);
    }
  }

  // Removes node and every move after it.
  cut(node) {
    if (!node.parent) return;
    const siblings = node.parent.children;
    siblings.splice(siblings.indexOf(node), 1);
  }

  // Whether node is still in the tree (a cut removes it).
  contains(node) {
    let at = node;
    while (at.parent) {
      if (!at.parent.children.includes(at)) return false;
      at = at.parent;
    }
    return at === this.root;
  }

  hasVariations(node = this.root) {
    return node.children.length > 1 || node.children.some((child) => this.hasVariations(child));
  }

  // The end the rules give the position at node, or null. A node's moves
  // from the start never change, so it is worked out once.
  resultAt(node) {
    if (node.result === undefined) node.result = resultOf(this.chessAt(node));
    return node.result;
  }

  // The node with this id, or null.
  find(id, node = this.root) {
    if (node.id === id) return node;
    for (const child of node.children) {
      const found = this.find(id, child);
      if (found) return found;
    }
    return null;
  }
}

// The main line of chess.js's game as a Game.
export function gameFromChess(chess) {
  const history = chess.history({ verbose: true });
  const game = new Game(history.length > 0 ? history[0].before : chess.fen(), chess.getHeaders());
  let node = game.root;
  for (const move of history) node = game.play(node, move.san);
  return game;
}
