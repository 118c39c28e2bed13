// text_mode is the library's only handle on the shared text background; it is marked deprecated.
#include "platform/text_background.h"

#include <allegro.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

void set_text_background(int colour) { text_mode(colour); }

int text_background() {
  int colour = text_mode(0);
  text_mode(colour);
  return colour;
}

#pragma GCC diagnostic pop
