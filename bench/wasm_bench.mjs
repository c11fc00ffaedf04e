#!/usr/bin/env node
// The browser build's figures, printed:
// - node rate of the WebAssembly build, under Node and in a Web Worker in
//   headless Chromium, as a fraction of the native build's on the ten bench
//   positions at depth 8 (rounds interleaved, the best of each kept): the
//   Asyncify build, and the build without it (vorpent-jspi.js), under Node,
//   where it cannot read during a search, to measure what Asyncify costs,
//   and in the worker, where it suspends through promise integration. The rates are by the searches' own clock and, for the
//   processes, also by their CPU time, which other work on the machine
//   disturbs far less;
// - the time from opening the page to the engine's first reply, on a first
//   visit and on a later one served by the service worker;
// - how long "stop" takes to answer during a search;
// - the threaded build's node rate in a worker of a cross-origin isolated
//   page at 1, 2 and 4 threads (THREADS="1,2,4" chooses), against the native
//   build at as many threads: a second a position on the ten positions, in
//   Full UCI, after a first search that starts the threads.
//
// Usage: node bench/wasm_bench.mjs [native binary] [wasm build folder] [rounds] [--threads-only]
// (default build/vorpent, build-wasm, 3). Build the wasm build folder first
// (cmake --build build-wasm: the modules of the page, which the server
// serves from web/engine/); give the benchmark the cores it is to use
// (taskset -c).
import { spawn } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = fileURLToPath(new URL('..', import.meta.url));
const args = process.argv.slice(2).filter((arg) => !arg.startsWith('--'));
const threadsOnly = process.argv.includes('--threads-only');
const native = resolve(args[0] ?? `${root}build/vorpent`);
const wasmDir = resolve(args[1] ?? `${root}build-wasm`);
const rounds = Number(args[2] ?? 3);
const DEPTH = 8;
const THREADS = (process.env.THREADS ?? '1,2,4').split(',').map(Number);
const THREAD_MOVETIME_MS = 1000;

const { chromium } = await import(`${root}web/node_modules/playwright-core/index.mjs`);
const { startServer } = await import(`${root}web/serve.mjs`);

const positions = [...readFileSync(`${root}src/search/bench_positions.inc`, 'utf8').matchAll(/^"(.*)",$/gm)]
  .map((match) => match[1]);

// The commands of one position, as bench/node_signature.sh sends them: a
// depth and clocks far beyond it, answered with a "Time: s Nodes: n" line.
const searchLines = (fen) => [`position fen ${fen}`, `go depth ${DEPTH} wtime 100000000 btime 100000000`];

function parseSearch(lines) {
  const time = lines.find((line) => line.startsWith('Time:'));
  const [, seconds, nodes] = /^Time: ([\d.]+)\s+Nodes: (\d+)/.exec(time);
  return { ms: Number(seconds) * 1000, nodes: Number(nodes) };
}

// CPU seconds a process has used so far (Linux).
function cpuSeconds(pid) {
  const fields = readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
  return (Number(fields[11]) + Number(fields[12])) / 100;  // utime, stime in ticks of 1/100 s
}

// Runs the positions one after another in a process, each after the last
// has answered (the engine without Asyncify cannot read during a search).
// The CPU time counts from the first search to the last answer.
function processRate(command, args) {
  return new Promise((done, fail) => {
    const child = spawn(command, args, { stdio: ['pipe', 'pipe', 'inherit'] });
    child.on('error', fail);
    let buffer = '';
    let current = [];
    const results = [];
    let cpuStart = 0;
    const next = () => {
      if (results.length === 0) cpuStart = cpuSeconds(child.pid);
      if (results.length === positions.length) {
        results.cpu = cpuSeconds(child.pid) - cpuStart;
        child.stdin.end('quit\n');
        return;
      }
      child.stdin.write(searchLines(positions[results.length]).join('\n') + '\n');
    };
    child.stdout.on('data', (data) => {
      buffer += data;
      let at;
      while ((at = buffer.indexOf('\n')) >= 0) {
        const line = buffer.slice(0, at);
        buffer = buffer.slice(at + 1);
        current.push(line);
        if (line.startsWith('bestmove')) {
          results.push(parseSearch(current));
          current = [];
          next();
        }
      }
    });
    child.on('exit', () => done(results));
    next();
  });
}

