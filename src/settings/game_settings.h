// game_settings: every user setting the game reads, and the program-wide pointer to them.
// Readers read a member at the point of use and never keep a copy.
#pragma once

#include <allegro.h>

#include "settings/config_set.h"

// "Ghost:": whom a new game races (screens/ghost_race.h).
constexpr int ghost_off = 0;
constexpr int ghost_your_best = 1;  // the best entry of its table under the last name entered
constexpr int ghost_table_best = 2; // the best entry of its table
constexpr int ghost_choice_count = 3;

// Every setting at its default. A plain value: it never reads or writes "morli.cfg", so code
// that runs before the settings object exists (static initialisation, tests) may hold one.
struct setting_values {
  int key_up = KEY_UP;       // "Accelerate:"
  int key_down = KEY_DOWN;   // "Fast turn:"
  int key_left = KEY_LEFT;
  int key_right = KEY_RIGHT;
  bool joystick = false;
  bool autorestart = false;
  int ghost = ghost_off;     // "Ghost:"; a file without the key (1.1.0's) races none
  bool antialias = false;
  bool windowed = false;     // as the display is: F11 and the options switch it at once
  int scale = 0;             // picture scale 1-8, 0 = the largest that fits; read at start-up
  int maxfps = 120;          // frames per second in play; 0 = as many as the machine draws
  int cameramode = 0;        // 0 Revolving, 1 Tracking, 2 Sliding
  int smoothing = 0;         // camera inertia: 0 None .. 4 Silly
  static constexpr int default_tracking_angle = 1;
  int trackingangle = default_tracking_angle; // 0 Low, 1 Medium, 2 High, 3 Above
  int detaillevel = 2;       // index into the mesh-density table
  int vismode = 0;           // 0 Wireframe, 1 Dots
  int stars = 0;             // 0 None .. 4 Silly; 4096 stars per step
  int starspeed = 0;         // 0 STATIC .. 4 Silly
  int sound = 2;             // "Sound:" 0 Off, 1 Quiet, 2 Normal, 3 Loud
  // The main menu's choices for the next game, kept from run to run.
  int surface = 0;           // "Surface:": a catalog position, one past the last for "Random"
  char surfacekey[64] = "";  // the same choice by key (frame/surface_choice.h): "peanut 6"
  int gametype = 0;          // "Game type:": 0 Traditional, 1 Hunt, 2 Blind
  char lastname[44] = "";    // the name last entered for a high score (at most 43 characters)
};

inline constexpr setting_values default_settings{};

class game_settings : public config_set, public setting_values {
 public:
  // read_only: for a command that only looks at the player's settings (an export); the file is
  // read and never written.
  enum class file_use { read_and_write, read_only };
  // Registers one entry per setting, then reads "morli.cfg".
  explicit game_settings(file_use use = file_use::read_and_write);
  ~game_settings(); // writes every setting back to "morli.cfg", unless read_only
};

extern game_settings* settings;

// The settings object's values, or the defaults while there is none. The only object that reads
// and writes the settings in "morli.cfg" is the one `settings` points at.
const setting_values& settings_or_defaults();

const char* config_file_name(); // "morli.cfg", relative to the working directory

// Brings the settings that index tables back into range after a load:
// trackingangle outside 0-3 becomes its default, stars is held to 0-4 and detaillevel to 0-5
// (5, density 16, is reachable only through the file), sound outside 0-3 becomes Normal.
// Key codes are checked by their entries.
// Values with a meaning outside their list (vismode, cameramode) are left alone.
void make_settings_safe(game_settings& s);
