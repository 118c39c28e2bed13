// A worm game's state at one moment, kept small, so that a replay can go back to it and step on
// from there exactly as it stepped the first time.
#pragma once

#include <cstddef>
#include <vector>

#include "game/game.h"
#include "game/piece.h"
#include "game/worm.h"
#include "geometry/point3.h"
#include "geometry/random.h"

class wormgame;

// Everything the step reads and writes of a worm game, but of the worm's 65536-point trail ring
// only the points from its tail to its head: the step reads no others (a whole game is 3.7 MB,
// a snapshot of a short worm a few kilobytes). What is fixed for a game (its type, rules, seed
// and surface) and its own recording are not kept.
struct game_snapshot {
  double frame_time = 0;
  double play_time = 0;
  bool running = false;
  int score = 0;
  mt_generator random;
  step_events events;

  point3 pos, dir, normal, params; // the worm's
  int head = 0, tail = 0;          // its trail's ends, as ring positions
  double trail_length = 0;
  double death_time = 0;
  std::vector<trail_point> trail;   // tail .. head
  std::vector<point3> sparks;       // once dead: the positions, then the velocities

  ::piece piece; // without its owner: the game restored to keeps its own
};

// Keeps g's state in s (s's buffers are used again: no allocation once they are large enough).
void save_game(const wormgame& g, game_snapshot& s);

// Puts g (of the type and on the surface of the game saved, by its rules) back where s was
// taken: the step goes on from there as it went on from the saved game.
void restore_game(wormgame& g, const game_snapshot& s);

// The memory s holds, in bytes.
std::size_t snapshot_bytes(const game_snapshot& s);
