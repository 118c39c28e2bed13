// An eventfd the library's threads write to and a resting menu polls: write(2) is safe wherever
// the library happens to call us from.
#include "platform/input_wake.h"

#include <allegro.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>

#include "platform/clock.h"

namespace {

int wake_fd() {
  static const int fd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  return fd;
}

void mouse_report(int) { note_input(); }

// Lock-free, so that a signal handler may store it; the clock is clock_gettime, safe there too.
std::atomic<std::int64_t> last_input{0};

} // namespace

void install_input_wake() {
  wake_fd(); // opened here, not first on the library's thread
  mouse_callback = mouse_report;
}

std::int64_t last_input_time() { return last_input.load(std::memory_order_relaxed); }

void note_input() {
  last_input.store(clock_counter(), std::memory_order_relaxed);
  const int fd = wake_fd();
  if (fd < 0) return;
  const std::uint64_t one = 1;
  ssize_t written = write(fd, &one, sizeof one);
  (void)written; // a full counter still wakes the reader
}

bool wait_for_input(int ms) {
  const int fd = wake_fd();
  if (fd < 0) { // no descriptor: rest as menus always did
    rest(ms > 0 ? unsigned(ms) : 0u);
    return false;
  }
  pollfd p{fd, POLLIN, 0};
  if (poll(&p, 1, ms) <= 0) return false;
  std::uint64_t count = 0;
  return read(fd, &count, sizeof count) == ssize_t(sizeof count);
}
