// view_state: what the view keeps from one frame to the next for the picture it draws: the camera
// that follows the game and the star field it drifts through. A value of its own, never part of
// a game: its owner keeps it as long as the picture lasts (the main menu keeps one for every game
// and recording the screens show, so the sky drifts on from game to game as it always has).
#pragma once

#include "geometry/camera.h"
#include "view/stars.h"

struct view_state {
  camera_rig camera; // snaps to its target at the next follow while camera.snaps is set
  star_field stars;  // the first sky until the view moves it
};
