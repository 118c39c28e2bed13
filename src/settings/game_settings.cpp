// The settings object: its config entries, the choice tables and the file it lives in.
#include "settings/game_settings.h"

#include "platform/display.h"
#include "platform/sound.h"
#include "support/sound_synth.h"
#include "settings/config_entry.h"
#include "support/game_types.h"

game_settings* settings = nullptr;

const char* config_file_name() { return "morli.cfg"; }

const setting_values& settings_or_defaults() {
  if (settings) return *settings;
  return default_settings;
}

namespace {
const multi_choice camera_choices[] = {{0, "Revolving"}, {1, "Tracking"}, {2, "Sliding"}};
const multi_choice inertia_choices[] = {
    {0, "None"}, {1, "Low"}, {2, "Medium"}, {3, "High"}, {4, "Silly"}};
const multi_choice angle_choices[] = {{0, "Low"}, {1, "Medium"}, {2, "High"}, {3, "Above"}};
const multi_choice detail_choices[] = {
    {0, "Very low"}, {1, "Low"}, {2, "Medium"}, {3, "High"}, {4, "Silly"}};
const multi_choice look_choices[] = {{0, "Wireframe"}, {1, "Dots"}};
const multi_choice star_choices[] = {
    {0, "None"}, {1, "Sparse"}, {2, "Medium"}, {3, "Dense"}, {4, "Silly"}};
const multi_choice star_speed_choices[] = {
    {0, "STATIC"}, {1, "Slow"}, {2, "Medium"}, {3, "Fast"}, {4, "Silly"}};
const multi_choice sound_choices[] = {{0, "Off"}, {1, "Quiet"}, {2, "Normal"}, {3, "Loud"}};
const multi_choice ghost_choices[] = {
    {ghost_off, "Off"}, {ghost_your_best, "Your best"}, {ghost_table_best, "Table best"}};

// A new sound level is heard at once, as the tick the menu plays at it.
void sound_level_changed(int level) {
  set_sound_level(level);
  play_sound(sound_tick);
}

template <int N>
constexpr int count_of(const multi_choice (&)[N]) { return N; }

constexpr int gap_height = 4;
constexpr int highest_tracking_angle = 3;
constexpr int highest_star_level = 4;   // 4096 stars per level in a 16384-star field
constexpr int highest_detail_level = 5; // the density table has six entries
constexpr int highest_frame_rate = 1000;
// The main menu holds "surface" to the catalog it shows; here only to a sane range.
constexpr int highest_surface_choice = 255;

int clamp_level(int v, int highest) { return v < 0 ? 0 : v > highest ? highest : v; }
}  // namespace

// Members hold their defaults when the body runs, so each entry takes its default from them.
game_settings::game_settings(file_use use) : config_set("game") {
  add(new key_entry("key_left", &key_left, key_left, "Turn left:"));
  add(new key_entry("key_right", &key_right, key_right, "Turn right:"));
  add(new key_entry("key_up", &key_up, key_up, "Accelerate:"));
  add(new key_entry("key_down", &key_down, key_down, "Fast turn:"));
  add(new spacer_entry(gap_height));
  add(new bool_entry("joystick", &joystick, joystick, "Joystick control:", "Yes", "No"));
  add(new spacer_entry(gap_height));
  add(new bool_entry("autorestart", &autorestart, autorestart, "Auto restart:", "Yes", "No"));
  add(new multi_entry("ghost", &ghost, ghost, count_of(ghost_choices), ghost_choices, "Ghost:"));
  add(new spacer_entry(gap_height));
  add(new multi_entry("cameramode", &cameramode, cameramode, count_of(camera_choices),
                      camera_choices, "Camera mode:"));
  add(new multi_entry("smoothing", &smoothing, smoothing, count_of(inertia_choices),
                      inertia_choices, "Camera inertia:"));
  add(new multi_entry("trackingangle", &trackingangle, trackingangle, count_of(angle_choices),
                      angle_choices, "Tracking angle:"));
  add(new spacer_entry(gap_height));
  add(new multi_entry("detaillevel", &detaillevel, detaillevel, count_of(detail_choices),
                      detail_choices, "Detail level:"));
  add(new multi_entry("vismode", &vismode, vismode, count_of(look_choices), look_choices,
                      "Look:"));
  add(new bool_entry("antialias", &antialias, antialias, "Antialiasing:", "Yes", "No"));
  add(new spacer_entry(gap_height));
  add(new multi_entry("stars", &stars, stars, count_of(star_choices), star_choices,
                      "Star field:"));
  add(new multi_entry("starspeed", &starspeed, starspeed, count_of(star_speed_choices),
                      star_speed_choices, "Star speed:"));
  add(new spacer_entry(gap_height));
  multi_entry* sound_line = new multi_entry("sound", &sound, sound, count_of(sound_choices),
                                            sound_choices, "Sound:");
  sound_line->apply_at_once = sound_level_changed;
  add(sound_line);
  add(new spacer_entry(gap_height));
  add(new bool_entry("windowed", &windowed, windowed, "Run in a window", "Yes", "No"));
  add(new ranged_entry("scale", &scale, scale, 0, highest_scale)); // file only, no menu line
  add(new ranged_entry("maxfps", &maxfps, maxfps, 0, highest_frame_rate));
  add(new ranged_entry("surface", &surface, surface, 0, highest_surface_choice)); // main menu
  add(new text_entry("surfacekey", surfacekey, sizeof surfacekey)); // main menu, read first
  add(new ranged_entry("gametype", &gametype, gametype, 0, game_type_count - 1));
  add(new text_entry("lastname", lastname, sizeof lastname)); // file only: the name entry's
  load(config_file_name());
  make_settings_safe(*this);
  if (use == file_use::read_only) file = nullptr; // nothing to save to
}

game_settings::~game_settings() = default; // config_set writes the settings and frees the entries

void make_settings_safe(game_settings& s) {
  if (s.trackingangle < 0 || s.trackingangle > highest_tracking_angle) s.trackingangle = game_settings::default_tracking_angle;
  s.stars = clamp_level(s.stars, highest_star_level);
  s.detaillevel = clamp_level(s.detaillevel, highest_detail_level);
  if (s.sound < 0 || s.sound >= sound_level_count) s.sound = default_sound_level;
  if (s.ghost < 0 || s.ghost >= ghost_choice_count) s.ghost = ghost_off;
}
