// fatal_error and its choice between the crash screen and a message box.
#include "support/crash_handler.h"

#include <allegro.h>

#include <cstdio>
#include <cstdlib>

#include "platform/crash_signals.h"
#include "platform/display.h"
#include "platform/keys.h"
#include "platform/message.h"

// Both forms of fatal_error show their message first and only then call shut_down_and_exit, since
// the crash screen and the alert box draw on the display that it closes.
crash_screen_routine crash_screen_fn = nullptr;

namespace {
[[noreturn]] void shut_down_and_exit() {
  close_display();
  allegro_exit();
  std::exit(fatal_exit_code);
}
}  // namespace

void install_crash_handler(crash_screen_routine routine) {
  crash_screen_fn = routine ? routine : crash_screen;
  install_crash_signals(crash_message_program().c_str());
}

void fatal_error(const char* message) {
  if (screen && crash_screen_fn) {
    // The failure may come while drawing is clipped to a smaller area, which would cut the crash
    // screen short. Corners are inclusive, hence the - 1.
    set_clip_rect(screen, 0, 0, screen->w - 1, screen->h - 1);
    crash_screen_fn(message);
  } else {
    // A longer message is cut to fit, terminator included.
    char text[512];
    std::snprintf(text, sizeof text, "Software failure!\nGuru Meditation: %s\n", message);
    show_message(text);
  }
  shut_down_and_exit();
}

void fatal_error(const char* line1, const char* line2, const char* button) {
  hand_keyboard_to_library(); // the library's message box reads its own key buffer
  alert(line1, line2, nullptr, button, nullptr, 0, 0);
  shut_down_and_exit();
}
