// The watching loop: clock, keys, the player's frames with the view and sounds following,
// draw (the game, then the replay's line and bar), present, pace.
#include "screens/watch_loop.h"

#include <allegro.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/recording_file.h"
#include "game/replay_player.h"
#include "game/wormgame.h"
#include "gui/input.h"
#include "platform/close_request.h"
#include "platform/display.h"
#include "platform/focus.h"
#include "platform/keys.h"
#include "playfields/playfield.h"
#include "screens/frame_clock.h"
#include "screens/game_display.h"
#include "screens/look_settings.h"
#include "settings/game_settings.h"
#include "support/drawing_state.h"
#include "view/game_sounds.h"
#include "view/game_view.h"

namespace {

constexpr double loudest_speed = 2; // faster than this, the game's sounds would only chatter
constexpr const char* show_line = "Press any key";
constexpr int line_y = 2;
constexpr int bar_width = 200;
constexpr int bar_height = 4;
constexpr int bar_gap = 3; // between the line and the bar, and the bar and the speed
constexpr int show_line_from_bottom = 40; // above the score lines

// What follows every replayed frame: the view, and the sounds unless the game runs too fast.
struct watching {
  const replay_player* player;
  view_state* view;
  const look* l;
};

void follow_watched(const wormgame& g, void* context) {
  const watching& w = *static_cast<const watching*>(context);
  follow_game(*w.view, *w.l, g, g.frame_time);
  if (w.player->speed() <= loudest_speed) play_step_sounds(g, w.view->camera);
}

// A key that went down since the last look.
class key_edge {
 public:
  explicit key_edge(int code) : code_(code), down_(key_down(code)) {}
  bool pressed() {
    const bool was = down_;
    down_ = key_down(code_);
    return down_ && !was;
  }

 private:
  int code_;
  bool down_;
};

bool any_key_down() {
  for (int c = 1; c < KEY41_MAX; ++c)
    if (key_down(c)) return true;
  return false;
}

int mouse_buttons() {
  int x, y, buttons;
  current_gui_input().read_mouse(&x, &y, &buttons);
  return buttons;
}

bool joystick_button_down() {
  if (num_joysticks <= 0) return false;
  poll_joystick();
  const JOYSTICK_INFO& stick = joy[0];
  for (int b = 0; b < stick.num_buttons && b < MAX_JOYSTICK_BUTTONS; ++b)
    if (stick.button[b].b) return true;
  return false;
}

// Anything a player presses to leave a show: a key, a mouse button or a joystick button. Those
// already down when the show starts count once let go.
class any_press {
 public:
  any_press() : held_(down()) {}
  bool pressed() {
    const bool now = down();
    const bool fresh = now && !held_;
    held_ = now;
    return fresh;
  }
  // Rests until everything is let go, so that the press reaches nothing else.
  static void wait_for_release() {
    while (down()) rest(1);
  }

 private:
  static bool down() { return any_key_down() || mouse_buttons() != 0 || joystick_button_down(); }
  bool held_;
};

void draw_overlay(BITMAP* target, const replay_player& player, const watch_view& view) {
  const int w = target->w;
  if (view.show) {
    textout_centre_ex(target, hud_font, show_line, w / 2, target->h - show_line_from_bottom,
                      record_line_colour, -1);
  }
  if (!view.line) return;
  textout_centre_ex(target, hud_font, view.line, w / 2, line_y, score_line_colour, -1);
  const int top = line_y + text_height(hud_font) + bar_gap;
  const int left = (w - bar_width) / 2;
  rect(target, left - 1, top - 1, left + bar_width, top + bar_height, score_line_colour);
  const int fill = progress_fill(bar_width, player.progress());
  if (fill > 0) rectfill(target, left, top, left + fill - 1, top + bar_height - 1, record_line_colour);
  const char* speed = player.paused() ? "Paused" : speed_text(player.speed());
  if (*speed)
    textout_centre_ex(target, hud_font, speed, w / 2, top + bar_height + bar_gap,
                      score_line_colour, -1);
}

struct overlay_context {
  const replay_player* player;
  const watch_view* view;
};

void overlay(BITMAP* target, const void* context) {
  const auto* c = static_cast<const overlay_context*>(context);
  draw_overlay(target, *c->player, *c->view);
}

}  // namespace

bool open_for_watching(const char* path, replay_player& player, std::string& reason) {
  opened_recording opened = open_recording_file(path);
  if (!opened.ok) {
    reason = opened.reason;
    return false;
  }
  playfield& surface = *opened.surface;
  if (!surface.prepared) surface.prepare();
  if (!player.load(std::move(opened.recording), surface)) {
    reason = "no such game type";
    return false;
  }
  return true;
}

int progress_fill(int width, double progress) {
  if (!(progress > 0)) return 0; // NaN too
  return static_cast<int>(std::lround(std::min(progress, 1.0) * width));
}

const char* speed_text(double speed) {
  static const char* const names[] = {"1/4x", "1/2x", "", "2x", "4x", "8x", "16x"};
  const int step = static_cast<int>(std::lround(std::log2(speed)));
  return names[std::clamp(step, -2, 4) + 2];
}

watch_end watch_replay(replay_player& player, view_state& seen, const watch_view& view) {
  watch_end how = watch_end::ended;
  if (!player.loaded()) return how;
  const wormgame& g = player.game();
  const look l = look_from_settings(settings_or_defaults());
  const score_lines lines = score_lines_for(g, false);
  // A paused game goes on from where its camera stood: watching moves only the sky on.
  const camera_rig kept_camera = seen.camera;
  seen.camera.snaps = true; // the replayed game starts afresh
  watching follow{&player, &seen, &l};
  follow_game(seen, l, g, 0); // the camera in place before the first frame falls due
  timer_start();
  keep_key_taps(true);
  show_pointer(false);
  forget_focus_loss();
  // Keys already down when watching starts (the Escape of a menu) count once let go.
  key_edge escape(KEY_ESC), space(KEY_SPACE), slower(KEY_LEFT), faster(KEY_RIGHT);
  any_press press;
  const overlay_context context{&player, &view};
  bool shown = true; // the newest step is on the screen
  for (;;) {
    const int micros = timer_tick_micros();
    take_key_taps();
    if (close_requested()) { // the screens are being left: the one that follows closes at once
      how = watch_end::escaped;
      break;
    }
    if (view.show) {
      if (press.pressed()) {
        how = watch_end::interrupted;
        break;
      }
    } else {
      if (escape.pressed()) {
        how = watch_end::escaped;
        break;
      }
      if (space.pressed()) player.set_paused(!player.paused());
      if (take_focus_loss()) player.set_paused(true);
      if (slower.pressed()) player.set_speed(player.speed() / 2);
      if (faster.pressed()) player.set_speed(player.speed() * 2);
    }
    player.advance(seconds_from_micros(micros), follow_watched, &follow);
    // At most one step per refresh of the display is drawn; the last one always is.
    shown = display_shows_step() || player.done();
    if (shown) show_game_frame(g, l, seen, lines, overlay, &context);
    if (player.done()) break;
    pace_frame(settings_or_defaults().maxfps);
  }
  if (!shown) show_game_frame(g, l, seen, lines, overlay, &context); // what follows starts from how it stopped
  keep_key_taps(false);
  if (how == watch_end::interrupted) any_press::wait_for_release();
  show_pointer(true);
  if (!view.show) dim_display(); // a show gives the screen back as it found it
  current_gui_input().clear_keys();
  seen.camera = kept_camera;
  return how;
}
