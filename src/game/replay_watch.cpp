// The watching loop: clock, keys, the player's frames with the camera and sounds following,
// draw, present, pace.
#include "game/replay_watch.h"

#include <allegro.h>

#include "game/game.h"
#include "game/replay_player.h"
#include "game/wormgame.h"
#include "gui/input.h"
#include "platform/display.h"
#include "platform/focus.h"
#include "platform/keys.h"
#include "settings/game_settings.h"

namespace {

constexpr double loudest_speed = 2; // faster than this, the game's sounds would only chatter

void follow_watched(game& g, void* context) {
  follow_game(g, g.frame_time);
  if (static_cast<replay_player*>(context)->speed() <= loudest_speed) play_step_sounds(g);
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

}  // namespace

watch_end watch_replay(replay_player& player) {
  watch_end how = watch_end::ended;
  if (!player.loaded()) return how;
  wormgame& g = player.game();
  follow_game(g, 0); // the camera in place before the first frame falls due
  timer_start();
  keep_key_taps(true);
  show_pointer(false);
  forget_focus_loss();
  // Keys already down when watching starts (the Escape of a menu) count once let go.
  key_edge escape(KEY_ESC), space(KEY_SPACE), slower(KEY_LEFT), faster(KEY_RIGHT);
  for (;;) {
    const int micros = timer_tick_micros();
    take_key_taps();
    if (escape.pressed()) {
      how = watch_end::escaped;
      break;
    }
    if (space.pressed()) player.set_paused(!player.paused());
    if (take_focus_loss()) player.set_paused(true);
    if (slower.pressed()) player.set_speed(player.speed() / 2);
    if (faster.pressed()) player.set_speed(player.speed() * 2);
    player.advance(seconds_from_micros(micros), follow_watched, &player);
    show_frame(g);
    if (player.done()) break;
    pace_frame(settings_or_defaults().maxfps);
  }
  keep_key_taps(false);
  show_pointer(true);
  dim_screen();
  current_gui_input().clear_keys();
  return how;
}
