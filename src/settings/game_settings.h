// game_settings: every user setting the game reads, and the program-wide pointer to them.
// Readers read a member at the point of use and never keep a copy.
#pragma once

#include <allegro.h>

class game_settings {
 public:
  game_settings();
  ~game_settings();

  int key_up = KEY_UP;       // "Accelerate:"
  int key_down = KEY_DOWN;   // "Fast turn:"
  int key_left = KEY_LEFT;
  int key_right = KEY_RIGHT;
  bool joystick = false;
  bool autorestart = false;
  bool antialias = false;
  bool windowed = false;     // read only at start-up
  int cameramode = 0;        // 0 Revolving, 1 Tracking, 2 Sliding
  int smoothing = 0;         // camera inertia; has no effect on the camera
  int trackingangle = 1;     // 0 Low, 1 Medium, 2 High, 3 Above
  int detaillevel = 2;       // index into the mesh-density table
  int vismode = 0;           // 0 Wireframe, 1 Dots
  int stars = 0;             // 0 None .. 4 Silly; 4096 stars per step
  int starspeed = 0;         // 0 STATIC .. 4 Silly
};

extern game_settings* settings;

const char* config_file_name(); // "morli.cfg", relative to the working directory
