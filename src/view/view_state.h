// view_state: what the view keeps from one frame to the next for the picture it draws: the camera
// that follows the game, the star field it drifts through and where its random numbers come from.
// A value of its own, never part of a game: its owner keeps it as long as the picture lasts (the
// main menu keeps one for every game the screens show, so the sky drifts on from game to game as
// it always has; a watching keeps one of its own, so that its pictures depend on the recording
// alone).
#pragma once

#include <cstdint>

#include "geometry/camera.h"
#include "geometry/random.h"
#include "view/stars.h"

struct view_state {
  camera_rig camera; // snaps to its target at the next follow while camera.snaps is set
  star_field stars;  // the first sky until the view moves it
  // The numbers the view draws (stars that come back into the ball, the piece's sparkle): from
  // the program's shared generator, as play has always drawn them, unless own_random is set. Then
  // they come from `random`, and the sparkle of a frame from `sparkle`, a seed drawn from it at
  // each follow: a picture then depends only on the game and the frames the view followed.
  bool own_random = false;
  mt_generator random;
  std::uint32_t sparkle = 0;
};

// Makes v a view of its own numbers, all from `seed`: its generator seeded with it, a first sky
// drawn from that generator, the camera to snap at the next follow.
void start_own_view(view_state& v, std::uint32_t seed);
