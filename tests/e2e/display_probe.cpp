// A stand-in for the game on the real display, for the end-to-end tests of the display edge: a
// black picture with one bright pixel, the one the display edge says the pointer is over.
// Usage: display_probe [scale]   (full screen at the desktop's size, the scale as the game's
// `scale` setting); ends on Escape, or after two minutes.
#include <allegro.h>

#include <cstdlib>

#include "frame/palette.h"
#include "platform/display.h"

namespace {
constexpr int rest_ms = 10;
constexpr int longest_passes = 12000;
} // namespace

int main(int argc, char** argv) {
  const int scale = argc > 1 ? std::atoi(argv[1]) : 0;
  if (allegro_init() != 0 || install_mouse() == -1) return 1;
  install_timer();
  install_keyboard();
  set_color_depth(8);
  if (!open_scaled_display(false, scale, set_gfx_mode)) return 1;
  set_window_title("Morli display probe");
  set_game_palette();
  for (int pass = 0; pass < longest_passes && !key[KEY_ESC]; ++pass) {
    int x = 0, y = 0;
    display_mouse_position(&x, &y);
    clear_to_color(screen, colour_background);
    putpixel(screen, x, y, colour_highlight);
    present_display();
    rest(rest_ms);
  }
  close_display();
  return 0;
}
END_OF_MAIN()
