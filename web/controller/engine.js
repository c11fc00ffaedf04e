// The engine, a Web Worker that hears Full UCI: its client, the log of
// what was said, the status line and the note of a failure.
import { UciEngine } from '../engine-client.js';
import { scheduleLogRender } from '../view/panels.js';
import { log, page } from './session.js';

const $ = (id) => document.getElementById(id);
const LOG_LINES = 400;

export const engine = !window.vorpentWorker ? null : new UciEngine(window.vorpentWorker, {
  onLine(direction, line) {
    // For bench/wasm_bench.mjs: the engine's first line, and its answer to "uci".
    if (direction === '<' && performance.getEntriesByName('vorpent-first-line').length === 0) {
      performance.mark('vorpent-first-line');
    }
    if (line === 'uciok') performance.mark('vorpent-uciok');
    log.push(`${direction} ${line}`);
    if (log.length > LOG_LINES) log.splice(0, log.length - LOG_LINES);
    if ($('log-card').open) scheduleLogRender(log);
  },
});

export function setStatus(text) {
  $('engine-status').textContent = text;
}

export function showFatal(text) {
  const box = $('fatal');
  box.textContent = text;
  box.hidden = false;
}

export function hasStrengthOption() {
  return Boolean(engine?.option('UCI_LimitStrength') && engine?.option('UCI_Elo'));
}

export async function stopEverything() {
  await page.tasks?.stopAll();
}
