// The help's lines: the steering keys as the player has bound them (a joystick line only when
// one steers), and the fixed keys of play, the tables and watching.
#include "frame/help_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/key_names.h"
#include "platform/keys.h"
#include "settings/game_settings.h"

namespace {

// The key shown for `what` in the lines, or "(none)".
std::string key_for(const std::vector<help_line>& lines, const std::string& what) {
  for (const help_line& l : lines)
    if (l.what == what) return l.key;
  return "(none)";
}

TEST(help_screen, shows_the_keys_as_bound_and_the_fixed_ones) {
  build_key_names();
  game_settings* const saved = settings;
  game_settings s(game_settings::file_use::read_only);
  settings = &s;
  struct bound_case {
    int left, right, up, down;
    bool joystick;
  };
  for (const bound_case& c : {bound_case{KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN, false},
                              bound_case{KEY_A, KEY_D, KEY_W, KEY41_LSHIFT, true}}) {
    s.key_left = c.left;
    s.key_right = c.right;
    s.key_up = c.up;
    s.key_down = c.down;
    s.joystick = c.joystick;
    const std::vector<help_line> left = help_keys_left();
    EXPECT_EQ(key_for(left, "Turn left"), key_name(c.left));
    EXPECT_EQ(key_for(left, "Turn right"), key_name(c.right));
    EXPECT_EQ(key_for(left, "Accelerate"), key_name(c.up));
    EXPECT_EQ(key_for(left, "Fast turn"), key_name(c.down));
    EXPECT_EQ(key_for(left, "Joystick control"), c.joystick ? "Yes" : "(none)");
    EXPECT_EQ(key_for(left, "Pause"), "Esc");
    EXPECT_EQ(key_for(left, "This help"), "F1");
    EXPECT_EQ(key_for(left, "Window or full screen"), "F11");
    EXPECT_EQ(key_for(left, "Other surface"), "PgUp, PgDn");
  }
  settings = saved;
  const std::vector<help_line> right = help_keys_right();
  EXPECT_EQ(key_for(right, "Pause, go on"), "Space");
  EXPECT_EQ(key_for(right, "Save a video, a GIF"), "V, G");
  EXPECT_EQ(key_for(right, "Stop watching"), "Esc");
  // "Next:" and the three game types, one line each.
  const std::vector<std::string> notes = help_notes();
  ASSERT_EQ(notes.size(), 4u);
  EXPECT_EQ(notes[1].rfind("Traditional: ", 0), 0u);
  EXPECT_EQ(notes[2].rfind("Hunt: ", 0), 0u);
  EXPECT_EQ(notes[3].rfind("Blind: ", 0), 0u);
}

}  // namespace
