// Outside text on the terminal: printable UTF-8 passes as it is; control characters, broken
// UTF-8 and the backslash come out as escapes, so nothing can start a line or move the cursor.
#include "support/terminal_text.h"

#include <gtest/gtest.h>

namespace {

TEST(terminal_text, escapes_what_could_move_the_cursor_or_forge_a_line) {
  struct case_ {
    std::string in;
    std::string out;
  } cases[] = {
      {"replays/last.replay", "replays/last.replay"},
      {"my game.replay", "my game.replay"},
      {"J\xC3\xB6rg M\xC3\xBCller \xE2\x82\xAC \xF0\x9F\x90\x9B", "J\xC3\xB6rg M\xC3\xBCller \xE2\x82\xAC \xF0\x9F\x90\x9B"},
      {"a\nb.replay: Sphere, Traditional: ok", "a\\nb.replay: Sphere, Traditional: ok"},
      {"tab\there\r", "tab\\there\\r"},
      {"\x1b[2J\x07", "\\x1B[2J\\x07"},
      {"del\x7f", "del\\x7F"},
      {"back\\slash", "back\\\\slash"},
      {"c1 \xC2\x9B" "31m", "c1 \\xC2\\x9B31m"},    // CSI as a UTF-8 character
      {"lone \x9B" "31m", "lone \\x9B31m"},         // CSI as a raw byte
      {"cut \xC3", "cut \\xC3"},                    // a sequence cut short
      {"overlong \xC0\xAF", "overlong \\xC0\\xAF"},
      {"surrogate \xED\xA0\x80", "surrogate \\xED\\xA0\\x80"},
      {"past the last \xF4\x90\x80\x80", "past the last \\xF4\\x90\\x80\\x80"},
      {std::string("nul\0after", 9), "nul\\x00after"},
      {"", ""},
  };
  for (const case_& c : cases) EXPECT_EQ(terminal_text(c.in), c.out) << c.in;
}

TEST(terminal_text, latin1_becomes_utf8_and_its_controls_escapes) {
  EXPECT_EQ(terminal_text_from_latin1("J\xF6rg M\xFCller"), "J\xC3\xB6rg M\xC3\xBCller");
  EXPECT_EQ(terminal_text_from_latin1("M\xF6" "bius strip"), "M\xC3\xB6" "bius strip");
  EXPECT_EQ(terminal_text_from_latin1("\xA0\xFF"), "\xC2\xA0\xC3\xBF");
  EXPECT_EQ(terminal_text_from_latin1("x\n\x9B\x1b\\"), "x\\n\\x9B\\x1B\\\\");
}

} // namespace
