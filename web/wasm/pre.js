// The browser build's surroundings. In a worker every posted message is one
// line of input and every line of output one message; under Node the engine
// reads standard input and writes standard output as the native one does.
// The threaded build (its thread workers load this file too, and leave the
// messages alone) takes its input through vorpent_input_push, and until its
// runtime is up keeps the lines here.
var vorpentIsNode = typeof process == 'object' && typeof process.versions == 'object' &&
  typeof process.versions.node == 'string';

if (vorpentIsNode) {
  // Read here, beside this script: Node's fetch does not take a file path.
  Module['wasmBinary'] = require('fs').readFileSync(__filename.replace(/\.js$/, '.wasm'));
  Module['print'] = function (line) { process.stdout.write(line + '\n'); };
} else if (typeof importScripts == 'function' && !Module['ENVIRONMENT_IS_PTHREAD']) {
  var vorpentEncoder = new TextEncoder();
  var vorpentWaiting = [];
  // The threaded build's heap is shared and may have grown on another
  // thread: a view made now sees all of it.
  var vorpentPush = function (bytes) {
    var at = Module['_malloc'](bytes.length);
    new Uint8Array(wasmMemory.buffer, at, bytes.length).set(bytes);
    Module['_vorpent_input_push'](at, bytes.length);
    Module['_free'](at);
  };
  self.onmessage = function (event) {
    var line = String(event.data);
    var bytes = vorpentEncoder.encode(line.endsWith('\n') ? line : line + '\n');
    if (typeof vorpentInput != 'undefined') vorpentInput.push(bytes);
    else if (vorpentWaiting) vorpentWaiting.push(bytes);
    else vorpentPush(bytes);
  };
  Module['onRuntimeInitialized'] = function () {
    var waiting = vorpentWaiting;
    vorpentWaiting = null;
    waiting.forEach(vorpentPush);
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
