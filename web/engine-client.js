// A UCI client for the engine in a Web Worker: one line per message each
// way. It reads the options the engine announces, sends searches and keeps
// them in order, so that every "bestmove" goes to the search that asked.

const START_TIMEOUT_MS = 20000;

// "option name Multi PV type spin default 1 min 1 max 5" → {name, type, ...}
export function parseOption(line) {
  const match = /^option name (.+?) type (\S+)(.*)$/.exec(line);
  if (!match) return null;
  const option = { name: match[1], type: match[2], vars: [] };
  const rest = match[3].trim().split(/\s+/);
  for (let i = 0; i < rest.length; i++) {
    const key = rest[i];
    if (key === 'default' || key === 'min' || key === 'max') option[key] = rest[++i];
    else if (key === 'var') option.vars.push(rest[++i]);
  }
  return option;
}

// "info depth 9 ... score cp 31 ... pv e2e4 e7e5" → {depth, score, pv, ...}
export function parseInfo(line) {
  const words = line.split(/\s+/);
  const info = {};
  for (let i = 1; i < words.length; i++) {
    const word = words[i];
    switch (word) {
      case 'depth': case 'seldepth': case 'multipv': case 'nodes': case 'nps': case 'time': case 'hashfull':
        info[word] = Number(words[++i]);
        break;
      case 'wdl':
        info.wdl = words.slice(i + 1, i + 4).map(Number);
        i += 3;
        break;
      case 'score':
        info.score = { kind: words[++i], value: Number(words[++i]) };
        if (words[i + 1] === 'lowerbound' || words[i + 1] === 'upperbound') info.score.bound = words[++i];
        break;
      case 'pv':
        info.pv = words.slice(i + 1).filter(Boolean);
        i = words.length;
        break;
      case 'string':
        info.string = words.slice(i + 1).join(' ');
        i = words.length;
        break;
    }
  }
  return info;
}

export class UciEngine {
  // worker: the engine's Worker, or its script's URL. onLine(direction, line)
  // hears every line, '>' sent and '<' received.
  constructor(worker, { onLine } = {}) {
    this.options = new Map();  // by lower-case name
    this.name = '';
    this.searches = [];        // the searches sent and not yet answered, oldest first
    this.readyWaiters = [];
    this.lineListeners = new Set(onLine ? [onLine] : []);
    this.sentLines = 0;
    this.failed = null;
    this.ready = new Promise((resolve, reject) => {
      this.resolveReady = resolve;
      this.rejectReady = reject;
    });
    const timer = setTimeout(() => this.fail('the engine did not answer'), START_TIMEOUT_MS);
    this.ready.then(() => clearTimeout(timer), () => clearTimeout(timer));
    try {
      this.worker = typeof worker === 'string' ? new Worker(worker) : worker;
    } catch (error) {
      this.fail(error.message);
      return;
    }
    const message = (event) => this.receive(String(event.data));
    const error = (event) => {
      event.preventDefault?.();
      this.fail(event.message || 'the engine could not be loaded');
    };
    // Events of a worker started before this client listened.
    for (const event of this.worker.early ?? []) (event.type === 'error' ? error : message)(event);
    this.worker.onmessage = message;
    this.worker.onerror = error;
    this.send('uci');
  }

  fail(reason) {
    if (this.failed) return;
    this.failed = reason;
    this.rejectReady(new Error(reason));
    this.worker?.terminate();
    for (const search of this.searches.splice(0)) search.finish({ move: null, discarded: true });
  }

  send(line) {
    if (this.failed) return;
    this.sentLines++;
    for (const listener of this.lineListeners) listener('>', line);
    this.worker.postMessage(line);
  }

  receive(line) {
    for (const listener of this.lineListeners) listener('<', line);
    if (line.startsWith('info ')) {
      const search = this.searches[0];
      if (search && !search.discarded) search.onInfo(parseInfo(line));
    } else if (line.startsWith('bestmove')) {
      const [, move, , ponder] = line.split(/\s+/);
      const search = this.searches.shift();
      search?.finish({ move: move === '0000' || move === 'a1a1' ? null : move, ponder, discarded: search.discarded });
    } else if (line === 'readyok') {
      this.readyWaiters.shift()?.();
    } else if (line.startsWith('option name ')) {
      const option = parseOption(line);
      if (option) this.options.set(option.name.toLowerCase(), option);
    } else if (line.startsWith('id name ')) {
      this.name = line.slice(8).trim();
    } else if (line === 'uciok') {
      this.resolveReady();
    }
  }

  option(name) {
    return this.options.get(name.toLowerCase());
  }

  setOption(name, value) {
    this.send(`setoption name ${name} value ${value}`);
  }

  isReady() {
    return new Promise((resolve) => {
      this.readyWaiters.push(resolve);
      this.send('isready');
    });
  }

  get thinking() {
    return this.searches.some((search) => !search.discarded);
  }

  // Sends the position and "go"; the result resolves at its "bestmove" with
  // {move, ponder, discarded}.
  go(position, limits, onInfo = () => {}) {
    const search = { onInfo, discarded: false, startedAt: performance.now() };
    search.done = new Promise((resolve) => { search.finish = resolve; });
    this.searches.push(search);
    this.send(position);
    this.send(`go ${limits}`.trim());
    return search;
  }

  // Ends every search under way; their answers come back marked discarded.
  // A search sent during another waits in the engine until that one has
  // answered, so each gets a "stop" of its own. Resolves when the last of
  // them has answered.
  stop() {
    const pending = this.searches.filter((search) => !search.discarded);
    if (pending.length === 0) return Promise.resolve();
    for (const search of pending) {
      search.discarded = true;
      this.send('stop');
    }
    return pending[pending.length - 1].done;
  }

  terminate() {
    this.worker?.terminate();
  }
}
