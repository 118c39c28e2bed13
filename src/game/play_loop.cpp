// The frame loop of play and what surrounds the step: the camera and stars, the sounds, the
// display, the end-of-play dimming.
#include <allegro.h>

#include <algorithm>
#include <ctime>

#include "game/game.h"
#include "game/game_sounds.h"
#include "game/recorded_steering.h"
#include "game/test_seams.h"
#include "geometry/stars.h"
#include "gui/input.h"
#include "platform/clock.h"
#include "platform/close_request.h"
#include "platform/display.h"
#include "platform/focus.h"
#include "platform/keys.h"
#include "settings/game_settings.h"
#include "support/drawing_state.h"

namespace {

int frame_rate_cap() { return settings ? settings->maxfps : 0; }

// Paused or over: the menus read keys as they are and show the pointer, over the dimmed frame.
void leave_play() {
  keep_key_taps(false);
  show_pointer(true);
  dim_screen();
}

// Halves the brightness step of a palette index within its ramp.
int dimmed(int c) {
  if (c > 63) return (c & 0xC0) + ((c & 0x3F) >> 1);
  if (c >= 32) return (c & 0xE0) + ((c & 0x1F) >> 1);
  return c;
}

// Where a point shows across the screen, as a sound's pan; the middle when it is out of view.
int screen_pan(const camera_rig& camera, point3 p) {
  constexpr int w = 640, h = 480;
  int sx, sy;
  if (project_point(camera, w, h, p, point3{}, sx, sy, true) < 0) return 128;
  return std::clamp(sx * 255 / (w - 1), 0, 255);
}

} // namespace

void show_frame(const game& g, frame_overlay overlay, const void* context) {
  g.draw(screen_buffer, g.camera);
  if (overlay && screen_buffer) overlay(screen_buffer, context);
  BITMAP* shown = display_bitmap();
  if (shown && screen_buffer) blit(screen_buffer, shown, 0, 0, 0, 0, shown->w, shown->h);
  if (shown == screen) present_display();
}

camera_style camera_style_from_settings() {
  const setting_values& s = settings_or_defaults();
  return camera_style{s.cameramode, s.trackingangle, s.smoothing};
}

void follow_game(game& g, double frame_time) {
  point3 p, d, n;
  g.camera_anchor(p, d, n);
  update_camera(g.camera, camera_style_from_settings(), p, d, n, frame_time);
  const setting_values& s = settings_or_defaults();
  stars_move(s.starspeed, active_star_count(s.stars), frame_time);
}

void play_step_sounds(const game& g) {
  if (g.events.caught)
    play_catch_sound(g.type == game_type_hunt, g.events.catch_value,
                     screen_pan(g.camera, g.events.catch_pos));
  if (g.events.died) play_sound(sound_death);
}

play_end game::run() {
  // An Escape still down from the menu must not pause the game at once.
  bool escape_held = true;
  timer_start(); // also where the first frame's pacing counts from
  keep_key_taps(true); // a tap between two frames still counts
  show_pointer(false);
  forget_focus_loss(); // a switch away while the menu was up is no reason to pause
  running = true;
  for (;;) {
    const int micros = timer_tick_micros();       // clock
    take_key_taps();                               // input: the taps since the last frame began
    const steering_input steering = read_steering();
    if (const recorded_frame* f = recorded_steering(recording.frame_count()))
      step(f->micros, f->input);                   // step (an end-to-end test's recorded game)
    else
      step(micros, steering);                      // step
    play_step_sounds(*this);
    follow_game(*this, frame_time);
    // At most one step per refresh of the display is drawn; the last one always is.
    const bool seen = display_shows_step() || !running;
    if (seen) show_frame(*this);                   // draw, present
    // Escape and the focus are read once the frame is shown.
    const bool escape = key_down(KEY_ESC);
    if (!escape) escape_held = false;
    // Another window taking the focus pauses as Escape does: the worm must not run on unseen.
    // So does a close request: the main menu then asks whether to abandon the game.
    if ((escape && !escape_held) || take_focus_loss() || close_requested()) {
      if (!seen) show_frame(*this); // the menus dim the game as it stopped
      leave_play();
      return play_end::paused; // running stays true
    }
    pace_frame(frame_rate_cap());                  // pace
    if (!running) break;
  }
  leave_play();
  // Steering keys held through the crash have filled the buffer with repeats: not for the menus.
  current_gui_input().clear_keys();
  return play_end::over;
}

void wait_for_steering_release() {
  const setting_values& s = settings_or_defaults();
  while (key_down(s.key_left) || key_down(s.key_right) || key_down(s.key_up) ||
         key_down(s.key_down))
    rest(1);
  current_gui_input().clear_keys();
}

void dim_screen() {
  BITMAP* bmp = display_bitmap();
  if (!bmp) return;
  const int w = bmp->w;
  const int h = bmp->h;
  acquire_bitmap(bmp);
  for (int row = 0; row < h; ++row) {
    int k = 3 * row;
    int y = k % h + k / h;
    if (y >= h) continue; // only when h is not a multiple of 3
    for (int x = 0; x < w; ++x) putpixel(bmp, x, y, dimmed(getpixel(bmp, x, y)));
  }
  release_bitmap(bmp);
  if (bmp == screen) present_display(); // a wait for the steering keys may follow
}

std::uint32_t fresh_game_seed() {
  if (const game_seed_source seed = game_seams().seed) return seed();
  std::uint32_t recorded = 0;
  if (recorded_steering_seed(recorded)) return recorded;
  const std::uint64_t c = static_cast<std::uint64_t>(clock_counter());
  const std::uint64_t t = static_cast<std::uint64_t>(std::time(nullptr));
  std::uint64_t x = c ^ (t << 32) ^ (reinterpret_cast<std::uintptr_t>(&c) >> 4);
  // A finaliser mixes every bit of the sources into the seed.
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdull;
  x ^= x >> 33;
  return static_cast<std::uint32_t>(x ^ (x >> 32));
}

BITMAP* display_bitmap() {
  BITMAP* const display = game_seams().display;
  return display ? display : screen;
}
