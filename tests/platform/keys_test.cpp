#include "platform/keys.h"

#include <allegro.h>
#include <gtest/gtest.h>

namespace {

struct key_pair {
  int game;
  int library;
};

// Codes that agree, the edge of the shared range, and every modifier.
const key_pair pairs[] = {
    {0, 0},          {KEY_A, KEY_A},         {KEY_ESC, KEY_ESC},     {KEY_UP, KEY_UP},
    {102, 102},      {KEY41_LSHIFT, 115},    {KEY41_RSHIFT, 116},    {KEY41_LCONTROL, 117},
    {KEY41_RCONTROL, 118}, {KEY41_ALT, 119}, {KEY41_ALTGR, 120},     {KEY41_LWIN, 121},
    {KEY41_RWIN, 122}, {KEY41_MENU, 123},    {KEY41_SCRLOCK, 124},   {KEY41_NUMLOCK, 125},
    {KEY41_CAPSLOCK, 126},
};

TEST(KeyTranslation, MapsBothWays) {
  for (const key_pair& p : pairs) {
    EXPECT_EQ(key_code_to_library(p.game), p.library) << "game code " << p.game;
    EXPECT_EQ(key_code_from_library(p.library), p.game) << "library code " << p.library;
  }
  EXPECT_EQ(KEY_LSHIFT, 115);
}

TEST(KeyTranslation, CodesOutsideEitherNumberingHaveNoPartner) {
  for (int library : {103, 108, 114, 127, -1, 500}) EXPECT_EQ(key_code_from_library(library), -1);
  for (int game : {-1, KEY41_MAX, 127, 1000}) EXPECT_EQ(key_code_to_library(game), -1);
}

TEST(KeyTranslation, ReadkeyValueKeepsTheCharacter) {
  EXPECT_EQ(readkey_value_from_library((KEY_A << 8) | 'a'), (KEY_A << 8) | 'a');
  EXPECT_EQ(readkey_value_from_library((115 << 8) | 0), KEY41_LSHIFT << 8);
  EXPECT_EQ(readkey_value_from_library((105 << 8) | ';'), ';'); // a key the game never had
}

bool only_lshift(int code) { return code == KEY41_LSHIFT; }

TEST(KeyTranslation, KeyDownReadsThroughTheSeamAndRejectsBadCodes) {
  set_key_state_reader(only_lshift);
  EXPECT_TRUE(key_down(KEY41_LSHIFT));
  EXPECT_FALSE(key_down(KEY_A));
  set_key_state_reader(nullptr);
  key[KEY_LSHIFT] = 1; // the library's own slot for Left Shift
  EXPECT_TRUE(key_down(KEY41_LSHIFT));
  key[KEY_LSHIFT] = 0;
  for (int bad : {-1, KEY41_MAX, 200}) EXPECT_FALSE(key_down(bad));
}

}  // namespace
