// The new-game sheet: opened with the settings as they stand, and a game
// begun from what the player chose in it.
import { FULL } from '../model/levels.js';
import { fillSheet, readSheet } from '../view/dialogs.js';
import { chooseLevel, namedLevels, readSettings } from '../view/settings.js';
import { session } from './session.js';
import { hasStrengthOption } from './engine.js';
import { gameResult, newGame, setMode } from './game.js';

const $ = (id) => document.getElementById(id);

const CLOCK_CHOICES = () => [...$('clock').options].map((option) => [option.value, option.textContent]);

export function openSheet() {
  const levels = namedLevels();
  const level = readSettings(hasStrengthOption());
  const inProgress = session.game.root.children.length > 0 && !gameResult();
  fillSheet({
    mode: session.mode,
    human: session.human,
    levels,
    level: !level.limited ? FULL.id : $('level').value,
    clockOptions: CLOCK_CHOICES(),
    clock: $('clock').value,
    note: inProgress ? 'The game on the board is put away; "Undo" brings it back.' : '',
  });
  $('new-game-sheet').showModal();
}

export async function startFromSheet() {
  const choice = readSheet();
  if (choice.level) chooseLevel(choice.level);
  $('clock').value = choice.clock;
  document.querySelector(`input[name=colour][value=${choice.human}]`).checked = true;
  if (choice.mode !== session.mode) {
    document.querySelector(`input[name=mode][value=${choice.mode}]`).checked = true;
    setMode(choice.mode, { quiet: true });
  }
  newGame();
}
