// The key-name table.
#include <gtest/gtest.h>

#include <allegro.h>

#include <string>

#include "gui/key_names.h"

namespace {

// Every name, indexed by key code 0-114: letters, digits, the keypad, the function keys
// (F9 included), the other keys one by one, the unnamed codes 94-102 of Brazilian and Japanese
// keyboards, and the modifiers at 103-114.
const char* const all_names[KEY41_MAX] = {
    /*   0 */ "", "A", "B", "C", "D",
    /*   5 */ "E", "F", "G", "H", "I",
    /*  10 */ "J", "K", "L", "M", "N",
    /*  15 */ "O", "P", "Q", "R", "S",
    /*  20 */ "T", "U", "V", "W", "X",
    /*  25 */ "Y", "Z", "0", "1", "2",
    /*  30 */ "3", "4", "5", "6", "7",
    /*  35 */ "8", "9", "Numpad 0", "Numpad 1", "Numpad 2",
    /*  40 */ "Numpad 3", "Numpad 4", "Numpad 5", "Numpad 6", "Numpad 7",
    /*  45 */ "Numpad 8", "Numpad 9", "F1", "F2", "F3",
    /*  50 */ "F4", "F5", "F6", "F7", "F8",
    /*  55 */ "F9", "F10", "F11", "F12", "Esc",
    /*  60 */ "~", "-", "=", "Backspace", "Tab",
    /*  65 */ "[", "]", "Enter", ":", "'",
    /*  70 */ "\\", "\\ (2)", ",", ".", "/",
    /*  75 */ "Space", "Insert", "Delete", "Home", "End",
    /*  80 */ "Page Up", "Page Down", "Left", "Right", "Up",
    /*  85 */ "Down", "Numpad /", "*", "Numpad -", "Numpad +",
    /*  90 */ "Numpad Delete", "Numpad Enter", "Print Screen", "Pause", "",
    /*  95 */ "", "", "", "", "",
    /* 100 */ "", "", "", "Left Shift", "Right Shift",
    /* 105 */ "Left Ctrl", "Right Ctrl", "Alt", "Alt Gr", "Left Windows",
    /* 110 */ "Right Windows", "Menu", "Scroll Lock", "Num Lock", "Caps Lock",
};

TEST(key_names_test, the_whole_table_names_every_code) {
  build_key_names();
  for (int code = 0; code < KEY41_MAX; ++code) {
    ASSERT_NE(key_names[code], nullptr) << code;
    EXPECT_STREQ(key_names[code], all_names[code]) << "key code " << code;
  }
  // The library's own names for the codes agree with the table's order.
  EXPECT_STREQ(key_name(KEY_A), "A");
  EXPECT_STREQ(key_name(KEY_F9), "F9");
  EXPECT_STREQ(key_name(KEY_PAUSE), "Pause");
  EXPECT_STREQ(key_name(KEY41_CAPSLOCK), "Caps Lock");
  EXPECT_STREQ(key_name(-1), "");
  EXPECT_STREQ(key_name(KEY41_MAX), "");
}

TEST(key_names_test, every_code_has_a_name_and_building_twice_changes_nothing) {
  build_key_names();
  const char* first[KEY41_MAX];
  for (int c = 0; c < KEY41_MAX; ++c) {
    ASSERT_NE(key_names[c], nullptr) << c;
    first[c] = key_names[c];
  }
  build_key_names();
  for (int c = 0; c < KEY41_MAX; ++c) EXPECT_EQ(key_names[c], first[c]) << c;
  // Named codes are 1-93 and 103-114; all of them distinct except nothing.
  int named = 0;
  for (int c = 0; c < KEY41_MAX; ++c) named += key_names[c][0] != '\0';
  EXPECT_EQ(named, 93 + 12);
}

}  // namespace
