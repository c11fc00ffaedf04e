// One command for players: `npm --prefix web start` (or `make web` at the
// top). Installs the page's packages when they are missing or older than
// the lock file, builds the engine's WebAssembly modules (one thread, and
// threaded) when they are missing or older than their sources, then serves
// the page and prints its address.
// PORT chooses the port (8000 by default; the next free one is taken).
import { spawnSync } from 'node:child_process';
import { existsSync, readdirSync, statSync } from 'node:fs';
import { availableParallelism } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';

const web = fileURLToPath(new URL('.', import.meta.url));
const root = join(web, '..');

function run(command, args, options = {}) {
  console.log(`> ${command} ${args.join(' ')}`);
  const result = spawnSync(command, args, { stdio: 'inherit', ...options });
  if (result.error?.code === 'ENOENT') return fail(`${command} is not installed.`);
  if (result.status !== 0) return fail(`${command} failed (exit status ${result.status}).`);
}

function fail(text) {
  console.error(`\n${text}`);
  process.exit(1);
}

const modified = (path) => (existsSync(path) ? statSync(path).mtimeMs : 0);

// The newest modification time of the files under path.
function newest(path) {
  if (!existsSync(path)) return 0;
  const stat = statSync(path);
  if (!stat.isDirectory()) return stat.mtimeMs;
  return Math.max(0, ...readdirSync(path).map((name) => newest(join(path, name))));
}

function installPackages() {
  const installed = join(web, 'node_modules', '.package-lock.json');
  if (modified(installed) >= modified(join(web, 'package-lock.json'))) return;
  run('npm', ['ci', '--no-audit', '--no-fund', '--prefer-offline'], { cwd: web, shell: process.platform === 'win32' });
}

// The three builds: the threaded one for the isolated page this server
// makes, the one-thread ones for other pages.
function buildEngine() {
  const outputs = ['vorpent.js', 'vorpent.wasm', 'vorpent-jspi.js', 'vorpent-jspi.wasm', 'vorpent-threads.js', 'vorpent-threads.wasm', 'vorpent-threads.worker.js']
    .map((name) => modified(join(web, 'engine', name)));
  const sources = Math.max(...['src', 'web/wasm', 'CMakeLists.txt', 'cmake'].map((path) => newest(join(root, path))));
  if (Math.min(...outputs) > sources) return;
  if (spawnSync('emcmake', ['--help'], { stdio: 'ignore' }).error) {
    fail('Building the engine needs emscripten: on Debian or Ubuntu, "apt install emscripten" ' +
      '(and ninja-build, cmake), then run this again.');
  }
  // Debian's emscripten finds Debian's JavaScript parser (acorn) only on
  // NODE_PATH when the Node running it is not Debian's own.
  const env = { ...process.env };
  if (existsSync('/usr/share/nodejs')) env.NODE_PATH = ['/usr/share/nodejs', env.NODE_PATH].filter(Boolean).join(':');
  const build = join(root, 'build-wasm');
  const ninja = spawnSync('ninja', ['--version'], { stdio: 'ignore' }).error ? [] : ['-G', 'Ninja'];
  run('emcmake', ['cmake', '-S', root, '-B', build, ...ninja, '-DCMAKE_BUILD_TYPE=Release',
    '-DVORPENT_TESTS=OFF', '-DVORPENT_BENCH=OFF'], { env });
  run('cmake', ['--build', build, '--target', 'vorpent', 'vorpent_jspi', 'vorpent_threads', '-j', String(availableParallelism())], { env });
}

installPackages();
buildEngine();
const { startServer } = await import('./serve.mjs');
const wanted = Number(process.env.PORT ?? 8000);
for (let port = wanted; ; port++) {
  try {
    const { url } = await startServer({ port });
    console.log(`\nVorpent is at ${url}  (open it in a browser; Ctrl-C stops)`);
    break;
  } catch (error) {
    if (error.code !== 'EADDRINUSE' || wanted === 0 || port > wanted + 20) fail(`Could not serve the page: ${error.message}`);
  }
}
