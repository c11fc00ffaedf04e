// The one command for players, from a fresh clone of the committed tree:
// `npm --prefix web start` installs the packages, builds the engine, serves
// the page and prints its address, where the engine then answers. The
// clone's page opened as a file says how to open it instead. This builds
// the WebAssembly module once more, in the clone: a few minutes.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { openPage, useBrowser } from './shared.mjs';

const shared = useBrowser();
const root = fileURLToPath(new URL('../..', import.meta.url));

// Resolves with the address the command prints; rejects if it ends first.
function addressOf(child) {
  return new Promise((resolve, reject) => {
    let out = '';
    child.stdout.on('data', (data) => {
      out += data;
      const match = /Vorpent is at (http:\/\/\S+)/.exec(out);
      if (match) resolve(match[1]);
    });
    child.on('exit', (code) => reject(new Error(`npm start ended (${code}) before serving:\n${out.slice(-3000)}`)));
  });
}

test('npm --prefix web start, in a fresh clone, installs, builds, serves and prints the address', { timeout: 20 * 60000 }, async (t) => {
  if (!existsSync(join(root, '.git'))) {
    t.skip('not a git checkout: there is nothing to clone');
    return;
  }
  const clone = mkdtempSync(join(tmpdir(), 'vorpent-clone-'));
  const head = execFileSync('git', ['-C', root, 'rev-parse', 'HEAD'], { encoding: 'utf8' }).trim();
  execFileSync('git', ['clone', '--quiet', '--no-checkout', root, clone]);
  execFileSync('git', ['-C', clone, 'checkout', '--quiet', head]);
  const child = spawn('npm', ['--prefix', 'web', 'start'], {
    cwd: clone, env: { ...process.env, PORT: '0' }, detached: true, stdio: ['ignore', 'pipe', 'inherit'],
  });
  try {
    const url = await addressOf(child);
    const { context, page, errors } = await openPage(shared, { url });
    assert.match(await page.textContent('#engine-status'), /^Vorpent .* ready$/);
    assert.deepEqual(errors, []);
    await context.close();

    const file = await shared.browser.newContext();
    const filePage = await file.newPage();
    await filePage.goto(pathToFileURL(join(clone, 'web', 'index.html')).href);
    await filePage.waitForSelector('#fatal:not([hidden])');
    assert.match(await filePage.textContent('#fatal'), /npm --prefix web start/);
    assert.match(await filePage.textContent('#engine-status'), /No engine/);
    await file.close();
  } finally {
    try { process.kill(-child.pid); } catch { /* it has ended */ }
    rmSync(clone, { recursive: true, force: true });
  }
});
