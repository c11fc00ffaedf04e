// A plain script, run before the page's modules: a browser opening the
// page from a file loads no modules and starts no worker, so this is what
// can tell the player how to open it, and what can say so when the modules
// do not load at all. Served, it starts the engine at once, while the
// modules load; what the engine says or how it fails meanwhile waits for
// the page to listen.
(function () {
  function say(text, status) {
    var show = function () {
      var box = document.getElementById('fatal');
      box.textContent = text;
      box.hidden = false;
      document.getElementById('engine-status').textContent = status;
    };
    if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', show);
    else show();
  }

  if (location.protocol === 'file:') {
    say('This page needs to be served, not opened as a file: browsers start no engine ' +
      '(a Web Worker) and load no modules from a file. In the project, run "npm --prefix web start" ' +
      '(or "make web") and open the address it prints; any static server of the web folder does as well.',
      'No engine: open the page from a server');
    return;
  }

  // A file of the page that does not arrive (a module, a script) leaves it
  // without its controller: say why and what to do, rather than load forever.
  var STARTED_WITHIN_MS = 15000;
  function explain(failed) {
    if (window.vorpentStarted) return;
    say((failed ? 'The page could not load all of its files. ' : 'The page did not start. ') +
      (navigator.onLine === false
        ? 'The browser is offline, and this page had not yet been stored for offline use: that happens on a ' +
          'visit online, once the line at the foot of the page says "Ready to work offline". '
        : 'The server may be down or the connection broken. ') +
      'Connect to the network and reload the page; from then on it works offline too.',
      'Engine not loaded');
  }
  window.addEventListener('error', function (event) {
    if (event.target && event.target.tagName === 'SCRIPT') explain(true);
  }, true);
  setTimeout(function () { explain(false); }, STARTED_WITHIN_MS);

  // The engine: its threaded build where the page has shared memory (it is
  // cross-origin isolated), else the one-thread build: without Asyncify's
  // instrumentation, and so faster, where the browser can suspend
  // WebAssembly on a promise. Either of the first two, when it fails before
  // it says anything, gives way to the Asyncify build, which is sent what
  // the page had sent it.
  var threaded = window.crossOriginIsolated === true && typeof SharedArrayBuffer === 'function';
  var suspends = typeof WebAssembly === 'object' && typeof WebAssembly.Suspending === 'function' &&
    typeof WebAssembly.promising === 'function';
  var FALLBACK = 'engine/vorpent.js';
  var first = threaded ? 'engine/vorpent-threads.js' : suspends ? 'engine/vorpent-jspi.js' : FALLBACK;
  var engine = {
    early: [],
    onmessage: null,
    onerror: null,
    threaded: threaded,
    script: first,
    postMessage: function (line) {
      if (sent) sent.push(line);
      worker.postMessage(line);
    },
    terminate: function () { worker.terminate(); },
  };
  var sent = [];  // until the worker first answers
  var worker = null;
  function deliver(event) {
    var handler = event.type === 'error' ? engine.onerror : engine.onmessage;
    if (handler) handler(event);
    else engine.early.push(event);
  }
  function start(script) {
    worker = new Worker(script);
    worker.onmessage = function (event) {
      sent = null;
      deliver(event);
    };
    worker.onerror = function (event) {
      event.preventDefault();
      if (engine.script !== FALLBACK && sent) {
        var replay = sent;
        worker.terminate();
        engine.threaded = false;
        engine.script = FALLBACK;
        sent = [];
        start(FALLBACK);
        replay.forEach(engine.postMessage);
        return;
      }
      deliver(event);
    };
  }
  start(first);
  window.vorpentWorker = engine;
})();
