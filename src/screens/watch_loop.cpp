// The watching loop: the opening pass with its bar, then clock, keys, the replay's frames with
// the view following, draw (the game, then the replay's line, bar, time and speed), present, pace.
#include "screens/watch_loop.h"

#include <allegro.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "game/recording_file.h"
#include "game/replay.h"
#include "game/replay_player.h"
#include "game/wormgame.h"
#include "platform/display.h"
#include "platform/input_frame.h"
#include "playfields/playfield.h"
#include "screens/frame_clock.h"
#include "screens/game_display.h"
#include "screens/ghost_race.h"
#include "screens/look_settings.h"
#include "screens/watched_replay.h"
#include "settings/game_settings.h"
#include "support/drawing_state.h"
#include "view/game_view.h"

namespace {

watch_sharer sharer = nullptr; // set once at start-up

constexpr const char* show_line = "Press any key";
constexpr const char* end_line = "End of replay";
constexpr int line_y = 2;
constexpr int bar_width = 200;
constexpr int bar_height = 4;
constexpr int bar_gap = 3;  // between the line and the bar, and the bar and the speed
constexpr int time_gap = 8;  // between the bar and the time line
constexpr int time_rise = 3; // the time line's digits stand level with the bar, below the line
constexpr int show_line_from_bottom = 40; // above the score lines

// The bar of an opening that takes a while, where "Preparing..." shows a surface's.
constexpr double opening_quiet_seconds = 1;
constexpr int opening_refresh_ms = 40;
constexpr int opening_box_width = 400;
constexpr int opening_box_height = 12;
constexpr int opening_colour = 1;
constexpr const char* opening_line = "Opening the replay...";
constexpr const char* opening_hint = "Escape stops";

// ---------------------------------------------------------------------------------------------
// The keys: the one place that reads them. Each look tells what went down since the last one;
// what is already down when watching starts (the Escape of a menu) counts once let go.

struct watch_binding {
  int code;
  watch_key key;
};
constexpr watch_binding bindings[] = {
    {KEY_SPACE, watch_key::pause},  {KEY_LEFT, watch_key::slower},
    {KEY_RIGHT, watch_key::faster}, {KEY_UP, watch_key::back},
    {KEY_DOWN, watch_key::forward}, {KEY_HOME, watch_key::home},
    {KEY_END, watch_key::end},      {KEY_STOP, watch_key::step_forward},
    {KEY_COMMA, watch_key::step_back}, {KEY_C, watch_key::camera},
    {ghost_key, watch_key::ghost},
};
constexpr int binding_count = sizeof bindings / sizeof bindings[0];

// What went down since the last look.
struct watch_input {
  bool escape = false;
  bool window_switch = false; // F11
  bool keys[binding_count] = {}; // by place in `bindings`
  bool other = false;            // any other key, a mouse button or a joystick button
  bool share = false;            // V or G: the game saved as a file (set_watch_sharer)
  share_kind shared = share_kind::whole_video;
  bool any() const {
    if (escape || other || window_switch || share) return true;
    for (bool k : keys)
      if (k) return true;
    return false;
  }
};

// Reads what went down in each input frame: keys already down when watching starts (the Escape
// of a menu) count once let go, as begin_input_frames has them.
class watch_keys {
 public:
  watch_input read(const input_frame& frame) {
    watch_input in;
    for (int c = 1; c < KEY41_MAX; ++c)
      if (frame.went_down(c)) note(c, in);
    if (primed_ && ((frame.mouse_buttons & ~buttons_) != 0 || (frame.stick_button && !stick_)))
      in.other = true;
    buttons_ = frame.mouse_buttons;
    stick_ = frame.stick_button;
    primed_ = true;
    return in;
  }

 private:
  static void note(int code, watch_input& in) {
    if (code == KEY_ESC) {
      in.escape = true;
      return;
    }
    if (code == KEY_F11) {
      in.window_switch = true;
      return;
    }
    for (int b = 0; b < binding_count; ++b)
      if (bindings[b].code == code) {
        in.keys[b] = true;
        return;
      }
    if (code == KEY_V || code == KEY_G) {
      in.share = true;
      in.shared = code == KEY_V ? share_kind::whole_video : share_kind::last_gif;
      return;
    }
    in.other = true;
  }

