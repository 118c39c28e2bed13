// The frame loop of play.
#include "screens/play_loop.h"

#include <allegro.h>

#include "game/wormgame.h"
#include "gui/input.h"
#include "platform/close_request.h"
#include "platform/display.h"
#include "platform/focus.h"
#include "platform/keys.h"
#include "screens/frame_clock.h"
#include "screens/game_display.h"
#include "screens/look_settings.h"
#include "screens/recorded_steering.h"
#include "screens/steering_keys.h"
#include "settings/game_settings.h"
#include "view/game_sounds.h"
#include "view/game_view.h"

namespace {

// Paused or over: the menus read keys as they are and show the pointer, over the dimmed frame.
void leave_play() {
  keep_key_taps(false);
  show_pointer(true);
  dim_display();
}

} // namespace

play_end play_game(wormgame& g, view_state& view, const score_lines& lines) {
  const look l = look_from_settings(settings_or_defaults());
  const int frame_rate = settings ? settings->maxfps : 0; // none without the settings: unpaced
  // An Escape still down from the menu must not pause the game at once.
  bool escape_held = true;
  timer_start(); // also where the first frame's pacing counts from
  keep_key_taps(true); // a tap between two frames still counts
  show_pointer(false);
  forget_focus_loss(); // a switch away while the menu was up is no reason to pause
  g.running = true;
  for (;;) {
    const int micros = timer_tick_micros();       // clock
    take_key_taps();                               // input: the taps since the last frame began
    const steering_input steering = read_steering();
    if (const recorded_frame* f = recorded_steering(g.recording.frame_count()))
      g.step(f->micros, f->input);                 // step (an end-to-end test's recorded game)
    else
      g.step(micros, steering);                    // step
    play_step_sounds(g, view.camera);
    follow_game(view, l, g, g.frame_time);
    // At most one step per refresh of the display is drawn; the last one always is.
    const bool shown = display_shows_step() || !g.running;
    if (shown) show_game_frame(g, l, view, lines); // draw, present
    // Escape and the focus are read once the frame is shown.
    const bool escape = key_down(KEY_ESC);
    if (!escape) escape_held = false;
    // Another window taking the focus pauses as Escape does: the worm must not run on unseen.
    // So does a close request: the main menu then asks whether to abandon the game.
    if ((escape && !escape_held) || take_focus_loss() || close_requested()) {
      if (!shown) show_game_frame(g, l, view, lines); // the menus dim the game as it stopped
      leave_play();
      return play_end::paused; // running stays true
    }
    pace_frame(frame_rate);                        // pace
    if (!g.running) break;
  }
  leave_play();
  // Steering keys held through the crash have filled the buffer with repeats: not for the menus.
  current_gui_input().clear_keys();
  return play_end::over;
}