// The same in a Web Worker of the page's origin.
function workerRate(page, script) {
  return page.evaluate(async ({ positions, depth, script }) => {
    const worker = new Worker(script);
    let lines = [];
    let answered = null;
    worker.onmessage = (event) => {
      lines.push(event.data);
      if (event.data.startsWith('bestmove')) answered();
    };
    const results = [];
    for (const fen of positions) {
      lines = [];
      const done = new Promise((resolve) => { answered = resolve; });
      worker.postMessage(`position fen ${fen}`);
      worker.postMessage(`go depth ${depth} wtime 100000000 btime 100000000`);
      await done;
      const [, seconds, nodes] = /^Time: ([\d.]+)\s+Nodes: (\d+)/.exec(lines.find((line) => line.startsWith('Time:')));
      results.push({ ms: Number(seconds) * 1000, nodes: Number(nodes) });
    }
    worker.terminate();
    return results;
  }, { positions, depth: DEPTH, script });
}

function total(results) {
  const sum = results.reduce((sum, r) => ({ ms: sum.ms + r.ms, nodes: sum.nodes + r.nodes }), { ms: 0, nodes: 0 });
  return { ...sum, rate: sum.nodes / sum.ms * 1000, cpuRate: results.cpu ? sum.nodes / results.cpu : null };
}

// How long "stop" takes to answer a second into "go infinite", in a worker.
function stopLatencies(page, fullUci, script) {
  return page.evaluate(async ({ positions, fullUci, script }) => {
    const worker = new Worker(script);
    let onLine = () => {};
    worker.onmessage = (event) => onLine(event.data);
    const waitFor = (prefix) => new Promise((resolve) => {
      onLine = (line) => { if (line.startsWith(prefix)) resolve(performance.now()); };
    });
    const ready = waitFor('uciok');
    worker.postMessage('uci');
    if (fullUci) worker.postMessage('setoption name Full UCI value true');
    await ready;
    const latencies = [];
    for (const fen of positions) {
      worker.postMessage(`position fen ${fen}`);
      worker.postMessage('go infinite');
      await new Promise((resolve) => setTimeout(resolve, 1000));
      const answered = waitFor('bestmove');
      const sent = performance.now();
      worker.postMessage('stop');
      latencies.push((await answered) - sent);
    }
    worker.terminate();
    return latencies;
  }, { positions, fullUci, script });
}

// From the start of navigation to the engine's first line (its banner), to
// its answer to "uci", and to the page having it ready in Full UCI.
async function firstReply(context, url) {
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => performance.getEntriesByName('vorpent-ready').length > 0, null, { timeout: 30000 });
  const times = await page.evaluate(() => Object.fromEntries(['first-line', 'uciok', 'ready']
    .map((name) => [name, performance.getEntriesByName(`vorpent-${name}`)[0].startTime])));
  await page.waitForFunction(() => document.body.dataset.offline === 'ready', null, { timeout: 30000 });
  await page.close();
  return times;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const fmt = (value, digits = 0) => value.toFixed(digits);

// One position at a fixed time on n threads, in Full UCI: the lines of a
// search go to send, and lines come back through the returned reader.
const threadLines = (n) => ['setoption name Full UCI value true', `setoption name Threads value ${n}`,
  'position startpos', `go movetime ${Math.round(THREAD_MOVETIME_MS / 3)}`];
const threadSearch = (fen) => [`position fen ${fen}`, `go movetime ${THREAD_MOVETIME_MS}`];
const countOf = (lines) => {
  const [, seconds, nodes] = /Time: ([\d.]+)\s+Nodes: (\d+)/.exec(lines.findLast((line) => /Time: /.test(line)));
  return { ms: Number(seconds) * 1000, nodes: Number(nodes) };
};

