// The keepers as a stack: each constructed one on top, each destroyed one off it.
#include "platform/exit_keepers.h"

#include <utility>

namespace {
exit_keeper* innermost = nullptr;
}  // namespace

exit_keeper::exit_keeper(std::function<void()> keep) : keep_(std::move(keep)), outer_(innermost) {
  innermost = this;
}

exit_keeper::~exit_keeper() {
  // Keepers end in the order they began; one that ran already is off the stack.
  for (exit_keeper** k = &innermost; *k; k = &(*k)->outer_)
    if (*k == this) {
      *k = outer_;
      break;
    }
}

void run_exit_keepers() {
  while (exit_keeper* k = innermost) {
    innermost = k->outer_; // off first: a keeper that fails part-way is not run again
    if (k->keep_) k->keep_();
  }
}
