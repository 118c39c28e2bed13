// Watching a recording in the game's own view, drawn with the watcher's look settings.
#pragma once

class replay_player;

// How watching ended.
enum class watch_end {
  ended,   // the recording played to its end
  escaped, // the watcher pressed Escape
};

// Shows the loaded recording from where the player stands until its end or Escape, at the pace
// it was played: Space pauses and goes on, Left and Right halve and double the speed. Sounds play
// as in the game, none above twice the speed. Losing the focus pauses. The last frame is left
// dimmed on the display, as after a game.
watch_end watch_replay(replay_player& player);
