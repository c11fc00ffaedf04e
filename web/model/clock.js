// A chess clock for a game at a base time plus an increment, in ms. Time
// is read from the caller (performance.now() in the page), so the clock is
// plain arithmetic. The clocks start with the game's first move; that move
// only starts them, later moves cost their mover the time taken and earn
// the increment.
export class Clock {
  constructor(baseMs, incrementMs) {
    this.increment = incrementMs;
    this.left = { w: baseMs, b: baseMs };
    this.running = null;  // the side whose time runs, once the game has begun
    this.since = 0;
  }

  // "3+2" (minutes + seconds a move) → a Clock, "" → null.
  static parse(choice) {
    if (!choice) return null;
    const [minutes, seconds] = choice.split('+').map(Number);
    return new Clock(minutes * 60000, (seconds || 0) * 1000);
  }

  remaining(side, now) {
    return this.left[side] - (this.running === side ? now - this.since : 0);
  }

  // mover has moved: the other side's time runs from now. The running
  // side pays for the time since the last move (a move from an earlier
  // position may come while the other side's time runs).
  moveMade(mover, now) {
    if (this.running) {
      this.left[this.running] -= now - this.since;
      if (this.running === mover) this.left[mover] += this.increment;
    }
    this.running = mover === 'w' ? 'b' : 'w';
    this.since = now;
  }

  // Stops both clocks, keeping what they show.
  stop(now) {
    if (this.running) this.left[this.running] -= now - this.since;
    this.running = null;
  }

  // After a take-back: the time spent stays spent, side's time runs.
  resume(side, now) {
    this.stop(now);
    this.running = side;
    this.since = now;
  }

  // The side whose time is out, or null.
  flagged(now) {
    return this.running && this.remaining(this.running, now) <= 0 ? this.running : null;
  }
}

// 5:00, 0:42, and tenths under ten seconds: 9.7.
export function formatClock(ms) {
  const total = Math.max(0, ms);
  const minutes = Math.floor(total / 60000);
  const seconds = Math.floor((total % 60000) / 1000);
  if (total < 10000) return `${seconds}.${Math.floor((total % 1000) / 100)}`;
  return `${minutes}:${String(seconds).padStart(2, '0')}`;
}
