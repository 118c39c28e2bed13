// The one translation between the game's key numbering and the library's, and the library's
// keyboard reports as the frames get them.
#include "platform/keys.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include "platform/input_source.h"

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

TEST(KeyTranslation, ModifierKeysAndTheirFlags) {
  const struct {
    int code;
    int flag;
  } cases[] = {{KEY41_LSHIFT, key_mod_shift},  {KEY41_RSHIFT, key_mod_shift},
               {KEY41_LCONTROL, key_mod_ctrl}, {KEY41_RCONTROL, key_mod_ctrl},
               {KEY41_ALT, key_mod_alt},       {KEY41_ALTGR, 0},
               {KEY41_CAPSLOCK, 0},            {KEY_A, 0},
               {-1, 0}};
  for (const auto& c : cases) EXPECT_EQ(modifier_of_key(c.code), c.flag) << c.code;
  EXPECT_EQ(modifiers_held([](int code) { return code == KEY41_RSHIFT || code == KEY41_ALT; }),
            key_mod_shift | key_mod_alt);
  EXPECT_EQ(modifiers_held([](int code) { return code == KEY_LEFT; }), 0);
}

// The raw reports, a key going down or up with 0x80 for a release, in the library's numbering.
TEST(KeyTranslation, KeyReportsComeInTheGameNumbering) {
  const struct {
    const char* what;
    int scancode, shifts;
    input_event::kind_t kind;
    int code, modifiers;
  } cases[] = {
      {"a letter", KEY_A, 0, input_event::key_down, KEY_A, 0},
      {"its release", KEY_A | 0x80, 0, input_event::key_up, KEY_A, 0},
      {"Left Control, held with itself", 117, 0, input_event::key_down, KEY41_LCONTROL, key_mod_ctrl},
      {"Right Shift let go", 116 | 0x80, 0, input_event::key_up, KEY41_RSHIFT, 0},
      {"Alt with Shift held", 119, KB_SHIFT_FLAG, input_event::key_down, KEY41_ALT,
       key_mod_shift | key_mod_alt},
      {"a key the game never had", 105, 0, input_event::key_down, -1, 0},
  };
  for (const auto& c : cases) {
    const input_event e = key_report_from_library(c.scancode, c.shifts);
    EXPECT_EQ(e.kind, c.kind) << c.what;
    EXPECT_EQ(e.code, c.code) << c.what;
    EXPECT_EQ(e.modifiers, c.modifiers) << c.what;
  }
}

// Presses for the key buffer: the character kept, the scancode translated.
TEST(KeyTranslation, TypedReportsKeepTheCharacter) {
  const struct {
    const char* what;
    int character, scancode, shifts;
    int code, kept, modifiers;
  } cases[] = {
      {"a letter", 'a', KEY_A, 0, KEY_A, 'a', 0},
      {"a capital", 'A', KEY_A, KB_SHIFT_FLAG, KEY_A, 'A', key_mod_shift},
      {"an umlaut", 0xF6, KEY_COLON, 0, KEY_COLON, 0xF6, 0},
      {"beyond the 8-bit text", 0x20AC, KEY_E, KB_ALT_FLAG, KEY_E, key_char_undrawable, key_mod_alt},
      {"Control and a letter", 1, KEY_A, KB_CTRL_FLAG, KEY_A, 1, key_mod_ctrl},
      {"a key the game never had", ';', 105, 0, 0, ';', 0},
      {"a modifier's code", 0, 115, 0, KEY41_LSHIFT, 0, 0},
      {"no character", -1, KEY_F1, 0, KEY_F1, 0, 0},
  };
  for (const auto& c : cases) {
    const input_event e = typed_report_from_library(c.character, c.scancode, c.shifts);
    EXPECT_EQ(e.kind, input_event::typed) << c.what;
    EXPECT_EQ(e.code, c.code) << c.what;
    EXPECT_EQ(e.character, c.kept) << c.what;
    EXPECT_EQ(e.modifiers, c.modifiers) << c.what;
  }
}

// The key buffer's presses reach the frames, not the library's own buffer, until the keyboard
// is handed back for the library's message box.
TEST(KeyTranslation, TypedKeysBypassTheLibrarysBufferUntilHandedBack) {
  install_key_reports();
  int scancode = KEY_A;
  EXPECT_EQ(keyboard_ucallback('a', &scancode), 0);
  EXPECT_EQ(scancode, 0) << "dropped from the library's buffer";
  input_event got[4];
  ASSERT_EQ(take_library_key_reports(got, 4), 1);
  EXPECT_EQ(got[0].character, 'a');
  hand_keyboard_to_library();
  EXPECT_EQ(keyboard_ucallback, nullptr);
  keyboard_lowlevel_callback = nullptr;
  forget_library_key_reports();
}

}  // namespace
