// The camera that follows the worm (with inertia), and the projection of points to the screen with a shade.
#pragma once

#include "geometry/matrix4.h"

class game;

// Camera modes (setting cameramode) and tracking angles (setting trackingangle).
constexpr int camera_revolving = 0;
constexpr int camera_tracking = 1;
constexpr int camera_sliding = 2;
constexpr int tracking_angle_count = 4; // Low, Medium, High, Above

// Camera inertia (setting smoothing): 0 None, 1 Low, 2 Medium, 3 High, 4 Silly.
constexpr int inertia_none = 0;
constexpr int inertia_silly = 4;

// Seconds the camera lags behind its target at an inertia level: 0 at "None" (and below),
// the "Silly" lag above.
double camera_lag(int smoothing);

// Places g.target_camera from the worm's position p, unit heading d and unit normal n by the
// cameramode setting (any other mode leaves it as it was), then follows it with follow_target.
void update_camera(game& g, point3 p, point3 d, point3 n, double frame_time);

// Moves g.camera toward g.target_camera for frame_time seconds, then sets view to its inverse.
// At inertia "None", and on the first update of a new game (g.camera_snaps), camera becomes the
// target exactly. Otherwise position and orientation close a fraction 1 - exp(-frame_time / lag)
// of their distance to where the target stood on average during the frame (previous_target is
// where it stood before), and the camera's axes stay orthonormal.
void follow_target(game& g, const matrix4& previous_target, double frame_time);

// Brightest shade project_point returns (a normal facing the viewer squarely).
constexpr int shade_max = 64;

// Projects point through g.view onto screen_buffer. Writes the pixel to sx, sy and returns the
// shade 0..64 of normal (0 for a zero normal or one facing away, unless two_sided), or returns
// -1 and writes nothing when the point is behind the camera or nearer than 0.3.
int project_point(const game& g, point3 point, point3 normal, int& sx, int& sy, bool two_sided);
