// The high-score tables: insertion rules, the file layout, loading bad files and merging.
#include "scores/highscore_table.h"

#include <climits>
#include <cstring>
#include <initializer_list>
#include <string>

#include "common/temp_dir.h"

namespace {

// Fills the first places only and leaves the rest as they were, so the list must not be longer
// than the table. The other fields follow from the place: with stem "hunt", place 1 gets the name
// hunt1, a playtime of 11 and the time 1000001.
void fill(score_table& table, std::initializer_list<int> scores, const char* stem = "p") {
  int place = 0;
  for (int s : scores) {
    std::string name = std::string(stem) + std::to_string(place);
    std::strcpy(table[place].name, name.c_str());
    table[place].score = s;
    table[place].playtime = 10 + place;
    table[place].time = 1000000 + place;
    ++place;
  }
}

// The first table is full; the other two leave seven places empty, so both kinds are saved, loaded
// and merged. The third holds a tie, 12 and 12, whose order must survive.
void fill_all(score_tables& tables) {
  fill(tables[0], {900, 800, 700, 600, 500, 400, 300, 200, 100, 50}, "trad");
  fill(tables[1], {90, 80, 70}, "hunt");
  fill(tables[2], {12, 12, 3}, "blind");
}

// Compares the text of the names up to the terminator, not the whole buffers, whose remaining
// bytes carry no meaning.
bool same(const highscore_entry& a, const highscore_entry& b) {
  return std::strcmp(a.name, b.name) == 0 && a.score == b.score && a.playtime == b.playtime &&
         a.time == b.time;
}

bool same_tables(const score_tables& a, const score_tables& b) {
  for (int t = 0; t < game_type_count; ++t)
    for (int p = 0; p < highscore_places; ++p)
      if (!same(a[t][p], b[t][p])) return false;
  return true;
}

void copy_tables(score_tables& to, const score_tables& from) {
  for (int t = 0; t < game_type_count; ++t)
    for (int p = 0; p < highscore_places; ++p) to[t][p] = from[t][p];
}

} // namespace

// A score must be greater than that of the last place. An empty place holds 0, so 0 is refused
// even in an empty table and 1 is enough to get in.
TEST(HighscoreInsert, EmptyTableTakesAnyPositiveScoreAtTheTop) {
  static score_table table;
  EXPECT_STREQ(table[9].name, "Nobody");
  EXPECT_FALSE(table_qualifies("sphere", table, 0));
  EXPECT_EQ(insert_into_table(table, "zero", 0, 1, 2), -1);
  EXPECT_STREQ(table[0].name, "Nobody");
  EXPECT_TRUE(table_qualifies("sphere", table, 1));
  EXPECT_EQ(insert_into_table(table, "ann", 1, 7, 99), 0);
  EXPECT_STREQ(table[0].name, "ann");
  EXPECT_EQ(table[0].playtime, 7);
  EXPECT_EQ(table[0].time, 99);
  EXPECT_STREQ(table[1].name, "Nobody");
}

// A new score goes below the ones equal to it: 40 passes 50, 40 and 40 and takes place 3. A tie
// with the last place has nowhere to go, so 10 is refused while 11 takes place 7.
TEST(HighscoreInsert, PlacesAndTies) {
  struct insert_case {
    int score;
    int place; // -1: does not enter
  };
  // Table 50, 40, 40, 30, 20, 20, 20, 10, 10, 10.
  const insert_case cases[] = {
      {60, 0}, {50, 1}, {41, 1}, {40, 3}, {31, 3}, {30, 4}, {20, 7}, {11, 7}, {10, -1}, {0, -1}, {-3, -1},
  };
  for (const insert_case& c : cases) {
    // The table is static and keeps the contents of the previous case, so the fill below has to
    // set all ten places again.
    static score_table table;
    fill(table, {50, 40, 40, 30, 20, 20, 20, 10, 10, 10});
    // Asked before the insertion, which changes the table. The two functions must agree: a score
    // qualifies exactly when it is given a place.
    EXPECT_EQ(table_qualifies("sphere", table, c.score), c.place >= 0) << c.score;
    ASSERT_EQ(insert_into_table(table, "new", c.score, 5, 6), c.place) << c.score;
    if (c.place < 0) {
      EXPECT_STREQ(table[9].name, "p9");
      continue;
    }
    EXPECT_STREQ(table[c.place].name, "new");
    EXPECT_EQ(table[c.place].score, c.score);
    // Everything below moved down one place; the old place 9 is gone.
    for (int p = c.place + 1; p < highscore_places; ++p)
      EXPECT_EQ(table[p].name, "p" + std::to_string(p - 1)) << c.score << " place " << p;
    // The table must stay in descending order, with equal neighbours allowed.
    for (int p = 0; p + 1 < highscore_places; ++p) EXPECT_GE(table[p].score, table[p + 1].score);
  }
}

