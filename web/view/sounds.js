// Short tones for a move, a capture and a check, made with Web Audio (no
// files to load), and a mute switch the browser remembers.
const KEY = 'vorpent-muted';
const TONES = {
  move: [[520, 0.06]],
  capture: [[300, 0.05], [220, 0.07]],
  check: [[660, 0.07], [880, 0.09]],
};

export class Sounds {
  constructor() {
    this.muted = localStorage.getItem(KEY) === 'true';
    this.played = [];  // what was asked for, muted or not, for the tests
    this.context = null;
  }

  setMuted(muted) {
    this.muted = muted;
    localStorage.setItem(KEY, String(muted));
  }

  // kind: 'move', 'capture' or 'check'.
  play(kind) {
    this.played.push({ kind, muted: this.muted });
    if (this.muted || !window.AudioContext) return;
    try {
      this.context ??= new AudioContext();
      let at = this.context.currentTime;
      for (const [frequency, length] of TONES[kind]) {
        const oscillator = this.context.createOscillator();
        const gain = this.context.createGain();
        oscillator.frequency.value = frequency;
        gain.gain.setValueAtTime(0.15, at);
        gain.gain.exponentialRampToValueAtTime(0.001, at + length);
        oscillator.connect(gain).connect(this.context.destination);
        oscillator.start(at);
        oscillator.stop(at + length);
        at += length;
      }
    } catch {
      // A browser that refuses sound plays on in silence.
    }
  }

  // The sound of the move that led to node.
  forMove(move) {
    if (!move) return;
    if (move.san.includes('+') || move.san.includes('#')) this.play('check');
    else if (move.captured) this.play('capture');
    else this.play('move');
  }
}
