// The review of a game: started and stopped by the player, the engine's
// evaluations summed up into marks and a curve as they come in.
import { reviewMoves, whiteCurve } from '../model/review.js';
import { renderMoveList } from '../view/moves.js';
import { renderReview } from '../view/review.js';
import { page, session } from './session.js';
import { changed, gameResult } from './game.js';
import { overKey, render } from './render.js';

const $ = (id) => document.getElementById(id);

// Whether the game can be reviewed now: true, or why not.
function reviewable() {
  if (!page.engineReady) return 'The review needs the engine.';
  if (session.game.mainLine().length === 0) return 'Play or load a game to review it.';
  if (session.mode === 'play' && !gameResult()) return 'A game is reviewed once it is over (or in Analyse mode).';
  return true;
}

export async function startReview() {
  const running = session.review?.running;
  if (running) {
    session.review.running = false;
    await page.tasks.stopAll();
    changed();
    return;
  }
  if (reviewable() !== true) return;
  const nodes = [session.game.root, ...session.game.mainLine()];
  const review = { nodes, evals: [], running: true };
  summarise(review);
  session.review = review;
  session.overClosed = overKey();
  render({ animate: false });
  await page.tasks.review(review, () => {
    summarise(review);
    scheduleReviewRender();
  });
  if (session.review !== review) return;
  review.running = false;
  changed({ animate: false });
}

function summarise(review) {
  Object.assign(review, reviewMoves(review.nodes, review.evals));
  review.curve = whiteCurve(review.nodes, review.evals);
  review.marks = new Map(review.moves.filter((move) => move.mark).map((move) => [move.node.id, move.mark]));
}

let reviewFrame = 0;
function scheduleReviewRender() {
  if (!reviewFrame) {
    reviewFrame = requestAnimationFrame(() => {
      reviewFrame = 0;
      renderReviewNow();
      renderMoveList($('move-list'), session.game, session.shown, session.mode === 'play' ? gameResult() : null,
        session.review?.marks);
    });
  }
}

export function renderReviewNow() {
  renderReview({ review: session.review, shown: session.shown, canStart: reviewable() });
}