  int buttons_ = 0;
  bool stick_ = false;
  bool primed_ = false; // buttons held as watching starts are not a press
};

// ---------------------------------------------------------------------------------------------
// The opening: played through unseen, with a bar once it takes a while.

// On the frame clock, started as the opening starts.
struct opening {
  watch_keys* keys;
  bool show;
  std::int64_t micros = 0;       // since it started
  std::int64_t shown_micros = -1; // when the bar was last drawn; -1 before the first
  watch_end stopped = watch_end::ended; // how it was stopped, when it was
};

}  // namespace

void set_watch_sharer(watch_sharer s) { sharer = s; }

void draw_watch_opening(BITMAP* target, double done, bool hint, const char* line) {
  const int x = (target->w - opening_box_width) / 2;
  const int y = target->h / 2 + 1;
  textout_centre_ex(target, hud_font, line ? line : opening_line, target->w / 2 - 1, y - 12,
                    opening_colour, 0);
  rect(target, x, y, x + opening_box_width - 1, y + opening_box_height - 1, opening_colour);
  rectfill(target, x + 2, y + 2, x + opening_box_width - 3, y + opening_box_height - 3, 0);
  const int fill = progress_fill(opening_box_width - 4, done);
  if (fill > 0) rectfill(target, x + 2, y + 2, x + 1 + fill, y + opening_box_height - 3, opening_colour);
  if (hint)
    textout_centre_ex(target, hud_font, opening_hint, target->w / 2 - 1, y + opening_box_height + 4,
                      opening_colour, 0);
}

namespace {

bool keep_opening(double done, void* context) {
  auto& o = *static_cast<opening*>(context);
  const input_frame& frame = next_input_frame();
  if (frame.close_requested) {
    o.stopped = watch_end::escaped;
    return false;
  }
  const watch_input in = o.keys->read(frame);
  if (o.show ? in.any() : in.escape) {
    o.stopped = o.show ? watch_end::interrupted : watch_end::escaped;
    return false;
  }
  o.micros += timer_tick_micros();
  if (o.micros < opening_quiet_seconds * 1e6) return true;
  if (o.shown_micros >= 0 && o.micros - o.shown_micros < opening_refresh_ms * 1000) return true;
  BITMAP* shown = display_bitmap();
  if (!shown) return true;
  draw_watch_opening(shown, done, !o.show);
  o.shown_micros = o.micros;
  if (shown == screen) present_display();
  return true;
}

// ---------------------------------------------------------------------------------------------
// What is drawn over the game.

struct overlay_context {
  const watched_replay* watched;
  const watch_view* view;
};

double time_progress(const replay_player& p) {
  if (p.done()) return 1;
  return p.total_micros() > 0 ? static_cast<double>(p.micros()) / p.total_micros() : p.progress();
}

void draw_overlay(BITMAP* target, const watched_replay& w, const watch_view& view) {
  const replay_player& player = w.player();
  const int width = target->w;
  const int below_bar = line_y + text_height(hud_font) + bar_gap + bar_height + bar_gap;
  if (view.show) {
    textout_centre_ex(target, hud_font, show_line, width / 2, target->h - show_line_from_bottom,
                      record_line_colour, -1);
  }
  if (view.line) {
    textout_centre_ex(target, hud_font, view.line, width / 2, line_y, score_line_colour, -1);
    const int top = line_y + text_height(hud_font) + bar_gap;
    const int left = (width - bar_width) / 2;
    rect(target, left - 1, top - 1, left + bar_width, top + bar_height, score_line_colour);
    const int fill = progress_fill(bar_width, time_progress(player));
    if (fill > 0)
      rectfill(target, left, top, left + fill - 1, top + bar_height - 1, record_line_colour);
    char time[64];
    format_watch_time(player.micros(), player.total_micros(), time, sizeof time);
    textout_ex(target, hud_font, time, left + bar_width + time_gap, top - time_rise,
               score_line_colour, -1);
  }
  if (w.at_end()) {
    textout_centre_ex(target, hud_font, end_line, width / 2, below_bar, record_line_colour, -1);
    return;
  }
  if (!view.line) return;
  const char* speed = player.paused() ? "Paused" : speed_text(player.speed());
  if (*speed)
    textout_centre_ex(target, hud_font, speed, width / 2, below_bar, score_line_colour, -1);
}

void overlay(BITMAP* target, const void* context) {
  const auto* c = static_cast<const overlay_context*>(context);
  draw_overlay(target, *c->watched, *c->view);
}

}  // namespace

