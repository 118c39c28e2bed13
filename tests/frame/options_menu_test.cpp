// The options menu played with scripted keys: line order, applying, saving, mesh release and
// the display's switch for "Run in a window".
#include <allegro.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/sound_recorder.h"
#include "common/temp_dir.h"
#include "frame/options_menu.h"
#include "frame/test_seams.h"
#include "frame/window_mode.h"
#include "gui/menu.h"
#include "gui/menu_items.h"
#include "gui/menu_style.h"
#include "gui/node.h"
#include "platform/display.h"
#include "scores/score_book.h"
#include "scores/score_screens.h"
#include "scores/test_seams.h"
#include "settings/fake_catalog.h"
#include "settings/game_settings.h"
#include "settings/scripted_input.h"

namespace {
// Lines that take the focus, from the top; the menu opens on the first.
enum line {
  turn_left, turn_right, accelerate, fast_turn, joystick_line, auto_restart, ghost_line, camera_mode,
  camera_inertia, tracking_angle, detail_level, look, antialiasing, star_field, star_speed,
  sound_line, run_in_a_window, merge_highscores, done
};

class options_menu_test : public in_temp_dir {
 protected:
  // An override replaces the base version, so the base SetUp is called by hand, and first. The
  // members below are built before SetUp runs, so the display already exists when the styles take
  // Allegro's font.
  void SetUp() override {
    in_temp_dir::SetUp();
    set_program_styles(font, font);
  }
  // From the first line down to `target`.
  void go_to(line target) {
    // Only queues keys; they are read once show_options runs. The count starts at the first line,
    // so this fits only the start of a visit to the menu.
    for (int i = 0; i < target; i++) input.press(KEY_DOWN);
  }

