// The camera that follows the worm, and the projection of points to the screen with a shade.
#pragma once

#include "geometry/point3.h"

class game;

// Camera modes (setting cameramode) and tracking angles (setting trackingangle).
constexpr int camera_revolving = 0;
constexpr int camera_tracking = 1;
constexpr int camera_sliding = 2;
constexpr int tracking_angle_count = 4; // Low, Medium, High, Above

// Places g.target_camera from the worm's position p, unit heading d and unit normal n by the
// cameramode setting (any other mode leaves it as it was), then sets camera and view from it.
void update_camera(game& g, point3 p, point3 d, point3 n);

// Brightest shade project_point returns (a normal facing the viewer squarely).
constexpr int shade_max = 64;

// Projects point through g.view onto screen_buffer. Writes the pixel to sx, sy and returns the
// shade 0..64 of normal (0 for a zero normal or one facing away, unless two_sided), or returns
// -1 and writes nothing when the point is behind the camera or nearer than 0.3.
int project_point(const game& g, point3 point, point3 normal, int& sx, int& sy, bool two_sided);
