// The players' bars with their clocks, the game's status line and the log.
import { formatClock } from '../model/clock.js';
import { describeResult } from '../model/result.js';

const $ = (id) => document.getElementById(id);

// names(colour) → the name shown; clock: a Clock or null; now: its time.
export function renderPlayers({ whiteBelow, names, turn, over, clock, now }) {
  const bottom = whiteBelow ? 'w' : 'b';
  const top = whiteBelow ? 'b' : 'w';
  $('eval-bar').classList.toggle('black-below', !whiteBelow);
  $('bottom-name').textContent = names(bottom);
  $('top-name').textContent = names(top);
  $('bottom-bar').classList.toggle('to-move', !over && turn === bottom);
  $('top-bar').classList.toggle('to-move', !over && turn === top);
  for (const [id, colour] of [['bottom-clock', bottom], ['top-clock', top]]) {
    const element = $(id);
    element.hidden = !clock;
    if (clock) {
      const left = clock.remaining(colour, now);
      element.textContent = formatClock(left);
      element.classList.toggle('low', left < 10000);
      element.classList.toggle('running', clock.running === colour);
    }
  }
}

// result: the record of the shown game's end, or null; inCheck: the side
// to move is in check.
// touch: no keys to name, so the hint names the button.
export function renderStatus({ result, inCheck, turn, browsing, touch = false }) {
  const status = $('game-status');
  let text = '';
  if (result) text = describeResult(result);
  else if (inCheck) text = `${turn === 'w' ? 'White' : 'Black'} is in check`;
  const latest = touch ? '» for the latest' : '→ or End for the latest';
  if (browsing) text = text ? `${text} · an earlier position` : `An earlier position: ${latest}`;
  status.textContent = text;
  status.classList.toggle('over', Boolean(result));
}

let logFrame = 0;
export function scheduleLogRender(log) {
  if (logFrame) return;
  logFrame = requestAnimationFrame(() => {
    logFrame = 0;
    const element = $('log');
    element.textContent = log.join('\n');
    element.scrollTop = element.scrollHeight;
  });
}
