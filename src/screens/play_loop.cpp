// The frame loop of play.
#include "screens/play_loop.h"

#include <allegro.h>

#include "game/wormgame.h"
#include "platform/display.h"
#include "platform/input_frame.h"
#include "screens/frame_clock.h"
#include "screens/game_display.h"
#include "screens/ghost_race.h"
#include "screens/look_settings.h"
#include "screens/recorded_steering.h"
#include "screens/steering_keys.h"
#include "settings/game_settings.h"
#include "view/game_sounds.h"
#include "view/game_view.h"

namespace {

// Paused or over: the menus show the pointer, over the dimmed frame.
void leave_play() {
  show_pointer(true);
  dim_display();
}

// H hides and shows the ghost, unless the player steers with it.
void toggle_ghost(ghost_race* race, const input_frame& in) {
  if (race && in.went_down(ghost_key) && !steering_keys().test(ghost_key))
    race->hidden = !race->hidden;
}

} // namespace

play_end play_game(wormgame& g, view_state& view, const score_lines& race_free_lines,
                   ghost_race* race) {
  score_lines lines = race_free_lines;
  const look l = look_from_settings(settings_or_defaults());
  const int frame_rate = settings ? settings->maxfps : 0; // none without the settings: unpaced
  // An Escape still down from the menu must not pause the game at once.
  bool escape_held = true;
  timer_start(); // also where the first frame's pacing counts from
  // Taps, presses and a switch away from before play (the menu was up) are no input of the game.
  begin_input_frames();
  show_pointer(false);
  g.running = true;
  const input_frame* in = &next_input_frame(); // the first frame's input
  for (;;) {
    int micros = timer_tick_micros();             // clock
    const steering_input steering = read_steering(*in);
    toggle_ghost(race, *in);
    if (const recorded_frame* f = recorded_steering(g.recording.frame_count())) {
      micros = f->micros;
      g.step(micros, f->input);                    // step (an end-to-end test's recorded game)
    } else {
      g.step(micros, steering);                    // step
    }
    if (race) race->follow(micros);                // the ghost, to the same play time
    play_step_sounds(g, view.camera);
    follow_game(view, l, g, g.frame_time);
    if (race) lines.ghost = race->sight();
    // At most one step per refresh of the display is drawn; the last one always is.
    const bool shown = display_shows_step() || !g.running;
    if (shown) show_game_frame(g, l, view, lines); // draw, present
    pace_frame(frame_rate);                        // pace
    if (!g.running) break;
    in = &next_input_frame();                      // input, for the next frame (taps count)
    // Escape pauses; so does another window taking the focus (the worm must not run on unseen)
    // and a close request, on which the main menu asks whether to abandon the game. Answered
    // before the next frame steps, so that the game pauses as the frame shown has it.
    const bool escape = in->key_down(KEY_ESC);
    if (!escape) escape_held = false;
    if ((escape && !escape_held) || in->focus_lost || in->close_requested) {
      if (!shown) show_game_frame(g, l, view, lines); // the menus dim the game as it stopped
      leave_play();
      return play_end::paused; // running stays true
    }
  }
  leave_play();
  // Steering keys held through the crash have sent repeats: not for the menus.
  forget_presses();
  return play_end::over;
}
