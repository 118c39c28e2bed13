// Drawing a surface's mesh into a picture, as wireframe or dots.
#pragma once

#include <allegro.h>

class playfield;
struct camera_rig;

// The surface's mesh into target as the camera sees it, by the look's surface style: Wireframe
// lines (antialiased or not) or Dots; any other style draws nothing (only the stars show). Uses
// the surface's projection scratch; draws nothing for a surface without a mesh.
void draw_surface(BITMAP* target, playfield& s, const camera_rig& camera, int style,
                  bool antialias);
