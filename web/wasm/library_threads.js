// The threaded build's output: the engine prints from its own thread, whose
// console is not the page's. Running every write on the worker's thread
// (a synchronous proxy, as emscripten does for file calls) sends each line
// through pre.js's print, in order, as one message to the page.
mergeInto(LibraryManager.library, {
  fd_write__proxy: 'sync',
});
