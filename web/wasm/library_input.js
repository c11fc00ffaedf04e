// The JavaScript side of the browser build's input (input_web.cpp): the
// bytes wait here until the line reader takes them. A read that finds none
// sleeps until some arrive; a poll during a search lets the event loop run
// every few milliseconds, so that a "stop" posted meanwhile is delivered.
// Both suspend the engine's stack: through Asyncify, which instruments only
// the functions that can reach these two imports, or, in vorpent-jspi.js,
// by returning a promise (pre_jspi.js).
mergeInto(LibraryManager.library, {
  $vorpentInput__postset: 'vorpentInput.start();',
  $vorpentInput: {
    // Long enough that the unwinding and rewinding of the search's stack
    // costs next to nothing, short enough to answer "stop" at once.
    YIELD_INTERVAL_MS: 5,
    chunks: [],
    offset: 0,  // bytes of chunks[0] already taken
    total: 0,   // bytes not yet taken
    ended: false,
    onArrival: null,
    lastYield: 0,
    yieldPort: null,
    afterYield: null,

    isNode: function () {
      return typeof process == 'object' && typeof process.versions == 'object' && typeof process.versions.node == 'string';
    },

    // Under Node standard input feeds the queue; in a worker, pre.js
    // pushes each posted line. Without Asyncify that holds only where
    // promises suspend the engine: elsewhere (Node) reads block instead.
    start: function () {
#if !ASYNCIFY
      if (!vorpentSuspends) return;
#endif
      if (vorpentInput.isNode()) {
        process.stdin.on('data', function (bytes) { vorpentInput.push(bytes); });
        process.stdin.on('end', function () { vorpentInput.end(); });
      } else {
        vorpentInput.yieldPort = new MessageChannel();
        vorpentInput.yieldPort.port1.onmessage = function () {
          var resume = vorpentInput.afterYield;
          vorpentInput.afterYield = null;
          resume();
        };
      }
    },

    push: function (bytes) {
      if (bytes.length > 0) {
        vorpentInput.chunks.push(bytes);
        vorpentInput.total += bytes.length;
      }
      vorpentInput.wake();
    },
    end: function () {
      vorpentInput.ended = true;
      vorpentInput.wake();
    },
    wake: function () {
      var resume = vorpentInput.onArrival;
      vorpentInput.onArrival = null;
      if (resume) resume();
    },

    take: function (buffer, size) {
      var n = 0;
      while (n < size && vorpentInput.chunks.length > 0) {
        var chunk = vorpentInput.chunks[0];
        var count = Math.min(size - n, chunk.length - vorpentInput.offset);
        HEAPU8.set(chunk.subarray(vorpentInput.offset, vorpentInput.offset + count), buffer + n);
        n += count;
        vorpentInput.offset += count;
        if (vorpentInput.offset === chunk.length) {
          vorpentInput.chunks.shift();
          vorpentInput.offset = 0;
        }
      }
      vorpentInput.total -= n;
      return n;
    },

    // A macrotask, not a timer: nested timers are held back to 4 ms each.
    yieldToEventLoop: function (resume) {
      if (vorpentInput.isNode()) {
        setImmediate(resume);
      } else {
        vorpentInput.afterYield = resume;
        vorpentInput.yieldPort.port2.postMessage(0);
      }
    },

    // Whether a read finds bytes, or the end of the input, at once.
    readable: function () {
      return vorpentInput.total > 0 || vorpentInput.ended;
    },
    yieldDue: function () {
      return performance.now() - vorpentInput.lastYield >= vorpentInput.YIELD_INTERVAL_MS;
    },
    // The two ways of suspending, each given the function that resumes the
    // engine with its answer: Asyncify's wake-up, or a promise's resolve.
    takeOnArrival: function (buffer, size) {
      return function (answer) {
        vorpentInput.onArrival = function () { answer(vorpentInput.take(buffer, size)); };
      };
    },
    answerAfterYield: function (answer) {
      vorpentInput.yieldToEventLoop(function () {
        vorpentInput.lastYield = performance.now();
        answer(vorpentInput.readable() ? 1 : 0);
      });
    },

    // Without Asyncify and promise integration (the build that measures
    // what Asyncify costs, under Node), standard input is read by blocking;
    // nothing can arrive during a search.
    waitBlocking: function () {
      var bytes = new Uint8Array(4096);
      var n = 0;
      try {
        n = require('fs').readSync(0, bytes, 0, bytes.length, null);
      } catch (e) {
        if (e.code === 'EAGAIN') return;
        if (e.code !== 'EOF') throw e;
      }
      if (n > 0) vorpentInput.push(bytes.subarray(0, n));
      else vorpentInput.end();
    },
  },

  vorpent_input_read__deps: ['$vorpentInput'],
  vorpent_input_read: function (buffer, size) {
#if ASYNCIFY
    // Resuming, the answer is the one the wake-up gave: the call must reach
    // handleSleep again whatever has arrived since.
    if (Asyncify.state === Asyncify.State.Normal && vorpentInput.readable()) return vorpentInput.take(buffer, size);
    return Asyncify.handleSleep(vorpentInput.takeOnArrival(buffer, size));
#else
    if (vorpentSuspends && !vorpentInput.readable()) return new Promise(vorpentInput.takeOnArrival(buffer, size));
    while (!vorpentInput.readable()) vorpentInput.waitBlocking();
    return vorpentInput.take(buffer, size);
#endif
  },

  vorpent_input_pending__deps: ['$vorpentInput'],
  vorpent_input_pending: function () {
#if ASYNCIFY
    if (Asyncify.state === Asyncify.State.Normal) {
      if (vorpentInput.readable()) return 1;
      if (!vorpentInput.yieldDue()) return 0;
    }
    return Asyncify.handleSleep(vorpentInput.answerAfterYield);
#else
    if (vorpentInput.readable()) return 1;
    if (!vorpentSuspends || !vorpentInput.yieldDue()) return 0;
    return new Promise(vorpentInput.answerAfterYield);
#endif
  },
});
