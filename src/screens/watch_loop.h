// Watching a recording through the program's view, drawn with the watcher's look settings.
#pragma once

#include <string>

class replay_player;
struct view_state;

// Opens the recording file at `path` on its surface (prepared) into `player`; the reason why not
// otherwise.
bool open_for_watching(const char* path, replay_player& player, std::string& reason);

// How watching ended.
enum class watch_end {
  ended,       // the recording played to its end
  escaped,     // the watcher pressed Escape
  interrupted, // a show: a key, a mouse button or a joystick button was pressed
};

// What is shown over the game while it is watched.
struct watch_view {
  // The line at the top ("Replay: Alice, 124"), with the progress bar and the speed under it;
  // none when null.
  const char* line = nullptr;
  // A show for an idle screen: the line "Press any key" instead of the keys below, and any key,
  // mouse button or joystick button ends it (and is let go of before watching returns, so that
  // it does nothing else).
  bool show = false;
};

// Shows the loaded recording from where the player stands until its end or Escape, at the pace
// it was played: Space pauses and goes on, Left and Right halve and double the speed. Sounds play
// as in the game, none above twice the speed. Losing the focus pauses; a close request ends
// watching as Escape does. The last frame is left dimmed on the display, as after a game (a show
// leaves it as it is, for its caller puts back what was there). Seen through `seen`, whose
// camera starts afresh and is given back as it was (a paused game's), whose stars drift on.
watch_end watch_replay(replay_player& player, view_state& seen, const watch_view& view = {});

// The progress bar's filled width in pixels for a bar `width` wide at `progress` (0..1).
int progress_fill(int width, double progress);

// The speed as the watcher reads it under the bar: "1/4x", "1/2x", "2x" ... "16x"; "" at 1x.
const char* speed_text(double speed);
