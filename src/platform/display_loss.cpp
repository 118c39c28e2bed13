// The X library's handler for a lost connection, and the one ending of the program after it.
#include "platform/display_loss.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/exit_keepers.h"
#include "platform/input_wake.h"

namespace {

// How long the input thread waits for the program's own thread to end the program.
constexpr auto own_thread_wait = std::chrono::seconds(1);
constexpr auto look_every = std::chrono::milliseconds(5);

std::atomic<bool> lost{false};
std::atomic<bool> ending{false}; // one thread keeps the files and ends the program
std::atomic<std::thread::id> own_thread;

[[noreturn]] void wait_for_the_end() {
  for (;;) pause();
}

// Keeps the files and ends the program; a second thread here waits for the first to end it.
[[noreturn]] void keep_and_end() {
  if (ending.exchange(true)) wait_for_the_end();
  run_exit_keepers();
  std::fflush(nullptr);
  _exit(0); // not exit(): the library's shutdown would call the server
}

int connection_lost(Display*) {
  lost.store(true);
  note_input(); // a menu asleep until the next key wakes to end the program
  if (std::this_thread::get_id() == own_thread.load()) keep_and_end();
  const auto until = std::chrono::steady_clock::now() + own_thread_wait;
  while (std::chrono::steady_clock::now() < until) {
    if (ending.load()) wait_for_the_end();
    std::this_thread::sleep_for(look_every);
  }
  keep_and_end(); // the program's thread waits in a call to the server, its work at rest
}

}  // namespace

void watch_display_loss() {
  own_thread.store(std::this_thread::get_id());
  XSetIOErrorHandler(connection_lost);
}

bool display_lost() { return lost.load(); }

void end_if_display_lost() {
  if (lost.load() && std::this_thread::get_id() == own_thread.load()) keep_and_end();
}
