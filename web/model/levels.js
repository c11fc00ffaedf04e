// The engine's strength levels in a player's words. The engine announces
// the range of its rating (UCI_Elo's min and max); each named level is a
// band of ratings as players name themselves, offered where the engine
// reaches it, at the rating the engine plays it at.

// From the engine's own table of levels (Levels in src/search/strength.cpp,
// which announces no such thing): below this rating a level searches a
// fixed number of nodes, whatever the time per move; from it on, and at
// full strength, the clock ends the search.
export const TIMED_FROM = 1900;

// Bands of online ratings: below `upto` (exclusive), played at `elo`.
export const LEVELS = [
  { id: 'beginner', name: 'Beginner', elo: 600, upto: 800 },
  { id: 'casual', name: 'Casual', elo: 1000, upto: 1200 },
  { id: 'club', name: 'Club player', elo: 1400, upto: 1600 },
  { id: 'strong', name: 'Strong club player', elo: 1750, upto: 1900 },
  { id: 'expert', name: 'Expert', elo: 2000, upto: Infinity },
];
export const FULL = { id: 'full', name: 'Full strength', elo: null };

// One plain sentence for what the rating means.
export const SCALE_NOTE = 'The rating is a guide: it was measured in games against another engine\'s ' +
  'strength levels, and a player\'s own rating on a site or at a club may be a few hundred points away.';

// The named levels the engine's range [min, max] offers, each at a rating
// within it, the lowest first, and full strength last. A band that lies
// wholly outside the range is left out, so that no two names play alike;
// the band the floor falls in starts at the floor.
export function offeredLevels(min, max) {
  const lo = Number(min);
  const hi = Number(max);
  const levels = [];
  let from = -Infinity;  // the band's lowest rating
  for (const level of LEVELS) {
    if (level.upto > lo && from <= hi) levels.push({ ...level, elo: Math.min(Math.max(level.elo, lo), hi) });
    from = level.upto;
  }
  return [...levels, FULL];
}

// The named level a rating falls in.
export function levelOf(elo, levels) {
  const named = levels.filter((level) => level.elo !== null);
  return named.find((level) => elo < level.upto) ?? named.at(-1);
}

// Whether the time per move changes how long the engine thinks.
export function timeMatters({ limited, elo }) {
  return !limited || elo >= TIMED_FROM;
}

// A line that says what the level is.
export function levelText({ limited, elo, max, levels = offeredLevels(elo, max) }) {
  if (!limited) return 'Full strength: the engine plays its best in the time it is given.';
  const top = Number(max) <= elo ? ', the engine\'s strongest level' : '';
  return `${levelOf(elo, levels).name}: plays like a player rated about ${elo}${top}. ${SCALE_NOTE}`;
}
