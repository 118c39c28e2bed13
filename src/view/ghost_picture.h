// Drawing a ghost: the worm of a recorded game raced beside the player's (game/ghost.h), in a
// palette ramp of its own, dimmer than the player's worm and told apart from it at a glance
// (blue, where the player's is pink), its head ringed; its piece is never drawn. After its crash
// its sparks burst in the same ramp while the whole ghost fades over the death delay; once its
// game is over nothing of it is drawn.
#pragma once

#include <allegro.h>

class wormgame;
struct camera_rig;
struct worm;

// The ghost's ramp: palette entries no other picture uses, the last of the black ones below the
// stars' grey ramp (the first black ones stay: black looked up by its colour is entry 5). Over
// the stars it wins as every other ramp does (frame/palette.h).
constexpr int ghost_ramp_first = 15;
constexpr int ghost_ramp_size = 16;
constexpr int ghost_ramp_last = ghost_ramp_first + ghost_ramp_size - 1;
constexpr int ghost_head_ring = 4; // the ring's radius in pixels
inline bool in_ghost_ramp(int c) { return c >= ghost_ramp_first && c <= ghost_ramp_last; }

// A ghost as the view is handed it, beside the game it draws.
struct ghost_sight {
  const wormgame* game = nullptr; // the ghost's game where it stands now; null: no ghost
  bool gone = false;   // nothing more of it to show (ghost::gone): only its score stays
  bool hidden = false; // the player hid it: its score still shows
  bool drawn() const { return game && !gone && !hidden; }
};

// The ghost's worm `w` into target as the camera sees it at this play time (its game's), with
// its head ringed while it lives and its sparks after the crash; antialiased lines when asked.
void ghost_draw(const worm& w, BITMAP* target, const camera_rig& camera, double play_time,
                bool antialias);

// How far the ghost has faded at this play time: 1 while its worm lives, down to 0 over the
// death delay after its crash.
double ghost_fade(const worm& w, double play_time);
