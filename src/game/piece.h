// The piece the worm hunts: a standing piece (Traditional, Blind) or a fleeing prey (Hunt).
#pragma once

#include "geometry/point3.h"

class mt_generator;
class playfield;
struct play_frame;
struct worm;

constexpr double standing_piece_radius = 0.03;
constexpr int piece_value_min = 14; // standing pieces are worth 14 .. 42
constexpr int piece_value_span = 29;

struct piece {
  worm* owner = nullptr; // Hunt: the worm whose trail the prey cannot cross
  double radius = 0;     // catching distance and drawn size
  double speed = 0;      // world units per second; 0 stands still
  double agility = 0;    // how fast the prey turns
  point3 pos, dir, normal, params; // kept on the surface like the worm's
  int value = 0;         // points for catching it
  double wander = 0;     // the prey's random-walk steering angle, radians
};

// A standing piece at a random place, value 14 .. 42.
void place_piece(piece& p, playfield& surface, mt_generator& random);
// A prey with random speed, size, agility and value.
void place_prey(piece& p, playfield& surface, mt_generator& random);
void piece_update(piece& p, const play_frame& f); // the prey runs, bounces off its owner's trail and steers
bool piece_touches(const piece& p, const worm& w); // caught: close enough, same side of a wall
