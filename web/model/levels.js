// What the engine's strength levels do, from the README's table: a level
// below TIMED_FROM searches a fixed number of nodes, whatever the time per
// move; from there on, and at full strength, the clock ends the search.
export const TIMED_FROM = 1900;

// Whether the time per move changes how long the engine thinks.
export function timeMatters({ limited, elo }) {
  return !limited || elo >= TIMED_FROM;
}

// A line that says what the slider's number is.
export function levelText({ limited, elo, max }) {
  if (!limited) return 'Full strength: the engine plays its best in the time it is given.';
  const top = Number(max) <= elo ? ' (its full strength)' : '';
  return `Plays like a ${elo} rating on Stockfish's UCI_Elo scale${top}.`;
}
