#include "platform/keys.h"
#include "platform/test_seams.h"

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
  platform_seams().key_state = only_lshift;
  EXPECT_TRUE(key_down(KEY41_LSHIFT));
  EXPECT_FALSE(key_down(KEY_A));
  platform_seams().key_state = nullptr;
  key[KEY_LSHIFT] = 1; // the library's own slot for Left Shift
  EXPECT_TRUE(key_down(KEY41_LSHIFT));
  key[KEY_LSHIFT] = 0;
  for (int bad : {-1, KEY41_MAX, 200}) EXPECT_FALSE(key_down(bad));
}

}  // namespace

namespace {

// The library's input thread reports a press as the raw key index, a release with 0x80 added.
void library_press(int index) { keyboard_lowlevel_callback(index); }
void library_release(int index) { keyboard_lowlevel_callback(index | 0x80); }

class KeyTaps : public ::testing::Test {
 protected:
  void SetUp() override {
    platform_seams().key_state = nullptr; // the library's key[] array, all up: no keyboard here
    install_key_taps();
  }
  void TearDown() override {
    keep_key_taps(false);
    keyboard_lowlevel_callback = nullptr;
  }
};

TEST_F(KeyTaps, ATapBetweenTwoFramesCountsOnce) {
  keep_key_taps(true);
  struct {
    int game_code;
    int library_index;
  } keys[] = {{KEY_ESC, KEY_ESC}, {KEY_LEFT, KEY_LEFT}, {KEY41_LCONTROL, KEY_LCONTROL}};
  for (const auto& k : keys) {
    take_key_taps(); // a frame begins and reads its keys
    EXPECT_FALSE(key_down(k.game_code));
    // Pressed and released while that frame still draws: a tap it has not seen.
    library_press(k.library_index);
    library_release(k.library_index);
    take_key_taps(); // the next frame
    EXPECT_TRUE(key_down(k.game_code)) << k.game_code << ": the frame after the tap sees it";
    EXPECT_TRUE(key_down(k.game_code)) << k.game_code << ": for the whole frame";
    take_key_taps();
    EXPECT_FALSE(key_down(k.game_code)) << k.game_code << ": counted once";
  }
  // A release alone is no tap, and other keys stay up.
  library_release(KEY_RIGHT);
  take_key_taps();
  EXPECT_FALSE(key_down(KEY_RIGHT));
  library_press(KEY_UP);
  take_key_taps();
  EXPECT_FALSE(key_down(KEY_DOWN));
}

TEST_F(KeyTaps, MenusReadKeysAsTheyAre) {
  keep_key_taps(false);
  library_press(KEY_ESC);
  library_release(KEY_ESC);
  EXPECT_FALSE(key_down(KEY_ESC));
  // Taps seen while they were not kept do not show up once play starts.
  keep_key_taps(true);
  take_key_taps();
  EXPECT_FALSE(key_down(KEY_ESC));
}

}  // namespace
