// A plain script, run before the page's modules: a browser opening the
// page from a file loads no modules and starts no worker, so this is what
// can tell the player how to open it. Served, it starts the engine at once,
// while the modules load; what the engine says or how it fails meanwhile
// waits for the page to listen.
(function () {
  if (location.protocol === 'file:') {
    document.addEventListener('DOMContentLoaded', function () {
      var box = document.getElementById('fatal');
      box.textContent = 'This page needs to be served, not opened as a file: browsers start no engine ' +
        '(a Web Worker) and load no modules from a file. In the project, run "npm --prefix web start" ' +
        '(or "make web") and open the address it prints; any static server of the web folder does as well.';
      box.hidden = false;
      document.getElementById('engine-status').textContent = 'No engine: open the page from a server';
    });
    return;
  }
  var worker = new Worker('engine/vorpent.js');
  worker.early = [];
  worker.onmessage = function (event) { worker.early.push(event); };
  worker.onerror = function (event) { event.preventDefault(); worker.early.push(event); };
  window.vorpentWorker = worker;
})();
