// FEN and PGN in and out: the text boxes, their errors, copy and download.
import { validateFen } from 'chess.js';
import { Game } from '../model/game.js';
import { parsePgn } from '../model/pgn.js';

const $ = (id) => document.getElementById(id);

export function renderIo(fen, pgn) {
  if (document.activeElement !== $('fen')) $('fen').value = fen;
  if (document.activeElement !== $('pgn')) $('pgn').value = pgn;
}

export function showIoError(text) {
  const element = $('io-error');
  element.textContent = text;
  element.hidden = !text;
}

// The game the FEN box sets up, or null after saying why not.
export function readFen() {
  const fen = $('fen').value.trim().replace(/\s+/g, ' ');
  try {
    const check = validateFen(fen);
    if (!check.ok) throw new Error(check.error);
    const game = new Game(fen);
    showIoError('');
    $('fen').blur();
    return game;
  } catch (error) {
    showIoError(`This FEN was not set, the game goes on: ${error.message}`);
    return null;
  }
}

// The game of the PGN box, or null after saying why not.
export function readPgn() {
  try {
    const game = parsePgn($('pgn').value.trim());
    showIoError('');
    $('pgn').blur();
    return game;
  } catch (error) {
    showIoError(`This PGN was not loaded, the game goes on: ${error.message}`);
    return null;
  }
}

export async function copyText(text, button) {
  try {
    await navigator.clipboard.writeText(text);
    const label = button.textContent;
    button.textContent = 'Copied';
    setTimeout(() => { button.textContent = label; }, 1200);
  } catch {
    showIoError('The browser did not allow copying; select the text and copy it by hand.');
  }
}

export function downloadPgn(text) {
  const blob = new Blob([text + '\n'], { type: 'application/x-chess-pgn' });
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = `vorpent-${new Date().toISOString().slice(0, 10)}.pgn`;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
}
