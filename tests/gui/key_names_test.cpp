// The key-name table.
#include <gtest/gtest.h>

#include <allegro.h>

#include <string>

#include "gui/key_names.h"

namespace {

struct name_case {
  int code;
  const char* name;
};

TEST(key_names_test, names_of_letters_digits_function_keys_and_the_rest) {
  build_key_names();
  const name_case cases[] = {
      {0, ""},           {1, "A"},           {26, "Z"},           {27, "0"},
      {36, "9"},         {37, "Numpad 0"},   {46, "Numpad 9"},    {47, "F1"},
      {54, "F8"},        {55, "F9"},         {56, "F10"},         {58, "F12"},
      {59, "Esc"},       {63, "Backspace"},  {67, "Enter"},       {70, "\\"},
      {71, "\\ (2)"},    {75, "Space"},      {85, "Down"},        {87, "*"},
      {90, "Numpad Delete"}, {93, "Pause"},  {94, ""},            {96, ""},
      {102, ""},         {103, "Left Shift"}, {108, "Alt Gr"},    {110, "Right Windows"},
      {114, "Caps Lock"},
  };
  for (const name_case& c : cases) {
    ASSERT_NE(key_names[c.code], nullptr) << c.code;
    EXPECT_STREQ(key_names[c.code], c.name) << c.code;
  }
  EXPECT_STREQ(key_name(-1), "");
  EXPECT_STREQ(key_name(KEY41_MAX), "");
  EXPECT_STREQ(key_name(KEY_F9), "F9");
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