void draw_watch_frame(BITMAP* target, const watched_replay& w, const watch_view& view,
                      const score_lines& lines) {
  score_lines with_ghost = lines;
  with_ghost.ghost = w.ghost_shown();
  draw_game(target, w.shown_look(), w.view(), w.game(), with_ghost);
  draw_overlay(target, w, view);
}

bool open_for_watching(const char* path, const mesh_choice& mesh, replay_player& player,
                       std::string& reason) {
  opened_recording opened = open_recording_file(path);
  if (!opened.ok) {
    reason = opened.reason;
    return false;
  }
  playfield& surface = *opened.surface;
  surface.prepare(mesh);
  if (!player.load(std::move(opened.recording), surface, opened.outcome)) {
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

watch_end watch_replay(replay_player& player, const watch_view& view, replay_check* check) {
  watch_end how = watch_end::ended;
  bool watched_frames = false; // a frame of the game was shown
  if (!player.loaded()) return how;
  const look l = look_from_settings(settings_or_defaults());
  watched_replay watched(player, l);
  // A raced game shows its ghost again while the ghost's file is there.
  const auto raced = std::make_unique<ghost>();
  if (open_named_ghost(player.header(), *raced)) watched.race(*raced);
  score_lines lines;
  lines.record = view.record;
  lines.player = view.player ? view.player : "";
  // Keys already down when watching starts count once let go; a switch away before it is no
  // reason to pause.
  begin_input_frames();
  show_pointer(false);
  watch_keys keys;

  opening o{&keys, view.show};
  timer_start();
  const replay_check opened = watched.open(keep_opening, &o);
  if (opened.difference == replay_difference::interrupted) {
    how = o.stopped;
  } else if (!opened.same) {
    how = watch_end::refused;
    if (check) *check = opened;
  } else {
    const overlay_context context{&watched, &view};
    const std::int64_t end_micros = static_cast<std::int64_t>(show_end_seconds * 1e6);
    std::int64_t at_end_micros = 0; // how long "End of replay" has shown
    bool shown = true; // the newest step is on the screen
    timer_start();
    for (;;) {
      const int micros = timer_tick_micros();
      const input_frame& frame = next_input_frame();
      if (frame.close_requested) { // the screens are being left: the one that follows closes at once
        how = watch_end::escaped;
        break;
      }
      const watch_input in = keys.read(frame);
      if (view.show) {
        if (in.any()) {
          how = watch_end::interrupted;
          break;
        }
      } else {
        if (in.escape) {
          how = watch_end::escaped;
          break;
        }
        if (watched.at_end() && in.other) break; // ended
        for (int b = 0; b < binding_count; ++b)
          if (in.keys[b]) watched.press(bindings[b].key);
        if (frame.focus_lost) player.set_paused(true);
        if (in.window_switch) {
          toggle_window_mode();
          show_pointer(false);
          timer_start(); // the switch's wait is no time of the recording
          continue;      // its frame is shown afresh on the new display
        }
        if (in.share && sharer) {
          sharer(watched, lines, in.shared);
          begin_input_frames(); // what was pressed meanwhile counts no more
          timer_start();        // nor is the time it took watched
        }
      }
      watched.advance(seconds_from_micros(micros), true);
      at_end_micros = watched.at_end() ? at_end_micros + micros : 0;
      if (view.show && at_end_micros >= end_micros) break; // ended
      lines.ghost = watched.ghost_shown();
      // At most one step per refresh of the display is drawn.
      shown = display_shows_step();
      if (shown)
        show_game_frame(watched.game(), watched.shown_look(), watched.view(), lines, overlay,
                        &context);
      watched_frames = true;
      pace_frame(settings_or_defaults().maxfps);
    }
    // What follows (the dimmed end, the menus) starts from the picture as it stopped.
    if (!shown)
      show_game_frame(watched.game(), watched.shown_look(), watched.view(), lines, overlay,
                      &context);
  }
  // The press that ended a show reaches nothing else: everything is let go first.
  if (how == watch_end::interrupted) wait_for_let_go(all_keys(), true);
  show_pointer(true);
  if (!view.show && watched_frames) dim_display(); // a show gives the screen back as it found it
  forget_presses();
  return how;
}
