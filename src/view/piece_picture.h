// Drawing the piece the worm hunts: a burst of spokes.
#pragma once

#include <allegro.h>

class mt_generator;
struct camera_rig;
struct piece;

// A burst of 16 spokes into target; antialiased lines when asked. They point at random each
// time, drawn from `random` (the view's: the sparkle is the look of the piece, not part of the
// game).
void piece_draw(const piece& p, BITMAP* target, const camera_rig& camera, bool antialias,
                mt_generator& random);
