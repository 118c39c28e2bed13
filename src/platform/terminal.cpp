// Terminals: is one there, SIGINT caught into a flag, and ending as it would have.
#include "platform/terminal.h"

#include <signal.h>
#include <unistd.h>

namespace {

std::atomic<bool> interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");
constexpr int caught_signals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int caught_count = sizeof caught_signals / sizeof caught_signals[0];
struct sigaction before[caught_count] = {};
bool catching[caught_count] = {};

void note_interrupt(int) { interrupted.store(true); }

} // namespace

bool is_terminal(std::FILE* stream) { return stream && isatty(fileno(stream)) == 1; }

interrupt_catcher::interrupt_catcher(bool termination) {
  interrupted.store(false);
  for (int i = 0; i < caught_count; ++i) {
    catching[i] = false;
    if (caught_signals[i] != SIGINT && !termination) continue;
    sigaction(caught_signals[i], nullptr, &before[i]);
    // Started to ignore it (in the background): so be it.
    if (before[i].sa_handler == SIG_IGN) continue;
    struct sigaction caught {};
    caught.sa_handler = note_interrupt;
    sigemptyset(&caught.sa_mask);
    caught.sa_flags = SA_RESTART;
    sigaction(caught_signals[i], &caught, &before[i]);
    catching[i] = true;
  }
}

interrupt_catcher::~interrupt_catcher() {
  for (int i = 0; i < caught_count; ++i)
    if (catching[i]) sigaction(caught_signals[i], &before[i], nullptr);
}

const std::atomic<bool>& interrupt_catcher::flag() const { return interrupted; }

void end_as_interrupted() {
  signal(SIGINT, SIG_DFL);
  raise(SIGINT);
  _exit(128 + SIGINT); // SIGINT blocked or ignored by whoever started us: the same status
}
