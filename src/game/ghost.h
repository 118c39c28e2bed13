// A ghost: a recorded game raced beside the game being played, stepped by that game's play time.
// It is a game of its own (its own state, its own random numbers), replayed from its recorded
// frames by the replay player; nothing of it reaches the game it runs beside, which never sees
// its worm or its trail, nor it theirs.
#pragma once

#include <cstdint>

#include "game/recording.h"
#include "game/replay_player.h"

class playfield;
class wormgame;

class ghost {
 public:
  // Races `recording` (one read_recording accepted) on `surface`, its surface, from its first
  // frame; `claimed` is how its header says it ended, `id` what names its file. False, with the
  // ghost as it was, for a game type that has no game.
  bool load(game_recording recording, playfield& surface, const recording_outcome& claimed,
            std::uint64_t id);

  // Steps every recorded frame that ends at `play_micros` of play or before: the ghost then
  // stands where its game stood at that play time. Never goes back.
  void catch_up(std::int64_t play_micros);

  bool loaded() const { return player_.loaded(); }
  // Nothing more of it to show: its game is over (its worm burst and its sparks have flown), or
  // its recording ran out, or a frame parted from it. Its score stays as it was then.
  bool gone() const { return !loaded() || player_.done(); }
  int score() const;
  // The recording the raced game's own recording names (recording_header::ghost).
  const recording_ghost& name() const { return name_; }

  // The ghost's game, as its last frame left it. Valid while loaded.
  const wormgame& game() const { return player_.game(); }
  // Where it stands, kept and taken back to (a watching that seeks).
  void save(replay_point& p) const { player_.save(p); }
  void restore(const replay_point& p) { player_.restore(p); }

 private:
  replay_player player_;
  recording_ghost name_;
};
