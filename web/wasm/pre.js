// The browser build's surroundings. In a worker every posted message is one
// line of input and every line of output one message; under Node the engine
// reads standard input and writes standard output as the native one does.
var vorpentIsNode = typeof process == 'object' && typeof process.versions == 'object' &&
  typeof process.versions.node == 'string';

if (vorpentIsNode) {
  // Read here, beside this script: Node's fetch does not take a file path.
  Module['wasmBinary'] = require('fs').readFileSync(__filename.replace(/\.js$/, '.wasm'));
  Module['print'] = function (line) { process.stdout.write(line + '\n'); };
} else if (typeof importScripts == 'function') {
  var vorpentEncoder = new TextEncoder();
  self.onmessage = function (event) {
    var line = String(event.data);
    vorpentInput.push(vorpentEncoder.encode(line.endsWith('\n') ? line : line + '\n'));
  };
  Module['print'] = function (line) { postMessage(line); };
  // A module that cannot load must not leave the page waiting: the error
  // reaches the page's onerror.
  Module['onAbort'] = function (what) {
    setTimeout(function () { throw new Error('Vorpent could not start: ' + what); });
  };
  // "quit" ends the worker. The runtime also passes here whenever main
  // returns to the event loop to wait for input, and is kept alive then.
  Module['quit'] = function (status, toThrow) {
    if (!keepRuntimeAlive()) close();
    throw toThrow;
  };
}