// Without a key no score qualifies, however high. A name beyond highscore_name_max characters is
// cut to that length, and a null name is stored as an empty one.
TEST(HighscoreInsert, NullKeyNeverQualifiesAndLongNamesAreCut) {
  static score_table table;
  EXPECT_FALSE(table_qualifies(nullptr, table, 1000));
  std::string long_name(3000, 'w');
  ASSERT_EQ(insert_into_table(table, long_name.c_str(), 5, 0, 0), 0);
  EXPECT_EQ(std::strlen(table[0].name), static_cast<std::size_t>(highscore_name_max));
  ASSERT_EQ(insert_into_table(table, nullptr, 6, 0, 0), 0);
  EXPECT_STREQ(table[0].name, "");
}

// Type 0 has the bare key as its section name; the other types add their number.
TEST(HighscoreSections, NamedAfterKeyAndType) {
  char section[1024];
  score_section_name(section, "sphere", 0);
  EXPECT_STREQ(section, "sphere");
  score_section_name(section, "sphere", 1);
  EXPECT_STREQ(section, "sphere1");
  score_section_name(section, "sphere", 2);
  EXPECT_STREQ(section, "sphere2");
  std::string huge(5000, 'k');
  score_section_name(section, huge.c_str(), 2);
  // An overlong key fills the buffer of 1024 up to its last byte, which is left for the
  // terminator.
  EXPECT_EQ(std::strlen(section), 1023u);
}

using HighscoreFile = in_temp_dir;

TEST_F(HighscoreFile, SaveWritesEverySectionAndKeyAndReachesTheDiskAtOnce) {
  static score_tables tables;
  fill_all(tables);
  save_score_tables("sphere", tables);
  // Read the file behind the library's back while it is still the selected one.
  const std::string text = read_file("morli.cfg");
  // The closing bracket is part of the search, so [sphere1] can't pass for [sphere].
  for (const char* section : {"[sphere]", "[sphere1]", "[sphere2]"})
    EXPECT_NE(text.find(section), std::string::npos) << section;
  for (int p = 0; p < highscore_places; ++p)
    for (const char* stem : {"name", "score", "playtime", "time"}) {
      // The line break in front ties the key to the start of a line; without it, time0 would also
      // be found inside playtime0.
      std::string key = "\n" + std::string(stem) + std::to_string(p) + " = ";
      EXPECT_NE(text.find(key), std::string::npos) << key;
    }
  EXPECT_NE(text.find("name1 = hunt1"), std::string::npos);
  EXPECT_NE(text.find("score0 = 900"), std::string::npos);
}

