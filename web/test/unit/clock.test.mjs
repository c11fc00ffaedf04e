// The clock's arithmetic, on a time the test hands it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { Clock, formatClock } from '../../model/clock.js';

test('the first move starts the clocks; later moves cost their time and earn the increment', () => {
  const clock = Clock.parse('3+2');
  assert.equal(clock.remaining('w', 5000), 180000, 'nothing runs before the first move');
  clock.moveMade('w', 5000);
  assert.equal(clock.remaining('w', 9000), 180000, 'the first move is free');
  assert.equal(clock.remaining('b', 9000), 176000);
  clock.moveMade('b', 9000);
  assert.deepEqual(clock.left, { w: 180000, b: 178000 }, 'black paid 4 s and earned 2');
  clock.moveMade('b', 10000);  // a move from an earlier position while white's time ran
  assert.deepEqual(clock.left, { w: 179000, b: 178000 });
  assert.equal(clock.running, 'w');
  clock.resume('b', 11000);
  assert.deepEqual([clock.left.w, clock.running], [178000, 'b']);
  assert.equal(clock.flagged(11000 + 177999), null);
  assert.equal(clock.flagged(11000 + 178000), 'b');
  clock.stop(200000);
  assert.equal(clock.remaining('b', 300000), clock.left.b, 'a stopped clock stands still');
  assert.equal(Clock.parse(''), null);
});

test('shows minutes and seconds, and tenths under ten seconds', () => {
  for (const [ms, text] of [[300000, '5:00'], [61999, '1:01'], [10000, '0:10'], [9999, '9.9'], [420, '0.4'], [-5, '0.0']]) {
    assert.equal(formatClock(ms), text, String(ms));
  }
});
