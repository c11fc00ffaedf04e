// What the engine does for the page: in a game, its move at the game's
// end; when analysing, the position on the board; in a review, every
// position of the game in turn. Any change of what is wanted stops the
// search under way, whose answer then comes back discarded, before the
// next starts.
import { DEFAULT_POSITION } from 'chess.js';
import { expectedScore, REVIEW_NODES } from './model/review.js';

// The "position" command for node of game.
export function positionCommand(game, node) {
  const start = game.startFen;
  const base = start === DEFAULT_POSITION ? 'position startpos' : `position fen ${start}`;
  const moves = game.path(node).map((at) => at.uci);
  return moves.length > 0 ? `${base} moves ${moves.join(' ')}` : base;
}

export class EngineTasks {
  // engine: a ready UciEngine; session: the controller's. hooks:
  // settings() → {multipv, moveTime, strength, limited, elo}; gameResult();
  // linesChanged(); status(text); settled() resolves when the board takes
  // input again; replied(search, uci) plays the engine's move.
  constructor(engine, session, hooks) {
    this.engine = engine;
    this.session = session;
    this.hooks = hooks;
    this.count = 0;  // counts the changes of task, so a late one can tell
  }

  wanted() {
    const { session } = this;
    if (session.mode === 'analyse') {
      if (session.paused || session.game.resultAt(session.shown)) return null;
      const { multipv, threads } = this.hooks.settings();
      return { kind: 'analyse', node: session.shown, multipv, threads };
    }
    const end = session.game.end();
    if (this.hooks.gameResult() || end.turn === session.human) return null;
    return { kind: 'play', node: end, multipv: null, threads: 1 };
  }

  // Sets the engine to what is wanted now, unless it is doing that already.
  // A review runs alone and hands back to this when it ends.
  async update() {
    const { session } = this;
    if (session.review?.running) return;
    const wanted = this.wanted();
    const current = session.search;
    if (current && wanted && current.kind === wanted.kind && current.node === wanted.node &&
        current.multipv === wanted.multipv && current.threads === wanted.threads) return;
    const task = ++this.count;
    session.search = null;
    await this.engine.stop();
    if (task !== this.count) return;
    if (!wanted) {
      this.hooks.status(`${this.engine.name} ready`);
      this.hooks.linesChanged();
      return;
    }
    const search = { ...wanted, lines: [] };
    session.search = search;
    session.thoughts = search;
    if (wanted.kind === 'analyse') this.analyse(search);
    else this.play(search);
    this.hooks.linesChanged();
  }

  async stopAll() {
    this.count++;
    this.session.search = null;
    await this.engine.stop();
  }

  // kind: 'analyse', 'review' or 'play'. Analysis and review take the
  // threads chosen; a game is played on one, where the levels were measured.
  configure(kind) {
    const { engine } = this;
    const settings = this.hooks.settings();
    const multiPv = engine.option('MultiPV');
    const threads = engine.option('Threads');
    if (threads && Number(threads.max) > 1) {
      const wanted = kind === 'play' ? 1 : settings.threads;
      if (wanted !== this.threads) engine.setOption('Threads', wanted);
      this.threads = wanted;
    }
    if (kind !== 'play') {
      if (multiPv) engine.setOption('MultiPV', kind === 'review' ? 1 : settings.multipv);
      if (settings.strength) engine.setOption('UCI_LimitStrength', 'false');
      return;
    }
    if (multiPv) engine.setOption('MultiPV', 1);
    if (settings.strength) {
      engine.setOption('UCI_LimitStrength', settings.limited ? 'true' : 'false');
      if (settings.limited) engine.setOption('UCI_Elo', settings.elo);
    }
  }

  go(search, limits) {
    return this.engine.go(positionCommand(this.session.game, search.node), limits, (info) => {
      if (this.session.thoughts !== search || !info.pv || !info.score) return;
      search.lines[info.multipv ?? 1] = info;
      this.hooks.linesChanged();
    });
  }

  analyse(search) {
    this.configure('analyse');
    this.hooks.status('Analysing…');
    this.go(search, 'infinite');
  }

  // Goes through review.nodes, a search of each in turn, filling
  // review.evals with {expected, best}; progress() after each. Resolves
  // true when all are done, false when something else stopped it.
  async review(review, progress) {
    const { session } = this;
    const task = ++this.count;
    session.search = null;
    await this.engine.stop();
    if (task !== this.count) return false;
    this.configure('review');
    this.hooks.status('Reviewing…');
    for (let i = review.evals.length; i < review.nodes.length; i++) {
      const node = review.nodes[i];
      const end = session.game.resultAt(node);
      if (end) {
        // The rules' end: the side to move there has lost, or it is a draw.
        review.evals.push({ expected: end.winner ? 0 : 0.5, best: null });
      } else {
        let last = null;
        const answer = await this.engine.go(positionCommand(session.game, node), `nodes ${REVIEW_NODES}`, (info) => {
          if (info.score && (info.multipv ?? 1) === 1) last = info;
        }).done;
        if (answer.discarded || task !== this.count) return false;
        review.evals.push({ expected: expectedScore(last ?? {}), best: answer.move });
      }
      progress();
    }
    return true;
  }

  // The engine plays the side to move at the game's end.
  async play(search) {
    const { session } = this;
    this.configure('play');
    let limits = `movetime ${this.hooks.settings().moveTime}`;
    const clock = session.clock;
    if (clock) {
      const now = performance.now();
      const [w, b] = ['w', 'b'].map((side) => Math.max(0, Math.round(clock.remaining(side, now))));
      limits = `wtime ${w} btime ${b} winc ${clock.increment} binc ${clock.increment}`;
    }
    this.hooks.status('Thinking…');
    const answer = await this.go(search, limits).done;
    if (answer.discarded || session.search !== search) return;
    // The board takes no click while it finishes the player's move (behind
    // an animation still running); the reply waits for it, so that the
    // player's first click after the reply always counts.
    await this.hooks.settled();
    if (session.search !== search) return;
    session.search = null;
    this.hooks.status(`${this.engine.name} ready`);
    if (answer.move) this.hooks.replied(search, answer.move);
  }
}