TEST_F(HighscoreFile, RoundTripThroughMorliCfgKeepsOtherSections) {
  // The file already holds a foreign section and one of another surface, and saving must leave
  // both in place.
  write_file("morli.cfg", "[game]\nstars = 3\n\n[torus1]\nname0 = other\nscore0 = 77\n");
  static score_tables tables, loaded, torus;
  fill_all(tables);
  save_score_tables("sphere", tables);
  load_score_tables("sphere", loaded);
  EXPECT_TRUE(same_tables(tables, loaded));
  load_score_tables("torus", torus);
  EXPECT_STREQ(torus[1][0].name, "other");
  EXPECT_EQ(torus[1][0].score, 77);
  // The file has no [torus] section, so type 0 loads as empty places even though [torus1] is
  // there.
  EXPECT_STREQ(torus[0][0].name, "Nobody");
  // Selects the file again, since get_config_int reads from whichever file is current.
  set_config_file("morli.cfg");
  EXPECT_EQ(get_config_int("game", "stars", 0), 3);
}

// With a null key, loading still empties the tables, while saving and merging leave both the
// tables and the file alone.
TEST_F(HighscoreFile, NullKeyNeverTouchesTheFile) {
  write_file("morli.cfg", "[sphere]\nname0 = ann\nscore0 = 5\n");
  static score_tables tables;
  fill_all(tables);
  load_score_tables(nullptr, tables);
  for (const score_table& t : tables)
    for (const highscore_entry& e : t) EXPECT_TRUE(same(e, highscore_entry{}));
  // Filled again because the load emptied them; a save that ignored the null key would now have
  // something to write.
  fill_all(tables);
  save_score_tables(nullptr, tables);
  merge_score_tables(nullptr, tables, "morli.cfg");
  EXPECT_EQ(read_file("morli.cfg"), "[sphere]\nname0 = ann\nscore0 = 5\n");
  EXPECT_STREQ(tables[0][0].name, "trad0");
}

TEST_F(HighscoreFile, BadValuesLoadWithinRange) {
  const std::string long_name(5000, 'x');
  write_file("morli.cfg",
             "[sphere]\n"
             "name0 = " + long_name + "\n"
             "score0 = lots\n"
             "playtime0 = 99999999999\n"
             "time0 = -99999999999\n"
             "score1 = -5\n"
             "a line without an equals sign\n"
             "=\n"
             "[sphere]\n"
             "name2 = twice\n"
             "[sphere2\n"
             "score3 = 12abc\n");
  static score_tables tables;
  // Filled beforehand, so that any value the load fails to overwrite is noticed below.
  fill_all(tables);
  load_score_tables("sphere", tables);
  EXPECT_EQ(std::strlen(tables[0][0].name), static_cast<std::size_t>(highscore_name_max));
  EXPECT_EQ(std::string(tables[0][0].name), long_name.substr(0, highscore_name_max));
  // Text that isn't a number reads as 0, and a playtime too large for an int is held at INT_MAX. A
  // negative score is kept as written, although insertion would refuse it.
  EXPECT_EQ(tables[0][0].score, 0);
  EXPECT_EQ(tables[0][0].playtime, INT_MAX);
  EXPECT_EQ(tables[0][0].time, -99999999999); // 64 bits wide: kept as written
  EXPECT_EQ(tables[0][1].score, -5);
  // Missing sections and keys read as empty places, not as what the tables held before.
  EXPECT_TRUE(same(tables[1][0], highscore_entry{}));
  EXPECT_TRUE(same(tables[2][9], highscore_entry{}));
  EXPECT_STREQ(tables[0][9].name, "Nobody");
}

// Every entry read is already held, so none is inserted a second time, and the file stays the same
// byte for byte.
TEST_F(HighscoreFile, MergingMorliCfgIntoItselfChangesNothing) {
  static score_tables tables, before;
  fill_all(tables);
  save_score_tables("sphere", tables);
  const std::string file_before = read_file("morli.cfg");
  copy_tables(before, tables);
  merge_score_tables("sphere", tables, "morli.cfg");
  EXPECT_TRUE(same_tables(before, tables));
  EXPECT_EQ(read_file("morli.cfg"), file_before);
}

