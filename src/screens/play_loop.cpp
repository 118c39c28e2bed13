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

// The frame of the sparks' last second played unseen: as at 60 frames a second.
constexpr int unseen_frame_micros = 1000000 / 60;

// Paused or over: the menus show the pointer, over the dimmed frame.
void leave_play() {
  show_pointer(true);
  dim_display();
}

// Plays one frame: a test's recorded game's own, else `micros` long with `steering`. Returns
// the frame's length.
int step_game(wormgame& g, int micros, const steering_input& steering) {
  if (const recorded_frame* f = recorded_steering(g.recording.frame_count())) {
    g.step(f->micros, f->input); // an end-to-end test's recorded game
    if (g.events.died) note_recorded_crash();
    return f->micros;
  }
  g.step(micros, steering);
  return micros;
}

// The keys that stop a game in play besides Escape, unless they steer (a file may bind them).
play_end stopping_key(const input_frame& in) {
  const key_set steering = steering_keys();
  if (in.went_down(KEY_F1) && !steering[KEY_F1]) return play_end::help;
  if (in.went_down(KEY_F11) && !steering[KEY_F11]) return play_end::switch_display;
  return play_end::over;
}

// H hides and shows the ghost, unless the player steers with it.
void toggle_ghost(ghost_race* race, const input_frame& in) {
  if (race && in.went_down(ghost_key) && !steering_keys().test(ghost_key))
    race->hidden = !race->hidden;
}

} // namespace

bool crashed(const wormgame& g) { return g.running && worm_crashed(g.worm); }

void finish_crashed_game(wormgame& g) {
  while (crashed(g)) step_game(g, unseen_frame_micros, steering_input{});
}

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
    micros = step_game(g, micros, steering);       // step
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
    if (crashed(g)) {
      // Over but for the sparks: nothing the player does changes that. Asked to close, the
      // game ends now as it would have, so that its score is kept.
      if (!in->close_requested) continue;
      finish_crashed_game(g);
      break;
    }
    // Escape pauses; so does another window taking the focus (the worm must not run on unseen)
    // and a close request, on which the main menu asks whether to abandon the game; F1 and F11
    // pause for the help or the display's switch, whose wait must not become a frame of play.
    // Answered before the next frame steps, so that the game pauses as the frame shown has it.
    const bool escape = in->key_down(KEY_ESC);
    if (!escape) escape_held = false;
    play_end stop = stopping_key(*in);
    if ((escape && !escape_held) || in->focus_lost || in->close_requested)
      stop = play_end::paused;
    if (stop != play_end::over) {
      if (!shown) show_game_frame(g, l, view, lines); // the menus dim the game as it stopped
      leave_play();
      return stop; // running stays true
    }
  }
  leave_play();
  // Keys held through the crash (steering, an Escape of "oh no") and the repeats they sent are
  // not for the screens that follow, which see nothing of them until they are let go.
  swallow_held_keys(all_keys(), true);
  return play_end::over;
}
