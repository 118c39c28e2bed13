// Interim main menu: shows the palette's ramps and the two fonts until Escape is pressed.
#include "frame/main_menu.h"

#include <allegro.h>

#include "frame/globals.h"
#include "frame/palette.h"
#include "platform/keys.h"

namespace {

constexpr int ramp_left = 64;
constexpr int ramp_top = 160;
constexpr int ramp_row_height = 40;
constexpr int swatch_width = 8;

void draw_ramp(int row, int first, int n) {
  int y = ramp_top + row * ramp_row_height;
  for (int i = 0; i < n; ++i)
    rectfill(screen_buffer, ramp_left + i * swatch_width, y, ramp_left + (i + 1) * swatch_width - 1,
             y + ramp_row_height - 8, first + i);
}

void draw_page() {
  clear_to_color(screen_buffer, colour_background);
  textout_centre_ex(screen_buffer, hud_font, "Morli v1.0", screen_buffer->w / 2, 40, colour_highlight, -1);
  textout_centre_ex(screen_buffer, hud_font, "M\xf6" "bius strip, Klein bottle", screen_buffer->w / 2, 70,
                    colour_text, -1);
  textout_centre_ex(screen_buffer, gui_font, "Gr\xf6\xdf" "e \xc4pfel \xdc" "ber M\xf6" "bius", screen_buffer->w / 2,
                    100, colour_text, -1);
  draw_ramp(0, grey_ramp_first, grey_ramp_size);
  draw_ramp(1, green_ramp_first, colour_ramp_size);
  draw_ramp(2, pink_ramp_first, colour_ramp_size);
  draw_ramp(3, red_ramp_first, colour_ramp_size);
  textout_centre_ex(screen_buffer, gui_font, "Press Escape to quit", screen_buffer->w / 2, 440, colour_dim_text, -1);
}

} // namespace

void main_menu() {
  draw_page();
  while (!key_down(KEY_ESC)) {
    blit(screen_buffer, screen, 0, 0, 0, 0, screen_buffer->w, screen_buffer->h);
    rest(10);
  }
}
