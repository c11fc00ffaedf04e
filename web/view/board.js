// The board: cm-chessboard draws a node's position with its last move and
// a king in check marked, the best line's first move as an arrow, and takes
// the player's moves by click or drag.
import { Chessboard, COLOR, FEN, INPUT_EVENT_TYPE } from '../node_modules/cm-chessboard/src/Chessboard.js';
import { Markers, MARKER_TYPE } from '../node_modules/cm-chessboard/src/extensions/markers/Markers.js';
import { Arrows, ARROW_TYPE } from '../node_modules/cm-chessboard/src/extensions/arrows/Arrows.js';
import {
  PromotionDialog, PROMOTION_DIALOG_RESULT_TYPE,
} from '../node_modules/cm-chessboard/src/extensions/promotion-dialog/PromotionDialog.js';

const LAST_MOVE = MARKER_TYPE.square;
const CHECK = { class: 'marker-check', slice: 'markerCircleFilled' };
const PREMOVE = { class: 'marker-premove', slice: 'markerSquare' };

export class BoardView {
  // legalMoves(square) → chess.js's verbose moves from square, or null when
  // the player may not move now; onMove({from, to, promotion}) plays one.
  // premoves(square) → the moves the player may queue while the engine
  // thinks, or null; onPremove(move) queues one.
  constructor(element, { legalMoves, onMove, premoves, onPremove }) {
    this.legalMoves = legalMoves;
    this.onMove = onMove;
    this.premoves = premoves;
    this.onPremove = onPremove;
    this.fen = FEN.start;
    this.board = new Chessboard(element, {
      position: FEN.start,
      assetsUrl: './node_modules/cm-chessboard/assets/',
      style: { cssClass: 'default', showCoordinates: true, animationDuration: 180 },
      extensions: [
        { class: Markers, props: { autoMarkers: MARKER_TYPE.frame } },
        { class: Arrows },
        { class: PromotionDialog },
      ],
    });
    this.board.enableMoveInput((event) => this.input(event));
  }

  get whiteBelow() {
    return this.board.getOrientation() === COLOR.white;
  }

  setOrientation(colour) {
    const wanted = colour === 'w' ? COLOR.white : COLOR.black;
    return this.board.getOrientation() === wanted ? Promise.resolve() : this.board.setOrientation(wanted);
  }

  flip() {
    return this.setOrientation(this.whiteBelow ? 'b' : 'w');
  }

  // node: the game tree's node to show; checkSquare: the king in check, if any.
  show(node, { animate = true, checkSquare = null, arrow = null, premove = null } = {}) {
    this.fen = node.fen;
    this.board.setPosition(node.fen, animate);
    this.board.removeMarkers(LAST_MOVE);
    this.board.removeMarkers(CHECK);
    this.board.removeMarkers(PREMOVE);
    if (premove) {
      this.board.addMarker(PREMOVE, premove.from);
      this.board.addMarker(PREMOVE, premove.to);
    }
    if (node.move) {
      this.board.addMarker(LAST_MOVE, node.move.from);
      this.board.addMarker(LAST_MOVE, node.move.to);
    }
    if (checkSquare) this.board.addMarker(CHECK, checkSquare);
    this.arrow = undefined;
    this.setArrow(arrow);
  }

  // The best move's arrow (a move in UCI, or null), redrawn only when it
  // changes, as the engine's lines arrive.
  setArrow(arrow) {
    if (arrow === this.arrow) return;
    this.arrow = arrow;
    this.board.removeArrows();
    if (arrow) this.board.addArrow(ARROW_TYPE.info, arrow.slice(0, 2), arrow.slice(2, 4));
  }

  // Resolves once the board has run every change asked of it so far, the
  // player's move included, and takes input again. Its animations run on
  // animation frames, which a hidden tab does not get: there, and after
  // half a second at most, it resolves anyway.
  settled() {
    if (document.visibilityState === 'hidden') return Promise.resolve();
    const done = this.board.setPosition(this.board.getPosition(), false);
    return Promise.race([done, new Promise((resolve) => setTimeout(resolve, 500))]);
  }

  input(event) {
    switch (event.type) {
      case INPUT_EVENT_TYPE.moveInputStarted: {
        const moves = this.legalMoves(event.squareFrom) ?? this.premoves(event.squareFrom);
        this.board.removeLegalMovesMarkers();
        if (!moves) return false;
        this.board.addLegalMovesMarkers(moves);
        return moves.length > 0;
      }
      case INPUT_EVENT_TYPE.validateMoveInput: {
        this.board.removeLegalMovesMarkers();
        const legal = (this.legalMoves(event.squareFrom) ?? []).filter((move) => move.to === event.squareTo);
        if (legal.length === 0) {
          // A move queued for after the engine's reply is marked; its
          // piece goes back until then.
          const premove = (this.premoves(event.squareFrom) ?? []).find((move) => move.to === event.squareTo);
          if (premove) this.onPremove({ from: premove.from, to: premove.to, promotion: premove.promotion && 'q' });
          return false;  // the piece goes back; the engine hears nothing
        }
        // A click move would otherwise animate, and the board takes no
        // input until that has run: the player's next click, right after a
        // quick reply, would be lost.
        event.animate = false;
        if (legal[0].promotion) {
          const colour = legal[0].color === 'w' ? COLOR.white : COLOR.black;
          this.board.showPromotionDialog(event.squareTo, colour, (result) => {
            if (result.type === PROMOTION_DIALOG_RESULT_TYPE.pieceSelected) {
              this.onMove({ from: event.squareFrom, to: event.squareTo, promotion: result.piece.charAt(1) });
            } else {
              this.board.setPosition(this.fen, true);
            }
          });
          return true;
        }
        // Castling and en passant move a second piece: the board redraws
        // from the position once its own move is done.
        const move = { from: event.squareFrom, to: event.squareTo };
        this.board.state.moveInputProcess.then(() => this.onMove(move));
        return true;
      }
      case INPUT_EVENT_TYPE.moveInputCanceled:
        this.board.removeLegalMovesMarkers();
        return true;
      default:
        return true;
    }
  }
}
