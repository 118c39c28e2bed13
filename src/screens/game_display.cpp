// The frame buffer to the display, and the dimmed display.
#include "screens/game_display.h"

#include "game/wormgame.h"
#include "platform/display.h"
#include "playfields/playfield.h"
#include "scores/score_book.h"
#include "screens/test_seams.h"
#include "support/drawing_state.h"
#include "view/dimming.h"
#include "view/game_view.h"

score_lines score_lines_for(const game& g, const score_book& book, bool surface_by_chance) {
  score_lines lines;
  // A game without a surface has no key to look up, so its record keeps the default.
  if (g.surface) lines.record = book.best(g.surface->key, g.type);
  lines.name_surface = surface_by_chance;
  return lines;
}

void show_game_frame(const wormgame& g, const look& l, const view_state& v,
                     const score_lines& lines, frame_overlay draw_over, const void* context) {
  draw_game(screen_buffer, l, v, g, lines);
  // Drawn before the copy below, so the overlay lies over the game and both reach the display
  // together.
  if (draw_over && screen_buffer) draw_over(screen_buffer, context);
  BITMAP* shown = display_bitmap();
  if (shown && screen_buffer) blit(screen_buffer, shown, 0, 0, 0, 0, shown->w, shown->h);
  if (shown == screen) present_display();
}

// Darkens the picture already on the display and leaves screen_buffer alone, so the next
// show_game_frame copies an undimmed frame over it.
void dim_display() {
  BITMAP* bmp = display_bitmap();
  if (!bmp) return;
  dim_picture(bmp);
  if (bmp == screen) present_display(); // a wait for the steering keys may follow
}

void clear_display() {
  BITMAP* bmp = display_bitmap();
  if (!bmp) return;
  clear_to_color(bmp, 0);
  if (bmp == screen) present_display();
}

// The seam is read on every call, so a replacement takes effect at once. Allegro's screen is null
// until a graphics mode is set, hence the callers' null checks.
BITMAP* display_bitmap() {
  BITMAP* const display = screens_seams().display;
  return display ? display : screen;
}
