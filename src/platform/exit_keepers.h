// What must reach the disk when the program has to end where it stands, with no way back
// through its screens (its display lost: platform/display_loss.h). Each part of the program that
// holds what is not saved yet (the settings, a game in play or paused, a name being typed) keeps
// an exit_keeper for as long as it holds it.
#pragma once

#include <functional>

class exit_keeper {
 public:
  explicit exit_keeper(std::function<void()> keep); // from now on, innermost last
  ~exit_keeper();
  exit_keeper(const exit_keeper&) = delete;
  exit_keeper& operator=(const exit_keeper&) = delete;

 private:
  std::function<void()> keep_;
  exit_keeper* outer_;
  friend void run_exit_keepers();
};

// Runs every keeper there is, the innermost first (a name typed is entered before the settings
// that remember it are saved), each once: later calls run none of them again.
void run_exit_keepers();
