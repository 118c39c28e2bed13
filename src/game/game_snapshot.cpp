// Saving a worm game's state and putting it back.
#include "game/game_snapshot.h"

#include "game/wormgame.h"

// Copies the changing state of a game into a snapshot and back. The two functions mirror each
// other: a field handled in only one would make the restored game step differently. The trail's
// ring is unrolled into a list from tail to head, and restoring lays it out again from the same
// tail.
void save_game(const wormgame& g, game_snapshot& s) {
  s.frame_time = g.frame_time;
  s.play_time = g.play_time;
  s.running = g.running;
  s.score = g.score;
  s.random = g.random;
  s.events = g.events;
  const worm& w = g.worm;
  s.pos = w.pos;
  s.dir = w.dir;
  s.normal = w.normal;
  s.params = w.params;
  s.head = w.head;
  s.tail = w.tail;
  s.trail_length = w.trail_length;
  s.death_time = w.death_time;
  s.trail.clear();
  // The head is tested after the push, so head equal to tail still stores one point. In the
  // 65536-point ring, tail 65534 and head 1 store four.
  for (int i = w.tail;; i = trail_index(i + 1)) {
    s.trail.push_back(w.trail[i]);
    if (i == w.head) break;
  }
  s.sparks.clear();
  if (w.death_time != 0) {
    s.sparks.insert(s.sparks.end(), w.spark_pos, w.spark_pos + spark_count);
    s.sparks.insert(s.sparks.end(), w.spark_vel, w.spark_vel + spark_count);
  }
  s.piece = g.piece;
  s.piece.owner = nullptr;
}

void restore_game(wormgame& g, const game_snapshot& s) {
  g.frame_time = s.frame_time;
  g.play_time = s.play_time;
  g.running = s.running;
  g.score = s.score;
  g.random = s.random;
  g.events = s.events;
  worm& w = g.worm;
  w.pos = s.pos;
  w.dir = s.dir;
  w.normal = s.normal;
  w.params = s.params;
  w.head = s.head;
  w.tail = s.tail;
  w.trail_length = s.trail_length;
  w.death_time = s.death_time;
  int i = s.tail;
  for (const trail_point& p : s.trail) {
    w.trail[i] = p;
    i = trail_index(i + 1);
  }
  // Empty for a living worm, whose spark arrays then stay untouched.
  if (s.sparks.size() == 2 * spark_count) {
    for (int k = 0; k < spark_count; ++k) {
      w.spark_pos[k] = s.sparks[k];
      w.spark_vel[k] = s.sparks[spark_count + k];
    }
  }
  // The snapshot's owner is null, so the game's own pointer is carried across the assignment.
  worm* const owner = g.piece.owner;
  g.piece = s.piece;
  g.piece.owner = owner;
}

std::size_t snapshot_bytes(const game_snapshot& s) {
  return sizeof s + s.trail.capacity() * sizeof(trail_point) + s.sparks.capacity() * sizeof(point3);
}