// The native build on n threads: the warm-up search, then the positions.
function nativeThreads(n) {
  return new Promise((done, fail) => {
    const child = spawn(native, [], { stdio: ['pipe', 'pipe', 'inherit'] });
    child.on('error', fail);
    let buffer = '';
    let current = [];
    let warm = false;
    const results = [];
    const next = () => {
      if (results.length === positions.length) {
        child.stdin.end('quit\n');
        return;
      }
      child.stdin.write(threadSearch(positions[results.length]).join('\n') + '\n');
    };
    child.stdout.on('data', (data) => {
      buffer += data;
      let at;
      while ((at = buffer.indexOf('\n')) >= 0) {
        const line = buffer.slice(0, at);
        buffer = buffer.slice(at + 1);
        current.push(line);
        if (!line.startsWith('bestmove')) continue;
        if (warm) results.push(countOf(current));
        warm = true;
        current = [];
        next();
      }
    });
    child.on('exit', () => done(results));
    child.stdin.write(threadLines(n).join('\n') + '\n');
  });
}

// The threaded build in a worker of an isolated page, the same way.
function workerThreads(page, n) {
  return page.evaluate(async ({ positions, start, searchTime }) => {
    const worker = new Worker('engine/vorpent-threads.js');
    let lines = [];
    let answered = null;
    worker.onmessage = (event) => {
      lines.push(event.data);
      if (event.data.startsWith('bestmove')) answered();
    };
    const search = async (commands) => {
      lines = [];
      const done = new Promise((resolve) => { answered = resolve; });
      for (const line of commands) worker.postMessage(line);
      await done;
      const [, seconds, nodes] = /Time: ([\d.]+)\s+Nodes: (\d+)/.exec(lines.findLast((line) => /Time: /.test(line)));
      return { ms: Number(seconds) * 1000, nodes: Number(nodes) };
    };
    await search(start);
    const results = [];
    for (const fen of positions) results.push(await search([`position fen ${fen}`, `go movetime ${searchTime}`]));
    worker.terminate();
    return results;
  }, { positions, start: threadLines(n), searchTime: THREAD_MOVETIME_MS });
}

const needed = threadsOnly ? [native, `${wasmDir}/vorpent-threads.js`]
  : [native, `${wasmDir}/vorpent.js`, `${wasmDir}/vorpent-jspi.js`, `${wasmDir}/vorpent-threads.js`];
for (const file of needed) {
  if (!existsSync(file)) {
    console.error(`missing ${file}: build it first (see the usage at the top of this script)`);
    process.exit(2);
  }
}

const site = await startServer();
const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});

try {
  if (!threadsOnly) await singleThread();
  await threads();
} finally {
  await browser.close();
  site.server.close();
}

async function threads() {
  const context = await browser.newContext({ serviceWorkers: 'block' });
  const page = await context.newPage();
  await page.goto(site.url);
  if (!(await page.evaluate(() => crossOriginIsolated))) throw new Error('the page is not cross-origin isolated');
  const best = {};
  for (let round = 1; round <= rounds; round++) {
    for (const n of THREADS) {
      for (const [name, run] of [['native', () => nativeThreads(n)], ['wasm', () => workerThreads(page, n)]]) {
        const figure = total(await run());
        const key = `${name} ${n}`;
        if (!best[key] || figure.rate > best[key].rate) best[key] = figure;
      }
    }
  }
  await context.close();
  console.log(`Threads: ${positions.length} positions at ${THREAD_MOVETIME_MS} ms each in Full UCI, best of ${rounds} interleaved rounds ` +
    `(the browser reports ${await browser.version()}):`);
  console.log(`  ${'threads'.padEnd(8)} ${'native'.padEnd(26)} ${'threaded wasm, Chromium worker'.padEnd(34)} wasm / native`);
  for (const n of THREADS) {
    const nat = best[`native ${n}`];
    const wasm = best[`wasm ${n}`];
    const scale = (figure) => fmt(figure.rate / best[`${figure === nat ? 'native' : 'wasm'} ${THREADS[0]}`].rate, 2);
    console.log(`  ${String(n).padEnd(8)} ${`${fmt(nat.rate / 1000).padStart(5)} knps, ×${scale(nat)}`.padEnd(26)} ` +
      `${`${fmt(wasm.rate / 1000).padStart(5)} knps, ×${scale(wasm)}`.padEnd(34)} ${fmt(wasm.rate / nat.rate, 2)}`);
  }
}

