// The display-switch callbacks: a flag set on the library's thread, taken by the game loop.
#include "platform/focus.h"

#include <allegro.h>

#include <atomic>

namespace {
std::atomic<bool> focus_lost{false};
}  // namespace

void watch_focus() {
  // The windowed X11 driver only offers running on in the background; its SWITCH_OUT report
  // comes when another window takes the keyboard focus.
  if (set_display_switch_mode(SWITCH_BACKGROUND) != 0) return;
  set_display_switch_callback(SWITCH_OUT, note_focus_loss);
}

bool take_focus_loss() { return focus_lost.exchange(false); }

void forget_focus_loss() { focus_lost.store(false); }

void note_focus_loss() { focus_lost.store(true); }
