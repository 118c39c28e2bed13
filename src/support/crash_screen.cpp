// The crash screen: the picture slides down under a black bar with a blinking red frame.
#include <allegro.h>

#include "platform/display.h"
#include "platform/input_frame.h"
#include "platform/text_background.h"
#include "support/crash_handler.h"
#include "support/test_seams.h"

namespace {

constexpr int bar_height = 50;       // rows the picture slides down by
constexpr int frame_thickness = 3;
constexpr int frame_bottom = 47;     // the frame encloses rows 0-47
constexpr int title_y = 12;
constexpr int message_y = 28;
constexpr int tick_ms = 10;
constexpr int blink_ticks = 200;     // one red and one black phase of 100 ticks each

void pause_for(int ms) {
  if (const crash_pause_fn pause = support_seams().crash_pause) pause(ms);
  else rest(ms);
}

void draw_frame(BITMAP* b, int colour) {
  int w = b->w;
  rectfill(b, 0, 0, w - 1, frame_thickness - 1, colour);
  rectfill(b, 0, frame_bottom - frame_thickness + 1, w - 1, frame_bottom, colour);
  rectfill(b, 0, frame_thickness, frame_thickness - 1, frame_bottom - frame_thickness, colour);
  rectfill(b, w - frame_thickness, frame_thickness, w - 1, frame_bottom - frame_thickness, colour);
}

} // namespace

void crash_screen(const char* message) {
  BITMAP* b = screen;
  int w = b->w, h = b->h;
  int red = makecol(255, 0, 0);
  int black = makecol(0, 0, 0);
  solid_mode();
  show_mouse(nullptr);

  blit(b, b, 0, 0, 0, bar_height, w, h - bar_height);
  rectfill(b, 0, 0, w - 1, bar_height - 1, black);
  int background = text_background();
  textout_centre_ex(b, font, "Software failure!", w / 2, title_y, red, background);
  textprintf_centre_ex(b, font, w / 2, message_y, red, background, "Guru meditation: %s", message);
  draw_frame(b, red);
  present_display();

  // A key or button still held from before the crash must not end the screen: everything is let
  // go first, then the next press ends it.
  begin_input_frames();
  int t = 0;
  for (;;) {
    if (next_input_frame().anything_went_down()) return;
    pause_for(tick_ms);
    t = (t + 1) % blink_ticks;
    if (t == blink_ticks / 2) draw_frame(b, black);
    if (t == 0) draw_frame(b, red);
    refresh_display();
  }
}