async function inWorker(script) {
  const context = await browser.newContext({ serviceWorkers: 'block' });
  const page = await context.newPage();
  await page.goto(site.url);
  try {
    return await workerRate(page, script);
  } finally {
    await context.close();
  }
}

async function singleThread() {
  const engines = {
    native: () => processRate(native, []),
    'wasm, Node': () => processRate(process.execPath, [`${wasmDir}/vorpent.js`]),
    'wasm without Asyncify, Node': () => processRate(process.execPath, [`${wasmDir}/vorpent-jspi.js`]),
    'wasm, Chromium worker': () => inWorker('engine/vorpent.js'),
    'wasm, promise integration, Chromium worker': () => inWorker('engine/vorpent-jspi.js'),
  };
  const best = {};
  for (let round = 1; round <= rounds; round++) {
    for (const [name, run] of Object.entries(engines)) {
      const figure = total(await run());
      const kept = best[name] ?? figure;
      best[name] = {
        ...(figure.rate > kept.rate ? figure : kept),
        cpuRate: Math.max(figure.cpuRate ?? 0, kept.cpuRate ?? 0) || null,
      };
    }
  }
  console.log(`Node rate, ${positions.length} bench positions at depth ${DEPTH} (${best.native.nodes} nodes), ` +
    `best of ${rounds} interleaved rounds:`);
  console.log(`  ${''.padEnd(44)} ${'by the search clock'.padEnd(26)} by CPU time`);
  for (const [name, figure] of Object.entries(best)) {
    const byClock = `${fmt(figure.rate / 1000).padStart(5)} knps, ${fmt(figure.rate / best.native.rate, 2)} of native`;
    const byCpu = figure.cpuRate
      ? `${fmt(figure.cpuRate / 1000).padStart(5)} knps, ${fmt(figure.cpuRate / best.native.cpuRate, 2)} of native` : '';
    console.log(`  ${name.padEnd(44)} ${byClock.padEnd(26)} ${byCpu}`);
  }
  const cost = (key) => fmt((1 - best['wasm, Node'][key] / best['wasm without Asyncify, Node'][key]) * 100, 1);
  console.log(`  Asyncify's cost under Node: ${cost('rate')}% of the node rate by the clock, ${cost('cpuRate')}% by CPU time`);

  const context = await browser.newContext();
  const first = await firstReply(context, site.url);
  const again = await firstReply(context, site.url);
  await context.close();
  console.log('Opening the page in headless Chromium (from navigation start):');
  for (const [visit, times] of [['first visit', first], ['next visit', again]]) {
    console.log(`  ${visit.padEnd(12)} first line ${fmt(times['first-line'])} ms, uciok ${fmt(times.uciok)} ms, ` +
      `ready in Full UCI ${fmt(times.ready)} ms`);
  }

  const stopContext = await browser.newContext({ serviceWorkers: 'block' });
  const stopPage = await stopContext.newPage();
  await stopPage.goto(site.url);
  console.log(`"stop" a second into "go infinite", ${positions.length} positions, in a worker:`);
  for (const [build, script] of [['Asyncify', 'engine/vorpent.js'], ['promise integration', 'engine/vorpent-jspi.js']]) {
    for (const fullUci of [true, false]) {
      const latencies = await stopLatencies(stopPage, fullUci, script);
      console.log(`  ${build}, ${fullUci ? 'Full UCI' : 'plain UCI'}: median ${fmt(median(latencies), 1)} ms, ` +
        `longest ${fmt(Math.max(...latencies), 1)} ms`);
    }
  }
  await stopContext.close();
}
