// The camera that follows the worm (with inertia), and the projection of points to the screen
// with a shade. Everything here takes plain values: no game, no settings.
#pragma once

#include "geometry/matrix4.h"

// Camera modes (setting cameramode) and tracking angles (setting trackingangle).
constexpr int camera_revolving = 0;
constexpr int camera_tracking = 1;
constexpr int camera_sliding = 2;
constexpr int camera_mode_count = 3;
constexpr int tracking_angle_count = 4; // Low, Medium, High, Above

// Camera inertia (setting smoothing): 0 None, 1 Low, 2 Medium, 3 High, 4 Silly.
constexpr int inertia_none = 0;
constexpr int inertia_silly = 4;

// Pixels per unit at distance 1, for the surfaces and the stars alike.
constexpr double focal_length = 300;

// Seconds the camera lags behind its target at an inertia level: 0 at "None" (and below),
// the "Silly" lag above.
double camera_lag(int smoothing);

// Where a camera stands and looks. The look of a game, never part of the game itself.
struct camera_rig {
  matrix4 target; // camera-to-world the worm's place asks for
  matrix4 placed; // camera-to-world used this frame
  matrix4 view;   // world-to-camera: inverse of placed
  bool snaps = true; // the next update puts placed at target exactly (a new game)
};

// How the camera is set up: the cameramode, trackingangle and smoothing settings.
struct camera_style {
  int mode = camera_revolving;
  int tracking_angle = 1;
  int smoothing = inertia_none;
};

// Places rig.target from the worm's position p, unit heading d and unit normal n by the style's
// mode (any other mode leaves it as it was), then follows it with follow_target.
void update_camera(camera_rig& rig, const camera_style& style, point3 p, point3 d, point3 n,
                   double frame_time);

// Moves rig.placed toward rig.target for frame_time seconds at the style's inertia, then sets
// view to its inverse. At inertia "None", and on the first update of a new game (rig.snaps),
// placed becomes the target exactly. Otherwise position and orientation close a fraction
// 1 - exp(-frame_time / lag) of their distance to where the target stood on average during the
// frame (previous_target is where it stood before), and the camera's axes stay orthonormal.
void follow_target(camera_rig& rig, int smoothing, const matrix4& previous_target,
                   double frame_time);

// Brightest shade project_point returns (a normal facing the viewer squarely).
constexpr int shade_max = 64;

// Projects point through rig.view onto a w x h picture. Writes the pixel to sx, sy and returns
// the shade 0..64 of normal (0 for a zero normal or one facing away, unless two_sided), or
// returns -1 and writes nothing when the point is behind the camera or nearer than 0.3.
int project_point(const camera_rig& rig, int w, int h, point3 point, point3 normal, int& sx,
                  int& sy, bool two_sided);
