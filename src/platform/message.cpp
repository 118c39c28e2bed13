// The library prints to stdout when it has no system driver; errors belong on stderr.
#include "platform/message.h"

#include <allegro.h>

#include <cstdio>

void show_message(const char* text) {
  if (system_driver && system_driver->message) {
    allegro_message("%s", text);
    return;
  }
  std::fputs(text, stderr);
  std::fflush(stderr);
}
