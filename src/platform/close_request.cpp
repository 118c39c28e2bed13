// The close-button callback: a flag set on the library's thread, read by the menus and play,
// beside the end signals' own.
#include "platform/close_request.h"

#include <allegro.h>

#include <atomic>

#include "platform/end_signals.h"
#include "platform/input_wake.h"

namespace {
std::atomic<bool> requested{false};
}  // namespace

bool watch_close_button() { return set_close_button_callback(note_close_request) == 0; }

bool close_requested() { return requested.load() || must_end(); }

bool must_end() { return end_signal() != 0; }

void forget_close_request() { requested.store(false); }

void note_close_request() {
  requested.store(true);
  note_input(); // a menu asleep until the next key must see it now
}
