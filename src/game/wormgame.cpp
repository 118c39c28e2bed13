// The worm game skeleton and its state's hash.
#include "game/wormgame.h"

#include "game/state_hash.h"

wormgame::wormgame() : worm(), piece() {}

void wormgame::hash_state(state_hash& h, bool whole) const {
  game::hash_state(h, whole);
  // Inside the class the member worm hides the type, hence the ::.
  const ::worm& w = worm;
  h.add(w.pos);
  h.add(w.dir);
  h.add(w.normal);
  h.add(w.params);
  h.add(w.head);
  h.add(w.tail);
  h.add(w.trail_length);
  h.add(w.death_time);
  const ::piece& p = piece;
  h.add(p.pos);
  h.add(p.dir);
  h.add(p.normal);
  h.add(p.params);
  h.add(p.value);
  h.add(p.radius);
  h.add(p.speed);
  h.add(p.agility);
  h.add(p.wander);
  if (!whole) return;
  // The exit test comes last so that the head is hashed too: tail 65534 to head 1 takes four
  // points.
  for (int i = w.tail;; i = trail_index(i + 1)) {
    h.add(w.trail[i].pos);
    h.add(w.trail[i].normal);
    h.add(w.trail[i].seg);
    if (i == w.head) break;
  }
  // worm_reset leaves old sparks in place, so a living worm's are leftovers that could make equal
  // games hash differently.
  if (w.death_time == 0) return;
  for (int k = 0; k < spark_count; ++k) {
    h.add(w.spark_pos[k]);
    h.add(w.spark_vel[k]);
  }
}
