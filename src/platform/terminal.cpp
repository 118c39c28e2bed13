// Terminals: is one there, SIGINT caught into a flag, and ending as it would have.
#include "platform/terminal.h"

#include <signal.h>
#include <unistd.h>

namespace {

std::atomic<bool> interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");
struct sigaction before {};

void note_interrupt(int) { interrupted.store(true); }

} // namespace

bool is_terminal(std::FILE* stream) { return stream && isatty(fileno(stream)) == 1; }

interrupt_catcher::interrupt_catcher() {
  interrupted.store(false);
  sigaction(SIGINT, nullptr, &before);
  if (before.sa_handler == SIG_IGN) return; // started to ignore it (in the background): so be it
  struct sigaction catching {};
  catching.sa_handler = note_interrupt;
  sigemptyset(&catching.sa_mask);
  catching.sa_flags = SA_RESTART;
  sigaction(SIGINT, &catching, &before);
}

interrupt_catcher::~interrupt_catcher() { sigaction(SIGINT, &before, nullptr); }

const std::atomic<bool>& interrupt_catcher::flag() const { return interrupted; }

void end_as_interrupted() {
  signal(SIGINT, SIG_DFL);
  raise(SIGINT);
  _exit(128 + SIGINT); // SIGINT blocked or ignored by whoever started us: the same status
}
