// The terminal of a command-line run, before the game opens: whether output goes to one, and
// Ctrl-C during a long piece of work (checking or exporting recordings). While an
// interrupt_catcher lives, SIGINT sets a flag that the work looks at, instead of ending the
// program mid-line; the work then stops cleanly (and a check ends the program as SIGINT would
// have).
#pragma once

#include <atomic>
#include <cstdio>

// Whether `stream` is a terminal (where a line of progress may be rewritten in place).
bool is_terminal(std::FILE* stream);

class interrupt_catcher {
 public:
  // Catches SIGINT from now on, with the flag down; with `termination`, also SIGTERM and SIGHUP
  // (the system or the terminal asking the program to end), which set the same flag.
  explicit interrupt_catcher(bool termination = false);
  ~interrupt_catcher(); // those signals as they were before
  interrupt_catcher(const interrupt_catcher&) = delete;
  interrupt_catcher& operator=(const interrupt_catcher&) = delete;

  const std::atomic<bool>& flag() const;
  bool caught() const { return flag().load(); }
};

// Ends the program as an uncaught SIGINT does, so that a shell sees it (status 130) and stops a
// script or a loop that ran it. Flush what must be kept first.
[[noreturn]] void end_as_interrupted();