// In the first table 100 enters at place 9, then 90 misses and ends the reading of that type, so
// the 2000 further down is never taken. The miss doesn't stop the next type. There an entry that
// is already held is passed over without ending the reading.
TEST_F(HighscoreFile, MergeStopsAtTheFirstMissPerTypeAndSkipsDuplicates) {
  write_file("other.cfg",
             "[sphere]\n"
             "name0 = a\nscore0 = 100\nplaytime0 = 1\ntime0 = 1\n"
             "name1 = b\nscore1 = 90\nplaytime1 = 1\ntime1 = 1\n"
             "name2 = c\nscore2 = 5\n"
             "name3 = never\nscore3 = 2000\n"
             "[sphere1]\n"
             "name0 = hunt0\nscore0 = 90\nplaytime0 = 10\ntime0 = 1000000\n"  // already held
             "name1 = hunt1\nscore1 = 80\nplaytime1 = 11\ntime1 = 5\n"        // a different date
             "name2 = z\nscore2 = 75\nplaytime2 = 3\ntime2 = 4\n");
  const std::string other_before = read_file("other.cfg");
  static score_tables tables;
  fill_all(tables); // Traditional: 900 .. 100, 50 at place 9
  merge_score_tables("sphere", tables, "other.cfg");

  EXPECT_STREQ(tables[0][0].name, "trad0");
  EXPECT_STREQ(tables[0][8].name, "trad8");
  EXPECT_STREQ(tables[0][9].name, "a"); // 100 goes below the existing 100; 50 is lost
  for (const highscore_entry& e : tables[0]) {
    EXPECT_STRNE(e.name, "b"); // 90 cannot beat the new place 9 (100)
    EXPECT_STRNE(e.name, "never");
  }

  // The second hunt1 differs from the held one only in its time, so it counts as a new entry and
  // goes below its equal at 80. Then 75 fits between 80 and 70.
  const char* hunt[] = {"hunt0", "hunt1", "hunt1", "z", "hunt2", "Nobody"};
  for (int p = 0; p < 6; ++p) EXPECT_STREQ(tables[1][p].name, hunt[p]) << p;
  EXPECT_EQ(tables[1][2].time, 5);
  // The other file has no section for this type, so its table is unchanged.
  EXPECT_STREQ(tables[2][0].name, "blind0");

  // The merged file is only read; the result is saved in morli.cfg.
  EXPECT_EQ(read_file("other.cfg"), other_before);
  static score_tables saved;
  // Loaded back from morli.cfg to show that the merge saved what it left in memory.
  load_score_tables("sphere", saved);
  EXPECT_TRUE(same_tables(saved, tables));
}

TEST_F(HighscoreFile, MergingSomethingThatIsNoScoreFileChangesNothing) {
  static score_tables tables, before;
  fill_all(tables);
  save_score_tables("sphere", tables);
  copy_tables(before, tables);
  const std::string cfg_before = read_file("morli.cfg");

  write_file("empty.cfg", "");
  std::string binary;
  // A fixed formula gives the same bytes on every run, zero bytes among them. The largest product,
  // about 554 million, still fits in an int.
  for (int i = 0; i < 70000; ++i) binary += static_cast<char>((i * 7919 + i / 13) & 0xff);
  write_file("binary.cfg", binary);
  std::filesystem::create_directory("folder.cfg");

  // An empty file, raw bytes, a directory, a name that doesn't exist, an empty name and a device:
  // each must leave the tables and morli.cfg as they were.
  for (const char* name : {"empty.cfg", "binary.cfg", "folder.cfg", "missing.cfg", "", "/dev/null"}) {
    merge_score_tables("sphere", tables, name);
    EXPECT_TRUE(same_tables(before, tables)) << name;
    EXPECT_EQ(read_file("morli.cfg"), cfg_before) << name;
  }
  merge_score_tables("sphere", tables, nullptr);
  EXPECT_TRUE(same_tables(before, tables));
  EXPECT_EQ(read_file("empty.cfg"), "");
  EXPECT_EQ(read_file("binary.cfg"), binary);
  // Trying to merge a file that isn't there must not create it.
  EXPECT_FALSE(std::filesystem::exists("missing.cfg"));
  EXPECT_TRUE(std::filesystem::is_directory("folder.cfg"));
}
