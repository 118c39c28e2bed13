// The look settings, field by field.
#include "screens/look_settings.h"

#include "settings/game_settings.h"

// Copies the settings into a look field by field, without range checks; the mesh choice is derived
// from that same look, so they agree.
look look_from_settings(const setting_values& s) {
  look l;
  l.camera_mode = s.cameramode;
  l.inertia = s.smoothing;
  l.tracking_angle = s.trackingangle;
  l.detail = s.detaillevel;
  l.surface = s.vismode;
  l.antialias = s.antialias;
  l.stars = s.stars;
  l.star_speed = s.starspeed;
  return l;
}

mesh_choice mesh_from_settings(const setting_values& s) { return mesh_of(look_from_settings(s)); }
