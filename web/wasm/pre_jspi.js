// The one-thread build without Asyncify (vorpent-jspi.js), in a browser with
// JavaScript promise integration. The two input imports are wrapped as
// suspending: when one returns a promise (no line has arrived, or the
// search's poll gives the worker's event loop its turn), the engine's stack
// waits for it as it stands, and main, called as a promising export, runs on
// a stack of its own. So no function of the engine is instrumented, and the
// search runs at the speed of the module under Node. Where the browser lacks
// it, the page loads vorpent.js, the Asyncify build, instead.
var vorpentSuspends = !vorpentIsNode && typeof WebAssembly.Suspending == 'function' &&
  typeof WebAssembly.promising == 'function';

if (vorpentSuspends) {
  Module['instantiateWasm'] = function (imports, receiveInstance) {
    imports['env']['vorpent_input_read'] = new WebAssembly.Suspending(imports['env']['vorpent_input_read']);
    imports['env']['vorpent_input_pending'] = new WebAssembly.Suspending(imports['env']['vorpent_input_pending']);
    fetch(wasmBinaryFile, { credentials: 'same-origin' })
      .then(function (response) {
        if (!response.ok) throw new Error(wasmBinaryFile + ': ' + response.status);
        return response.arrayBuffer();
      })
      .then(function (bytes) { return WebAssembly.instantiate(bytes, imports); })
      .then(function (result) {
        var exports = Object.assign({}, result.instance.exports);
        var main = WebAssembly.promising(exports['main']);
        // callMain must not exit while main waits for its input: 'unwind'
        // tells it the program goes on; main's end exits as it would have.
        // Anything else that ends it is thrown from a task of its own, so
        // that it reaches the page as the worker's error, as it does from
        // the Asyncify build's event callbacks.
        exports['main'] = function (argc, argv) {
          main(argc, argv).then(function (status) { exit(status); }).catch(function (e) {
            if (!(e instanceof ExitStatus)) setTimeout(function () { handleException(e); });
          });
          throw 'unwind';
        };
        receiveInstance({ exports: exports }, result.module);
      })
      .catch(function (e) { abort(String(e)); });
    return {};
  };
}
