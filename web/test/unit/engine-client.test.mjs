// The UCI client's readers of the engine's "option" and "info" lines.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { parseInfo, parseOption } from '../../engine-client.js';

test('option lines', () => {
  for (const [line, option] of [
    ['option name Hash type spin default 8 min 4 max 128', { name: 'Hash', type: 'spin', default: '8', min: '4', max: '128', vars: [] }],
    ['option name Full UCI type check default false', { name: 'Full UCI', type: 'check', default: 'false', vars: [] }],
    ['option name Clear Hash type button', { name: 'Clear Hash', type: 'button', vars: [] }],
    ['option name Style type combo default Solid var Solid var Risky', { name: 'Style', type: 'combo', default: 'Solid', vars: ['Solid', 'Risky'] }],
    ['option name', null],
    ['id name Vorpent', null],
  ]) assert.deepEqual(parseOption(line), option, line);
});

test('info lines', () => {
  for (const [line, info] of [
    ['info depth 9 seldepth 14 multipv 2 score cp -31 nodes 2000 nps 100000 time 20 hashfull 3 pv e2e4 e7e5',
      { depth: 9, seldepth: 14, multipv: 2, score: { kind: 'cp', value: -31 }, nodes: 2000, nps: 100000, time: 20, hashfull: 3, pv: ['e2e4', 'e7e5'] }],
    ['info depth 3 score mate -2 lowerbound pv h2h4', { depth: 3, score: { kind: 'mate', value: -2, bound: 'lowerbound' }, pv: ['h2h4'] }],
    ['info depth 5 score cp 10 wdl 400 300 300 pv  d2d4 ', { depth: 5, score: { kind: 'cp', value: 10 }, wdl: [400, 300, 300], pv: ['d2d4'] }],
    ['info string Hash 4 MB pv e2e4', { string: 'Hash 4 MB pv e2e4' }],
    ['info depth 12 currmove g1f3 currmovenumber 2', { depth: 12 }],
  ]) assert.deepEqual(parseInfo(line), info, line);
});
