// The line reader's input on Windows. Standard input is an anonymous pipe
// from a GUI, a console someone types at, or a file, and no one call says
// "bytes are waiting" for all three: PeekNamedPipe fails on a console (and
// under wine even on a pipe from a Linux parent), and a console's handle is
// signalled by key releases and focus events as well. So a file is read
// directly and always counts as waiting, as select says of a file on POSIX;
// a pipe or a console gets a thread that blocks in ReadFile and fills a ring
// buffer, and the search's poll only looks at that buffer. The reader thread
// never touches the engine's state, and the process ends with it blocked.
// The engine's header first: <windows.h> defines macros (IGNORE among them)
// that would rename its identifiers.
#include "frontend/frontend.h"

#include <fcntl.h>
#include <io.h>
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>
#include <new>

namespace vorpent {

namespace {

// The protocol's lines end in "\n" alone, byte for byte as on POSIX: the C
// library's text mode would write "\r\n". Set before main prints anything.
const bool output_in_binary_mode = (_setmode(_fileno(stdout), _O_BINARY), _setmode(_fileno(stderr), _O_BINARY), true);

constexpr uint32_t RING_SIZE = 1 << 16;

struct Reader {
    int fd;
    HANDLE handle;
    bool threaded;      // a pipe or a console, read ahead by the thread
    SRWLOCK lock;
    CONDITION_VARIABLE changed;  // bytes taken, bytes arrived, or the end
    uint32_t head;               // the oldest byte not taken
    uint32_t count;              // bytes in the ring
    bool ended;                  // the thread has seen the end of the input, or an error
    Reader* next;
    char ring[RING_SIZE];
};

Reader* readers;  // one per descriptor read, in practice standard input alone

DWORD WINAPI read_ahead(void* arg) {
    Reader& r = *static_cast<Reader*>(arg);
    char chunk[4096];
    for (;;) {
        AcquireSRWLockExclusive(&r.lock);
        while (r.count == RING_SIZE) SleepConditionVariableSRW(&r.changed, &r.lock, INFINITE, 0);
        const uint32_t room = RING_SIZE - r.count;
        ReleaseSRWLockExclusive(&r.lock);

        DWORD n = 0;
        const BOOL ok = ReadFile(r.handle, chunk, room < sizeof chunk ? room : sizeof chunk, &n, nullptr);

        // A read of nothing is the end, as on POSIX: a console's Ctrl+Z, and
        // under wine a pipe whose writer has closed it (Windows itself fails
        // the read with ERROR_BROKEN_PIPE).
        AcquireSRWLockExclusive(&r.lock);
        if (!ok || n == 0) {
            r.ended = true;
        } else {
            for (DWORD i = 0; i < n; ++i) r.ring[(r.head + r.count + i) % RING_SIZE] = chunk[i];
            r.count += n;
        }
        const bool ended = r.ended;
        WakeAllConditionVariable(&r.changed);
        ReleaseSRWLockExclusive(&r.lock);
        // At the end the thread stays, asleep, and the process ends with it,
        // as it does with the thread blocked in ReadFile after "quit": a
        // thread leaving while the main one exits is one more race, and under
        // wine such an exit was once ended by the server's SIGKILL.
        while (ended) Sleep(INFINITE);
    }
}

Reader* reader_of(int fd) {
    for (Reader* r = readers; r; r = r->next)
        if (r->fd == fd) return r;
    Reader* r = new (std::nothrow) Reader{};
    if (!r) return nullptr;
    r->fd = fd;
    r->handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    InitializeSRWLock(&r->lock);
    InitializeConditionVariable(&r->changed);
    const DWORD type = r->handle == INVALID_HANDLE_VALUE ? FILE_TYPE_UNKNOWN : GetFileType(r->handle);
    r->threaded = type != FILE_TYPE_DISK;
    // No handle (a GUI that gave none), or no thread to be had: the input is over.
    if (r->handle == INVALID_HANDLE_VALUE ||
        (r->threaded && !CreateThread(nullptr, 64 * 1024, read_ahead, r, 0, nullptr)))
        r->ended = true;
    r->next = readers;
    readers = r;
    return r;
}

}  // namespace

int32_t read_input(int fd, char* buffer, int32_t size) {
    Reader* r = reader_of(fd);
    if (!r) return -1;
    if (!r->threaded) {
        DWORD n = 0;
        if (r->ended || !ReadFile(r->handle, buffer, static_cast<DWORD>(size), &n, nullptr)) return -1;
        return static_cast<int32_t>(n);
    }
    AcquireSRWLockExclusive(&r->lock);
    while (r->count == 0 && !r->ended) SleepConditionVariableSRW(&r->changed, &r->lock, INFINITE, 0);
    uint32_t n = r->count < static_cast<uint32_t>(size) ? r->count : static_cast<uint32_t>(size);
    for (uint32_t i = 0; i < n; ++i) buffer[i] = r->ring[(r->head + i) % RING_SIZE];
    r->head = (r->head + n) % RING_SIZE;
    r->count -= n;
    WakeAllConditionVariable(&r->changed);
    ReleaseSRWLockExclusive(&r->lock);
    return static_cast<int32_t>(n);
}

// True at the end of the input too, as select says of a closed pipe: the
// read that follows finds the end and the engine exits.
bool input_arrived(int fd) {
    Reader* r = reader_of(fd);
    if (!r) return true;
    if (!r->threaded) return true;
    AcquireSRWLockShared(&r->lock);
    const bool arrived = r->count > 0 || r->ended;
    ReleaseSRWLockShared(&r->lock);
    return arrived;
}

}  // namespace vorpent
