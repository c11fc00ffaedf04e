// The line reader's input in the threaded browser build. The engine's main
// runs on a thread of its own (PROXY_TO_PTHREAD), so the worker's own thread
// stays free to take the page's messages: pre.js hands each line's bytes to
// vorpent_input_push there, and the engine blocks on them here as it would
// on a pipe. No Asyncify: a search's poll only reads a counter.
#include <pthread.h>

#include <atomic>
#include <cstring>

#include "frontend/frontend.h"

namespace vorpent {

namespace {

// Bytes posted and not yet read. A sender that finds it full waits: the
// page sends a line at a time, far less than this.
constexpr int32_t QUEUE_BYTES = 1 << 16;
char queue[QUEUE_BYTES];
int32_t head, tail;  // read at head, written at tail, both modulo QUEUE_BYTES
std::atomic<int32_t> queued{0};
pthread_mutex_t queue_mutex = PTHREAD_MUTEX_INITIALIZER;
pthread_cond_t queue_changed = PTHREAD_COND_INITIALIZER;

}  // namespace

int32_t read_input(int, char* buffer, int32_t size) {
    pthread_mutex_lock(&queue_mutex);
    while (queued.load(std::memory_order_relaxed) == 0) pthread_cond_wait(&queue_changed, &queue_mutex);
    int32_t n = 0;
    while (n < size && queued.load(std::memory_order_relaxed) > 0) {
        buffer[n++] = queue[head];
        head = (head + 1) % QUEUE_BYTES;
        queued.fetch_sub(1, std::memory_order_relaxed);
    }
    pthread_cond_broadcast(&queue_changed);
    pthread_mutex_unlock(&queue_mutex);
    return n;
}

bool input_arrived(int) { return queued.load(std::memory_order_relaxed) > 0; }

}  // namespace vorpent

// Called by pre.js on the worker's thread with the bytes of one posted line.
extern "C" void vorpent_input_push(const char* bytes, int32_t n) {
    using namespace vorpent;
    pthread_mutex_lock(&queue_mutex);
    for (int32_t i = 0; i < n; i++) {
        while (queued.load(std::memory_order_relaxed) == QUEUE_BYTES) pthread_cond_wait(&queue_changed, &queue_mutex);
        queue[tail] = bytes[i];
        tail = (tail + 1) % QUEUE_BYTES;
        queued.fetch_add(1, std::memory_order_relaxed);
    }
    pthread_cond_broadcast(&queue_changed);
    pthread_mutex_unlock(&queue_mutex);
}
