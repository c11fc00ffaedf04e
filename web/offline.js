// The service worker keeps the page, its modules, the worker and the .wasm;
// once it runs, it is told every file this visit loaded.
const $ = (id) => document.getElementById(id);

export async function enableOffline(engine) {
  if (!('serviceWorker' in navigator) || !engine) {
    $('offline-status').textContent = 'This browser cannot keep the page for offline use.';
    return;
  }
  try {
    await navigator.serviceWorker.register('sw.js');
    const registration = await navigator.serviceWorker.ready;
    const files = [location.href, ...performance.getEntriesByType('resource').map((entry) => entry.name)];
    const channel = new MessageChannel();
    const stored = new Promise((resolve) => { channel.port1.onmessage = resolve; });
    registration.active.postMessage({ cache: files }, [channel.port2]);
    await stored;
    document.body.dataset.offline = 'ready';
    $('offline-status').textContent = 'Ready to work offline.';
  } catch (error) {
    $('offline-status').textContent = `Offline use is not available here (${error.message}).`;
  }
}