  test_display display;
  counting_surface sphere{"Sphere", "sphere"};
  counting_surface torus{"Torus", "torus"};
  fake_catalog catalog{&sphere, &torus};
  score_book book{catalog_keys()};
  scripted_input input;
};

// Every line's caption and each of its words as the line draws them, from the default on, as
// Right steps through them (back round to the first).
TEST_F(options_menu_test, every_line_shows_its_caption_and_its_words_from_the_default_on) {
  sound_recorder heard; // the sound line is heard at each step
  game_settings s;
  s.file = nullptr;
  m_menu menu;
  s.build_menu(menu);
  BITMAP* line_picture = create_bitmap(640, 20);
  std::vector<std::vector<std::string>> shown;
  node_iterator<g_gadget> lines(&menu.children);
  while (g_gadget* g = lines.next()) {
    auto* line = dynamic_cast<m_dual*>(g);
    if (!line) continue; // the gaps between groups of lines
    std::vector<std::string> seen{line->caption};
    auto* multi = dynamic_cast<m_multi*>(line);
    for (int step = 0; step < (multi ? multi->choice_count : 1); ++step) {
      if (step > 0) line->key(0, KEY_RIGHT);
      line->draw(line_picture, 0, 0, 640, 20);
      seen.push_back(line->value ? line->value : "(none)");
    }
    shown.push_back(seen);
  }
  destroy_bitmap(line_picture);
  const std::vector<std::vector<std::string>> expected = {
      {"Turn left:", "Left"},
      {"Turn right:", "Right"},
      {"Accelerate:", "Up"},
      {"Fast turn:", "Down"},
      {"Joystick control:", "No", "Yes"},
      {"Auto restart:", "No", "Yes"},
      {"Ghost:", "Off", "Your best", "Table best"},
      {"Camera mode:", "Revolving", "Tracking", "Sliding"},
      {"Camera inertia:", "None", "Low", "Medium", "High", "Silly"},
      {"Tracking angle:", "Medium", "High", "Above", "Low"},
      {"Detail level:", "Medium", "High", "Silly", "Very low", "Low"},
      {"Look:", "Wireframe", "Dots"},
      {"Antialiasing:", "No", "Yes"},
      {"Star field:", "None", "Sparse", "Medium", "Dense", "Silly"},
      {"Star speed:", "STATIC", "Slow", "Medium", "Fast", "Silly"},
      {"Sound:", "Normal", "Loud", "Off", "Quiet"},
      {"Run in a window", "No", "Yes"},
  };
  EXPECT_EQ(shown, expected);
}

TEST_F(options_menu_test, escape_at_once_rewrites_the_file_unchanged) {
  write_file("morli.cfg", "[game]\nstars = 3\n");
  game_settings s;
  input.press(KEY_ESC, 27);
  show_options(s, book);
  EXPECT_TRUE(input.finished());
  EXPECT_EQ(s.stars, 3);
  EXPECT_EQ(stored("morli.cfg", "game", "stars"), "3");
  EXPECT_EQ(stored("morli.cfg", "game", "trackingangle"), "1") << "every setting is written";
  EXPECT_EQ(sphere.releases + torus.releases, 0);
}

TEST_F(options_menu_test, detail_and_look_apply_and_release_every_mesh_once) {
  game_settings s;
  go_to(detail_level);
  input.press(KEY_RIGHT).press(KEY_DOWN).press(KEY_RIGHT).press(KEY_ESC, 27);
  show_options(s, book);
  EXPECT_TRUE(input.finished());
  EXPECT_EQ(s.detaillevel, 3);
  EXPECT_EQ(s.vismode, 1);
  EXPECT_EQ(stored("morli.cfg", "game", "detaillevel"), "3");
  EXPECT_EQ(stored("morli.cfg", "game", "vismode"), "1");
  EXPECT_EQ(sphere.releases, 1);
  EXPECT_EQ(torus.releases, 1);
}

TEST_F(options_menu_test, other_settings_keep_the_meshes) {
  game_settings s;
  go_to(antialiasing);
  input.press(KEY_RIGHT);
  for (int i = antialiasing; i < done; i++) input.press(KEY_DOWN);
  input.press(KEY_ENTER, 13); // "Done"
  show_options(s, book);
  EXPECT_TRUE(input.finished());
  EXPECT_TRUE(s.antialias);
  EXPECT_EQ(sphere.releases + torus.releases, 0);
}

TEST_F(options_menu_test, a_key_binding_captures_the_next_key_swaps_a_taken_one_and_escape_cancels) {
  game_settings s;
  go_to(accelerate);
  input.press(KEY_ENTER, 13).press(KEY_A, 'a');
  input.press(KEY_DOWN).press(KEY_ENTER, 13).press(KEY_ESC, 27); // cancelled: "Fast turn:" kept
  input.press(KEY_ENTER, 13).press(KEY_LEFT); // "Turn left:"'s key: that line takes Down
  input.press(KEY_ESC, 27);                   // leaves the options, which are saved
  show_options(s, book);
  EXPECT_TRUE(input.finished());
  EXPECT_EQ(s.key_up, KEY_A);
  EXPECT_EQ(s.key_down, KEY_LEFT);
  EXPECT_EQ(s.key_left, KEY_DOWN);
  EXPECT_EQ(s.key_right, KEY_RIGHT);
  EXPECT_EQ(stored("morli.cfg", "game", "key_up"), "1");
  EXPECT_EQ(stored("morli.cfg", "game", "key_down"), "82");
  EXPECT_EQ(stored("morli.cfg", "game", "key_left"), "85");
}

// The display's switches, as a stand-in for the library's mode sees them.
std::vector<bool> switches;
bool note_switch(bool windowed) {
  switches.push_back(windowed);
  return true;
}

TEST_F(options_menu_test, run_in_a_window_switches_the_display_as_they_close_and_f11_at_once) {
  game_settings s;
  game_settings* const saved = settings;
  settings = &s; // F11 keeps its choice in the program's settings
  switches.clear();
  frame_seams().set_window_mode = note_switch;
  set_window_mode_toggle(switch_window_mode);

  go_to(run_in_a_window);
  input.press(KEY_RIGHT).press(KEY_RIGHT).press(KEY_ESC, 27); // back where it was
  show_options(s, book);
  EXPECT_TRUE(input.finished());
  EXPECT_TRUE(switches.empty()) << "the line as it was: no switch";
  EXPECT_FALSE(s.windowed);

  go_to(run_in_a_window);
  std::vector<bool> while_open = {false};
  input.press(KEY_RIGHT).then([&] { while_open = switches; }).press(KEY_ESC, 27);
  show_options(s, book);
  EXPECT_TRUE(input.finished()) << "no notice takes a key";
  EXPECT_TRUE(while_open.empty()) << "the line alone switches nothing";
  EXPECT_EQ(switches, std::vector<bool>{true}) << "a window, as the options closed";
  EXPECT_TRUE(s.windowed);
  EXPECT_EQ(stored("morli.cfg", "game", "windowed"), "1");

  // F11 with the options up: full screen at once, the line follows, and leaving keeps it.
  input.press(KEY_F11).then([&] { while_open = switches; }).press(KEY_ESC, 27);
  show_options(s, book);
  EXPECT_TRUE(input.finished());
  EXPECT_EQ(while_open, (std::vector<bool>{true, false})) << "F11 switched at once";
  EXPECT_EQ(switches, while_open) << "and leaving switched nothing more";
  EXPECT_FALSE(s.windowed);
  EXPECT_EQ(stored("morli.cfg", "game", "windowed"), "0");

  frame_seams().set_window_mode = nullptr;
  set_window_mode_toggle(nullptr);
  settings = saved;
}

TEST_F(options_menu_test, the_sound_level_changes_at_once_and_ticks_at_the_new_level) {
  sound_recorder heard;
  game_settings s;
  go_to(sound_line);
  std::vector<played_sound> after_right;
  input.press(KEY_RIGHT).then([&] { after_right = heard.sounds; });
  input.press(KEY_LEFT).press(KEY_LEFT).press(KEY_LEFT).press(KEY_RIGHT).press(KEY_ESC, 27);
  show_options(s, book);
  EXPECT_TRUE(input.finished());
  // The walk down to the line ticks at Normal.
  ASSERT_EQ(after_right.size(), 1u + sound_line) << "a tick per Down, then one for Right";
  for (int i = 0; i < sound_line; i++) EXPECT_EQ(after_right[i].volume, sound_volume(2));
  EXPECT_EQ(after_right.back().id, sound_tick);
  EXPECT_EQ(after_right.back().volume, sound_volume(3)) << "Loud, heard before the menu closed";
  // Left to Normal, Quiet, Off (silent), then Right to Quiet: the ticks follow the level.
  ASSERT_EQ(heard.sounds.size(), after_right.size() + 3);
  EXPECT_EQ(heard.sounds[sound_line + 1].volume, sound_volume(2));
  EXPECT_EQ(heard.sounds[sound_line + 2].volume, sound_volume(1));
  EXPECT_EQ(heard.sounds[sound_line + 3].volume, sound_volume(1)) << "Off played nothing";
  EXPECT_EQ(s.sound, 1);
  EXPECT_EQ(stored("morli.cfg", "game", "sound"), "1");
}

TEST_F(options_menu_test, out_of_list_values_are_normalised_when_the_menu_closes) {
  write_file("morli.cfg", "[game]\ncameramode = 7\nvismode = 5\nsmoothing = -1\n");
  game_settings s;
  EXPECT_EQ(s.cameramode, 7) << "loading keeps a value with a meaning of its own";
  input.press(KEY_ESC, 27);
  show_options(s, book);
  EXPECT_EQ(s.cameramode, 0);
  EXPECT_EQ(s.vismode, 0);
  EXPECT_EQ(s.smoothing, 0);
  EXPECT_EQ(stored("morli.cfg", "game", "cameramode"), "0");
  EXPECT_EQ(sphere.releases, 1) << "the look changed from 5 to 0";
}

// The file chooser is a plain function and can't see a test's locals, so its next answer is kept
// out here. Null stands for a cancelled choice.
const char* merge_source = nullptr;
bool choose_merge_source(char* path, int size) {
  if (!merge_source) return false; // "Cancel"
  // snprintf cuts a long name to the buffer's size and still ends it with a zero.
  snprintf(path, size, "%s", merge_source);
  return true;
}

std::vector<std::string> merge_notices;
// The text is copied into a string, so the caller's buffer may be reused after the call.
void keep_merge_notice(const char* text) { merge_notices.push_back(text); }

// After a merge, its notice or "Cancel", the options are there again, on "Merge highscores",
// with the lines as they were changed; leaving them applies the changes.
TEST_F(options_menu_test, merge_comes_back_to_its_line_and_the_changes_apply_on_leaving) {
  write_file("other.cfg", "[sphere]\nname0 = Zed\nscore0 = 77\nplaytime0 = 5\ntime0 = 9\n");
  merge_notices.clear();
  scores_seams().choose_file = choose_merge_source;
  scores_seams().show_merge_notice = keep_merge_notice;
  game_settings s;
  go_to(joystick_line);
  input.press(KEY_RIGHT);
  for (int i = joystick_line; i < merge_highscores; i++) input.press(KEY_DOWN);
  input.then([] { merge_source = "other.cfg"; }).press(KEY_ENTER, 13);
  bool saved_before_leaving = true;
  input.then([&] {
    saved_before_leaving = stored("morli.cfg", "game", "joystick") == "1";
    merge_source = "missing.cfg";
  }).press(KEY_ENTER, 13); // on "Merge highscores" again
  input.then([] { merge_source = nullptr; }).press(KEY_ENTER, 13); // and again, cancelled
  input.press(KEY_DOWN).press(KEY_ENTER, 13); // "Done", just below
  show_options(s, book);
  scores_seams().choose_file = nullptr;
  scores_seams().show_merge_notice = nullptr;
  EXPECT_TRUE(input.finished());
  EXPECT_EQ(merge_notices,
            (std::vector<std::string>{"Merged 1 score from other.cfg", "missing.cfg: not found"}));
  EXPECT_FALSE(saved_before_leaving) << "the lines apply when the options are left";
  EXPECT_TRUE(s.joystick);
  EXPECT_EQ(stored("morli.cfg", "game", "joystick"), "1");
  EXPECT_STREQ((*book.tables("sphere"))[0][0].name, "Zed");
  EXPECT_EQ(stored("morli.cfg", "sphere", "score0"), "77");
}
}  // namespace
