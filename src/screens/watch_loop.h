// Watching a recording through the program's view, drawn with the watcher's look settings.
#pragma once

#include <string>

#include <allegro.h>

#include "playfields/playfield.h"

class replay_player;
class watched_replay;
struct highscore_entry;
struct replay_check;
struct score_lines;

// Opens the recording file at `path` on its surface (prepared with `mesh`) into `player`; the
// reason why not otherwise.
bool open_for_watching(const char* path, const mesh_choice& mesh, replay_player& player,
                       std::string& reason);

// How watching ended.
enum class watch_end {
  ended,       // the recording played to its end, and "End of replay" was left
  escaped,     // the watcher pressed Escape (also while it opened), or the program is asked to close
  interrupted, // a show: a key, a mouse button or a joystick button was pressed
  refused,     // it does not play as it says: frames or an end other than the recording's
};

// What is shown over the game while it is watched.
struct watch_view {
  // The line at the top ("Replay: Alice, 124"), with the progress bar, the time line and the
  // speed under it; none when null.
  const char* line = nullptr;
  // A show for an idle screen: the line "Press any key" instead of the keys below, and any key,
  // mouse button or joystick button ends it (and is let go of before watching returns, so that
  // it does nothing else); "End of replay" stays for show_end_seconds.
  bool show = false;
  // The best of the recorded game's table, shown as in play; none yet when null.
  const highscore_entry* record = nullptr;
  // The recording's player, named in the score line once the game beats that best: the table
  // entry's name, or the one its file holds (null or "" for none). Never "YOU": the watcher is
  // not the one who played it.
  const char* player = nullptr;
};
constexpr double show_end_seconds = 3;

// Shows the loaded recording from its start, at the pace it was played, in a view of its own
// whose pictures depend on the recording and the place in it alone. It is first played through
// once, unseen, to check it and keep states on the way: when that takes longer than a second a
// bar shows how far it got, and Escape (in a show any key) stops it. Then Space pauses and goes
// on, Left and Right halve and double the speed, Up and Down go 10 s back and on, Home to the
// start, End to 3 s before the end, "." and "," one frame on and back (paused), C to the next
// camera mode for this watching alone, F11 between window and full screen; V saves the whole
// game as an MP4 and G the 10 s before the place watched as a GIF (set_watch_sharer). A game
// that raced a ghost shows it beside it while the ghost's file is in replays/; H hides it and
// shows it again. Sounds play as in the game, none above twice the speed.
// Losing the focus pauses; a close request ends watching as Escape does. At the end "End of
// replay" stays over the last frame until a key other than those (or Escape) is pressed. The
// last frame is left dimmed on the display, as after a game (a show leaves it as it is, for its
// caller puts back what was there). When refused, `check` (when given) tells how it differs.
watch_end watch_replay(replay_player& player, const watch_view& view = {},
                       replay_check* check = nullptr);

// What V and G save while watching: the whole game as a video, or the 10 s before the place
// watched as a GIF.
enum class share_kind {
  whole_video, // V
  last_gif,    // G
};

// Who saves it, drawing what `w` watches as it shows it (with `lines`). export/ draws through the
// watching, so it hands its sharer in at start-up rather than the watching calling up to it.
// None set: V and G do nothing.
using watch_sharer = void (*)(const watched_replay& w, const score_lines& lines, share_kind kind);
void set_watch_sharer(watch_sharer s);

// One frame of watching into target, as the loop shows it: the game as the watching's view sees
// it, with `lines`, then what `view` puts over it (the line, the bar, the time line, the speed,
// "Paused" or "End of replay").
void draw_watch_frame(BITMAP* target, const watched_replay& w, const watch_view& view,
                      const score_lines& lines);

// The bar of an opening that takes a while, `done` (0..1) of the way, over what target shows, where
// "Preparing..." shows a surface's; with `hint`, "Escape stops" under it. Above it "Opening the
// replay...", or `line` when given (another wait of the same kind).
void draw_watch_opening(BITMAP* target, double done, bool hint, const char* line = nullptr);

// The progress bar's filled width in pixels for a bar `width` wide at `progress` (0..1).
int progress_fill(int width, double progress);

// The speed as the watcher reads it under the bar: "1/4x", "1/2x", "2x" ... "16x"; "" at 1x.
const char* speed_text(double speed);
