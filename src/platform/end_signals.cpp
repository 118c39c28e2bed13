// The end signals' handler and its flag: inside the handler only atomics, the wake-up's write
// and, for a second signal, the default action.
#include "platform/end_signals.h"

#include <signal.h>
#include <unistd.h>

#include "platform/input_wake.h"

namespace {

constexpr int end_signals[] = {SIGTERM, SIGINT, SIGHUP};
// Not ours, yet the library takes it too: its default (a core dump) is what the sender wants.
constexpr int default_signals[] = {SIGQUIT};

std::atomic<int> signal_seen{0};
std::atomic<bool> asked{false};
static_assert(std::atomic<int>::is_always_lock_free, "set from a signal handler");
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

constexpr int end_count = sizeof end_signals / sizeof end_signals[0];
constexpr int default_count = sizeof default_signals / sizeof default_signals[0];
bool ignored[end_count + default_count] = {}; // as the program started
bool looked = false;                          // at which were ignored

// Whether signal n (the i-th of the lists) was ignored as the program started.
bool started_ignored(int i, int n) {
  if (!looked) {
    struct sigaction now {};
    sigaction(n, nullptr, &now);
    ignored[i] = now.sa_handler == SIG_IGN;
  }
  return ignored[i];
}

void die_by_default(int n) {
  struct sigaction by_default {};
  by_default.sa_handler = SIG_DFL;
  sigemptyset(&by_default.sa_mask);
  sigaction(n, &by_default, nullptr);
  // Pending while the handler runs (or the signal is blocked), then the default action.
  raise(n);
}

void note_end_signal(int n) {
  int none = 0;
  if (!signal_seen.compare_exchange_strong(none, n)) {
    die_by_default(n); // a second one: the player means it
    return;
  }
  asked.store(true);
  note_input(); // a loop asleep until the next key must see it now
}

}  // namespace

void catch_end_signals() {
  struct sigaction catching {};
  catching.sa_handler = note_end_signal;
  sigemptyset(&catching.sa_mask);
  for (int n : end_signals) sigaddset(&catching.sa_mask, n); // one handler at a time
  catching.sa_flags = SA_RESTART;
  // Ignored from the start: ignored again, for the library puts its handler over that too.
  struct sigaction ignoring {};
  ignoring.sa_handler = SIG_IGN;
  sigemptyset(&ignoring.sa_mask);
  for (int i = 0; i < end_count; ++i)
    sigaction(end_signals[i], started_ignored(i, end_signals[i]) ? &ignoring : &catching, nullptr);
  struct sigaction by_default {};
  by_default.sa_handler = SIG_DFL;
  sigemptyset(&by_default.sa_mask);
  for (int i = 0; i < default_count; ++i)
    sigaction(default_signals[i], started_ignored(end_count + i, default_signals[i]) ? &ignoring
                                                                                     : &by_default,
              nullptr);
  looked = true;
}

int end_signal() { return signal_seen.load(); }

const std::atomic<bool>& end_asked() { return asked; }

void end_by_signal(int n) {
  die_by_default(n);
  _exit(128 + n); // blocked or ignored by whoever started us: the same status
}

void forget_end_signal() {
  signal_seen.store(0);
  asked.store(false);
}
