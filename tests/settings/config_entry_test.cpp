// Config entries and config_set: what reaches the file and the variables, and the index rules.
#include <allegro.h>
#include <gtest/gtest.h>

#include "settings/config_entry.h"
#include "settings/config_set.h"
#include "common/temp_dir.h"

namespace {
// Checks how settings travel between a config file and the variables bound to them. A config_set
// collects entries that each point at a variable; load fills those variables from one section,
// save writes them out, and the destructor writes them again. Nothing is written until a load has
// given the set its file, and setting the file member to null stops the write at destruction.
// Tests that look at what the destructor wrote therefore keep the set in an inner block and read
// the file after it.
const multi_choice three[] = {{0, "Zero"}, {1, "One"}, {2, "Two"}};
const resolution_choice sizes[] = {{320, 200, "Small"}, {640, 480, "Medium"}, {800, 600, "Big"}};

using config_entry_test = in_temp_dir;

TEST(choice_index, picks_value_then_default_then_first) {
  struct row { int value, def, expected; };
  const row rows[] = {
      {2, 0, 2},   // in the table
      {7, 1, 1},   // not in it: the default's position
      {7, 9, 0},   // default not in it either: the first choice
      {-1, 0, 0},
  };
  for (const row& r : rows)
    EXPECT_EQ(choice_index(three, 3, r.value, r.def), r.expected) << r.value << "/" << r.def;

  // Here positions and values differ, so returning the value by mistake would show. 3 stands at
  // positions 1 and 2 and gives 1; 4 is not in the table, so the default 3 is looked up and gives
  // 1 as well.
  const multi_choice shuffled[] = {{5, "Five"}, {3, "Three"}, {3, "Again"}};
  EXPECT_EQ(choice_index(shuffled, 3, 3, 5), 1) << "first match wins";
  EXPECT_EQ(choice_index(shuffled, 3, 4, 3), 1);
}

TEST(choice_index, resolution_compares_both_halves) {
  EXPECT_EQ(resolution_index(sizes, 3, 800, 600, 640, 480), 2);
  // 800 is the width of "Big" and 480 the height of "Medium". No single row has both, so the
  // default 640 by 480 decides, at position 1.
  EXPECT_EQ(resolution_index(sizes, 3, 800, 480, 640, 480), 1) << "half a match is no match";
  EXPECT_EQ(resolution_index(sizes, 3, 1, 1, 2, 2), 0);
}

TEST_F(config_entry_test, values_load_from_the_file_or_their_defaults) {
  write_file("t.cfg",
             "[s]\nnumber = 17\nflag = 5\noff = 0\nword = abc\nkey = 26\n"
             "screen_width = 800\nscreen_height = 600\n");
  int number = 0, missing = 0, word = 0, key = 0, w = 0, h = 0;
  // off and absent start as true although false is expected, so a load that skipped them would
  // fail the test. The default of off is true too, which shows that a stored 0 wins over the
  // default.
  bool flag = false, off = true, absent = true;
  config_set set("s");
  set.add(new int_entry("number", &number, 3, nullptr));
  set.add(new int_entry("missing", &missing, 42, nullptr));
  set.add(new int_entry("word", &word, 9, nullptr));
  set.add(new bool_entry("flag", &flag, false, nullptr, "Yes", "No"));
  set.add(new bool_entry("off", &off, true, nullptr, "Yes", "No"));
  set.add(new bool_entry("absent", &absent, false, nullptr, "Yes", "No"));
  set.add(new key_entry("key", &key, 84, nullptr));
  // The prefix goes in front of "width" and "height", so this one entry reads two keys and fills
  // two variables.
  set.add(new resolution_entry("screen_", &w, &h, 640, 480, 3, sizes, "Size:"));
  set.load("t.cfg");

  EXPECT_EQ(number, 17);
  EXPECT_EQ(missing, 42);
  EXPECT_EQ(word, 0) << "text that is no number reads as the library reads it";
  EXPECT_TRUE(flag) << "any nonzero number is true";
  EXPECT_FALSE(off);
  EXPECT_FALSE(absent);
  EXPECT_EQ(key, 26);
  EXPECT_EQ(w, 800);
  EXPECT_EQ(h, 600);
}

TEST_F(config_entry_test, key_codes_outside_the_keyboard_fall_back_to_the_default) {
  struct row { const char* stored; int expected; };
  // 114 is the highest code accepted and 115 the first one refused; 0 is accepted too. key starts
  // at -5, which no row expects, so a variable left untouched is noticed.
  const row rows[] = {{"0", 0}, {"114", 114}, {"115", 84}, {"-1", 84}, {"99999", 84},
                      {"2147483647", 84}};
  for (const row& r : rows) {
    write_file("k.cfg", std::string("[s]\nkey = ") + r.stored + "\n");
    int key = -5;
    config_set set("s");
    set.add(new key_entry("key", &key, 84, "Key:"));
    set.load("k.cfg");
    EXPECT_EQ(key, r.expected) << r.stored;
    set.file = nullptr; // keep the destructor from writing
  }
}

TEST_F(config_entry_test, scale_and_frame_cap_read_bad_values_as_their_defaults) {
  // The game's two file-only numbers: scale 0-8 (default 0) and maxfps 0-1000 (default 120).
  struct row { const char* stored; int scale, maxfps; };
  // Each text is stored under both keys, so one row tests two ranges: 9 is too large for scale,
  // which becomes 0, but maxfps keeps it. A number out of range gives the default and not the
  // nearest bound, so 1001 makes maxfps 120, not 1000. Words give the default as well, unlike
  // int_entry, which reads them as 0.
  const row rows[] = {
      {nullptr, 0, 120}, // missing
      {"0", 0, 0},       // automatic scale; no frame cap
      {"1", 1, 1},
      {"8", 8, 8},
      {"9", 0, 9},
      {"60", 0, 60},
      {"1000", 0, 1000},
      {"1001", 0, 120},
      {"-1", 0, 120},
      {" 3 ", 3, 3},     // spaces around a number are fine
      {"3x", 0, 120},    // a number with more after it is not
      {"abc", 0, 120},
      {"", 0, 120},
      {"99999999999999999999", 0, 120},
  };
  for (const row& r : rows) {
    std::string text = "[s]\n";
    if (r.stored) text += std::string("scale = ") + r.stored + "\nmaxfps = " + r.stored + "\n";
    write_file("r.cfg", text);
    int scale = -5, maxfps = -5;
    config_set set("s");
    // The numbers after the pointer are the default, the lowest and the highest accepted value.
    set.add(new ranged_entry("scale", &scale, 0, 0, 8));
    set.add(new ranged_entry("maxfps", &maxfps, 120, 0, 1000));
    set.load("r.cfg");
    EXPECT_EQ(scale, r.scale) << (r.stored ? r.stored : "(missing)");
    EXPECT_EQ(maxfps, r.maxfps) << (r.stored ? r.stored : "(missing)");
    set.file = nullptr; // keep the destructor from writing
  }
}

TEST_F(config_entry_test, save_writes_numbers_and_bool_as_one) {
  write_file("t.cfg", "[s]\nflag = 5\n");
  {
    int number = 0, w = 0, h = 0;
    bool flag = false;
    config_set set("s");
    set.add(new int_entry("number", &number, 3, nullptr));
    set.add(new bool_entry("flag", &flag, false, nullptr, "Yes", "No"));
    set.add(new resolution_entry(nullptr, &w, &h, 640, 480, 3, sizes, "Size:"));
    set.add(new spacer_entry(4));
    // This entry and the next have no variable behind them, so load and save must get past a null
    // pointer.
    set.add(new double_entry("ratio", nullptr, 0.5, nullptr));
    set.add(new string_entry("text", nullptr, "x", nullptr));
    // The load has to come before the save, because it gives the set its file. It also sets w and
    // h to 640 and 480, as the file has no size.
    set.load("t.cfg");
    number = -12;
    set.save();
    // Read while the set is still alive, so the destructor's write cannot hide a save that did
    // nothing.
    EXPECT_EQ(stored("t.cfg", "s", "number"), "-12") << "save reaches the disk at once";
  }
  EXPECT_EQ(stored("t.cfg", "s", "flag"), "1");
  EXPECT_EQ(stored("t.cfg", "s", "width"), "640") << "a null prefix gives plain keys";
  EXPECT_EQ(stored("t.cfg", "s", "height"), "480");
  EXPECT_EQ(stored("t.cfg", "s", "ratio"), "<absent>") << "doubles are not stored";
  EXPECT_EQ(stored("t.cfg", "s", "text"), "<absent>") << "strings are not stored";
}

TEST_F(config_entry_test, loading_writes_nothing) {
  const std::string text = "[s]\nnumber = 8\n";
  write_file("t.cfg", text);
  int number = 0, other = 0;
  config_set set("s");
  set.add(new int_entry("number", &number, 3, nullptr));
  set.add(new int_entry("other", &other, 4, nullptr));
  set.load("t.cfg");
  number = 100;
  set.load("t.cfg");
  EXPECT_EQ(number, 8) << "a second load takes the file's value again";
  EXPECT_EQ(other, 4);
  set_config_data("", 0); // whatever the library kept would be written now
  EXPECT_EQ(read_file("t.cfg"), text);
  set.file = nullptr;
}

TEST_F(config_entry_test, nothing_is_written_before_a_file_was_loaded) {
  // Adding the entry, saving and destroying the set all leave the variable alone, so it ends as 5
  // and not as the default 3.
  int number = 5;
  {
    config_set set("s");
    set.add(new int_entry("number", &number, 3, nullptr));
    set.save();
  }
  set_config_data("", 0);
  EXPECT_FALSE(file_exists("morli.cfg"));
  EXPECT_EQ(number, 5);
}

TEST_F(config_entry_test, destructor_writes_every_entry_in_its_section) {
  write_file("t.cfg", "[other]\nkeep = 1\n");
  {
    int a = 0, b = 0;
    config_set set("s");
    set.add(new int_entry("a", &a, 1, nullptr));
    set.add(new int_entry("b", &b, 2, nullptr));
    set.load("t.cfg");
    // No save follows; the 7 reaches the file when the set is destroyed at the end of this block.
    // The file never had a, which is written with the default that load gave it.
    b = 7;
  }
  EXPECT_EQ(stored("t.cfg", "s", "a"), "1");
  EXPECT_EQ(stored("t.cfg", "s", "b"), "7");
  EXPECT_EQ(stored("t.cfg", "other", "keep"), "1") << "other sections survive";
}
}  // namespace
