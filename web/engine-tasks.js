// What the engine does for the page: in a game, its move at the game's
// end; when analysing, the position on the board. Any change of what is
// wanted stops the search under way, whose answer then comes back
// discarded, before the next starts.
import { DEFAULT_POSITION } from 'chess.js';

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
      return { kind: 'analyse', node: session.shown, multipv: this.hooks.settings().multipv };
    }
    const end = session.game.end();
    if (this.hooks.gameResult() || end.turn === session.human) return null;
    return { kind: 'play', node: end, multipv: null };
  }

  // Sets the engine to what is wanted now, unless it is doing that already.
  async update() {
    const { session } = this;
    const wanted = this.wanted();
    const current = session.search;
    if (current && wanted && current.kind === wanted.kind && current.node === wanted.node &&
        current.multipv === wanted.multipv) return;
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

  configure(kind) {
    const { engine } = this;
    const settings = this.hooks.settings();
    const multiPv = engine.option('MultiPV');
    if (kind === 'analyse') {
      if (multiPv) engine.setOption('MultiPV', settings.multipv);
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
