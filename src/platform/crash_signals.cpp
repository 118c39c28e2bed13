// The handlers run on the faulting thread and do only the display release, the message, the shutdown and the re-raise.
#include "platform/crash_signals.h"

#include <allegro.h>

#include <csignal>
#include <cstdio>

#include "platform/display.h"
#include "platform/message.h"

namespace {

void library_exit() { allegro_exit(); }

// A graphics mode keeps the game's screen up and, full-screen, the keyboard and the pointer: the
// player could not reach the message box. Back to text mode first, as the library's message
// function asks.
void release_display() {
  close_display();
  if (screen) set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
}

library_shutdown_fn shutdown_library = library_exit;

// Ends the process as the signal would have without us.
void die_by_default(int signal_number) {
  std::signal(signal_number, SIG_DFL);
  std::raise(signal_number);
}

// Stands in for an unhandled-exception filter: give the display back, then the default action.
void crash_filter(int signal_number) {
  close_display();
  shutdown_library();
  die_by_default(signal_number);
}

} // namespace

void crash_signal(int signal_number) {
  char text[64];
  std::snprintf(text, sizeof text, "blah blah blah\n");
  release_display();
  show_titled_message("Error", text);
  shutdown_library();
  die_by_default(signal_number);
}

void install_crash_signals() {
  std::signal(SIGFPE, crash_signal);
  std::signal(SIGSEGV, crash_signal);
  std::signal(SIGABRT, crash_filter);
  std::signal(SIGBUS, crash_filter);
  std::signal(SIGILL, crash_filter);
}

void set_library_shutdown(library_shutdown_fn fn) { shutdown_library = fn ? fn : library_exit; }
