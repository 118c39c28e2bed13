// The requested mode first; a display that cannot give it may still give an automatic one.
#include "frame/screen_mode.h"

#include <allegro.h>

bool open_screen(bool windowed, set_mode_fn set_mode) {
  int requested = windowed ? GFX_AUTODETECT_WINDOWED : GFX_AUTODETECT_FULLSCREEN;
  if (set_mode(requested, screen_width, screen_height, 0, 0) == 0) return true;
  return set_mode(GFX_AUTODETECT, screen_width, screen_height, 0, 0) == 0;
}
