// look: how a game is seen, as one plain value: the camera and the picture as the options set
// them. The caller builds it (the screens, once, from the settings); the view reads nothing else.
#pragma once

#include "geometry/camera.h"
#include "playfields/playfield.h"

// How the surface is drawn ("Look:"); any other value draws no surface at all.
constexpr int surface_wireframe = 0;
constexpr int surface_dots = 1;

struct look {
  int camera_mode = camera_revolving; // "Camera mode:" Revolving, Tracking, Sliding
  int inertia = inertia_none;         // "Camera inertia:" None (0) .. Silly (4)
  int tracking_angle = 1;             // "Tracking angle:" Low (0) .. Above (3)
  int detail = 2;                     // "Detail level:" the mesh density level
  int surface = surface_wireframe;    // "Look:"
  bool antialias = false;             // "Antialiasing:" lines two pixels wide, shaded
  int stars = 0;                      // "Star field:" None (0) .. Silly (4)
  int star_speed = 0;                 // "Star speed:" STATIC (0) .. Silly (4)
};

// The mesh a surface needs for this look (prepare it with this before drawing).
inline mesh_choice mesh_of(const look& l) { return mesh_choice{l.detail, l.surface == surface_dots}; }

// The camera's part of a look.
inline camera_style camera_style_of(const look& l) {
  return camera_style{l.camera_mode, l.tracking_angle, l.inertia};
}
