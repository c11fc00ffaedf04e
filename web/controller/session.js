// The state the controller's modules share: the session (the game, the
// position shown, the mode, the engine's task) and what the page has learnt.
import { Game } from '../model/game.js';
import { Sounds } from '../view/sounds.js';

// A finger has no arrow keys: hints name the buttons instead.
export const touch = matchMedia('(pointer: coarse)').matches;

export const session = {
  game: new Game(),
  shown: null,        // the node on the board; browsing moves only this
  mode: 'play',       // or 'analyse': the player moves both sides, the engine follows the board
  human: 'w',
  ending: null,       // a loss on time or by resignation, the ends the moves do not give
  clock: null,
  search: null,       // the engine's task under way: {kind, node, multipv, lines}
  thoughts: null,     // the lines of the latest search: {node, lines, kind}
  paused: false,      // analysis stopped by the player
  premove: null,      // a move the player queued while the engine thinks
  review: null,       // the review of the game: {nodes, evals, moves, counts, curve, marks, running}
  overClosed: null,   // the end of game whose card the player closed
};
session.shown = session.game.root;

export const sounds = new Sounds();
export const log = [];

// The page's state beside the game's, in a record: a module cannot assign
// the variables of another.
export const page = {
  engineReady: false,
  tasks: null,      // the engine's tasks, once it is ready
  openings: null,   // the table of opening names, once loaded
  restored: null,   // the settings of the record the page opened with
  lastSaved: 0,     // when the record was last saved
};
