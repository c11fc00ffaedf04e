// The line reader's input on a POSIX system: read and select on the
// descriptor. The browser build has its own.
#include <sys/select.h>
#include <unistd.h>

#include <cerrno>

#include "frontend/frontend.h"

namespace vorpent {

int32_t read_input(int fd, char* buffer, int32_t size) {
    ssize_t n;
    do n = read(fd, buffer, static_cast<size_t>(size));
    while (n < 0 && errno == EINTR);
    return static_cast<int32_t>(n);
}

bool input_arrived(int fd) {
    fd_set set;
    FD_ZERO(&set);
    FD_SET(fd, &set);
    timeval zero{0, 0};
    return select(fd + 1, &set, nullptr, nullptr, &zero) > 0;
}

}  // namespace vorpent
