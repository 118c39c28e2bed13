// The high-score tables: insertion rules, the file layout, loading bad files and merging, through
// a score book of one surface.
#include "scores/highscore_table.h"

#include <climits>
#include <cstring>
#include <initializer_list>
#include <string>

#include "common/score_entry.h"
#include "common/temp_dir.h"
#include "scores/score_book.h"

namespace {

// Fills score tables with predictable entries, puts them through insertion, saving, loading and
// merging, and checks both the entries in memory and the text of morli.cfg. The insertion tests
// work on a bare table, while the file tests go through a book that holds the sphere alone. Such a
// test changes the book's tables, calls save() or merge(), and then reads the file as text or
// loads it into a second book, so that a result held only in memory cannot pass. Entries are
// compared without their recordings, which have checks of their own.
void fill(score_table& table, std::initializer_list<int> scores, const char* stem = "p") {
  int place = 0;
  // Scores go in as given, without sorting, so callers pass them highest first and no more than
  // there are places. With the stem "hunt", place 2 becomes hunt2 with play time 12 and time
  // 1000002, values that later tests spell out in their file text.
  for (int s : scores) {
    std::string name = std::string(stem) + std::to_string(place);
    std::strcpy(table[place].name, name.c_str());
    table[place].score = s;
    table[place].playtime = 10 + place;
    table[place].time = 1000000 + place;
    ++place;
  }
}

// Type 0 is full, so an insertion there pushes out its 50 at place 9. Types 1 and 2 keep empty
// places after their three entries, and type 2 starts with a tie.
void fill_all(score_tables& tables) {
  fill(tables[0], {900, 800, 700, 600, 500, 400, 300, 200, 100, 50}, "trad");
  fill(tables[1], {90, 80, 70}, "hunt");
  fill(tables[2], {12, 12, 3}, "blind");
}

// Leaves the recording out: two entries that differ only there count as the same, so tests that
// care about recordings check them separately.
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

// The book hands out references to its live tables, so a before-and-after comparison needs a copy
// that later merges do not reach.
void copy_tables(score_tables& to, const score_tables& from) {
  for (int t = 0; t < game_type_count; ++t)
    for (int p = 0; p < highscore_places; ++p) to[t][p] = from[t][p];
}

// A book of the Sphere alone, as the file tests read and write it.
struct sphere_book {
  score_book book{{"sphere"}};
  // The dereference relies on "sphere" being in the list above: for a key outside its list the
  // book returns a null pointer.
  score_tables& tables() { return *book.change("sphere"); }
  const score_tables& read() const { return *book.tables("sphere"); }
};

} // namespace

TEST(HighscoreInsert, EmptyTableTakesAnyPositiveScoreAtTheTop) {
  static score_table table;
  EXPECT_STREQ(table[9].name, "Nobody");
  // A score of 0 does not qualify even when all places are empty, and the refused insertion below
  // must leave place 0 as "Nobody".
  EXPECT_FALSE(table_qualifies(table, 0));
  EXPECT_EQ(insert_into_table(table, score_entry("zero", 0, 1, 2)), -1);
  EXPECT_STREQ(table[0].name, "Nobody");
  EXPECT_TRUE(table_qualifies(table, 1));
  EXPECT_EQ(insert_into_table(table, score_entry("ann", 1, 7, 99)), 0);
  EXPECT_STREQ(table[0].name, "ann");
  EXPECT_EQ(table[0].playtime, 7);
  EXPECT_EQ(table[0].time, 99);
  EXPECT_STREQ(table[1].name, "Nobody");
}

TEST(HighscoreInsert, PlacesAndTies) {
  struct insert_case {
    int score;
    int place; // -1: does not enter
  };
  // Table 50, 40, 40, 30, 20, 20, 20, 10, 10, 10.
  const insert_case cases[] = {
      {60, 0}, {50, 1}, {41, 1}, {40, 3}, {31, 3}, {30, 4}, {20, 7}, {11, 7}, {10, -1}, {0, -1}, {-3, -1},
  };
  // A new score goes below all equal ones. The 40s hold places 1 and 2, so another 40 lands at 3.
  // The 20s hold 4 to 6, so another 20 lands at 7. A 10 would only tie with place 9 and stays out.
  for (const insert_case& c : cases) {
    static score_table table;
    // The table is static and still holds the previous case's insertion; filling all ten places
    // again resets it.
    fill(table, {50, 40, 40, 30, 20, 20, 20, 10, 10, 10});
    // Asked before the insertion, which changes the table: the prediction must agree with what the
    // insertion then does.
    EXPECT_EQ(table_qualifies(table, c.score), c.place >= 0) << c.score;
    ASSERT_EQ(insert_into_table(table, score_entry("new", c.score, 5, 6)), c.place) << c.score;
    if (c.place < 0) {
      EXPECT_STREQ(table[9].name, "p9");
      continue;
    }
    EXPECT_STREQ(table[c.place].name, "new");
    EXPECT_EQ(table[c.place].score, c.score);
    // Everything below moved down one place; the old place 9 is gone.
    for (int p = c.place + 1; p < highscore_places; ++p)
      EXPECT_EQ(table[p].name, "p" + std::to_string(p - 1)) << c.score << " place " << p;
    for (int p = 0; p + 1 < highscore_places; ++p) EXPECT_GE(table[p].score, table[p + 1].score);
  }
}

TEST(HighscoreInsert, ANameKeepsUpTo1023CharactersAndNoMore) {
  struct length_case {
    std::size_t given, kept;
  };
  // One below the limit, exactly at it and one above: of 1024 characters only the last is lost.
  for (const length_case c : {length_case{1022, 1022}, {1023, 1023}, {1024, 1023}}) {
    highscore_entry e;
    const std::string name(c.given, 'n');
    set_entry_name(e, name.c_str());
    EXPECT_EQ(std::string(e.name), name.substr(0, c.kept)) << c.given;
  }
}

TEST(HighscoreInsert, LongNamesAreCutAndTheRecordingMovesWithItsEntry) {
  static score_table table;
  std::string long_name(3000, 'w');
  ASSERT_EQ(insert_into_table(table, score_entry(long_name.c_str(), 5, 0, 0)), 0);
  EXPECT_EQ(std::strlen(table[0].name), static_cast<std::size_t>(highscore_name_max));
  // A null name is stored as an empty string, not as "Nobody". The score of 6 beats the 5 already
  // there, so this entry takes place 0 first.
  highscore_entry recorded = score_entry(nullptr, 6, 0, 0);
  recorded.recording = 77;
  ASSERT_EQ(insert_into_table(table, recorded), 0);
  EXPECT_STREQ(table[0].name, "");
  ASSERT_EQ(insert_into_table(table, score_entry("top", 9, 0, 0)), 0);
  // The 9 pushes the recorded entry from place 0 to 1. The id 77 must go along, and place 0 must
  // not keep it for the new entry.
  EXPECT_EQ(table[1].recording, 77u) << "the place moved down with its recording";
  EXPECT_EQ(table[0].recording, 0u);
}

TEST(HighscoreSections, NamedAfterKeyAndType) {
  char section[1024];
  // Type 0 uses the bare key and the other types append their number.
  score_section_name(section, "sphere", 0);
  EXPECT_STREQ(section, "sphere");
  score_section_name(section, "sphere", 1);
  EXPECT_STREQ(section, "sphere1");
  score_section_name(section, "sphere", 2);
  EXPECT_STREQ(section, "sphere2");
  std::string huge(5000, 'k');
  score_section_name(section, huge.c_str(), 2);
  // The buffer has 1024 bytes, so a key of 5000 characters is cut to leave room for the
  // terminator.
  EXPECT_EQ(std::strlen(section), 1023u);
}

using HighscoreFile = in_temp_dir;

TEST_F(HighscoreFile, SaveWritesEverySectionAndKeyAndReachesTheDiskAtOnce) {
  sphere_book b;
  fill_all(b.tables());
  ASSERT_TRUE(b.book.save());
  // Read the file behind the library's back while it is still the selected one.
  const std::string text = read_file("morli.cfg");
  for (const char* section : {"[sphere]", "[sphere1]", "[sphere2]"})
    EXPECT_NE(text.find(section), std::string::npos) << section;
  for (int p = 0; p < highscore_places; ++p)
    for (const char* stem : {"name", "score", "playtime", "time"}) {
      // The leading newline ties the match to the start of a line; without it "time0 = " would
      // also be found inside "playtime0 = ".
      std::string key = "\n" + std::string(stem) + std::to_string(p) + " = ";
      EXPECT_NE(text.find(key), std::string::npos) << key;
    }
  EXPECT_NE(text.find("name1 = hunt1"), std::string::npos);
  EXPECT_NE(text.find("score0 = 900"), std::string::npos);
  EXPECT_EQ(text.find("replay"), std::string::npos) << "no entry has a recording";
}

TEST_F(HighscoreFile, RoundTripThroughMorliCfgKeepsOtherSections) {
  // Neither section belongs to the sphere, so a save that rewrote the file from the book alone
  // would lose them.
  write_file("morli.cfg", "[game]\nstars = 3\n\n[torus1]\nname0 = other\nscore0 = 77\n");
  sphere_book b;
  fill_all(b.tables());
  // The top bit is set and all 64 bits matter: an id narrowed to 32 bits on its way through the
  // file would come back different.
  b.tables()[1][2].recording = 0xfedcba9876543210;
  ASSERT_TRUE(b.book.save());
  EXPECT_EQ(stored("morli.cfg", "sphere1", "replay2"), "fedcba9876543210 70 12 1000002 hunt2")
      << "the id, then the entry it belongs to";
  EXPECT_EQ(stored("morli.cfg", "sphere1", "replay1"), "<absent>");
  // This book also knows the torus, so it can show that the foreign [torus1] section survived and
  // loads as type 1 of that surface.
  score_book again({"sphere", "torus"});
  again.load();
  EXPECT_TRUE(same_tables(b.read(), *again.tables("sphere")));
  EXPECT_EQ((*again.tables("sphere"))[1][2].recording, 0xfedcba9876543210);
  EXPECT_EQ((*again.tables("sphere"))[1][1].recording, 0u);
  const score_tables& torus = *again.tables("torus");
  EXPECT_STREQ(torus[1][0].name, "other");
  EXPECT_EQ(torus[1][0].score, 77);
  EXPECT_STREQ(torus[0][0].name, "Nobody");
  // Selects the file for Allegro's config calls, so that the next line reads the saved [game]
  // section.
  set_config_file("morli.cfg");
  EXPECT_EQ(get_config_int("game", "stars", 0), 3);
}

TEST_F(HighscoreFile, AKeyWithoutASurfaceInTheBookNeverTouchesTheFile) {
  write_file("morli.cfg", "[sphere]\nname0 = ann\nscore0 = 5\n");
  score_book book({"torus"});
  book.load();
  EXPECT_EQ(book.tables("sphere"), nullptr);
  EXPECT_EQ(book.tables(nullptr), nullptr);
  EXPECT_EQ(book.change("sphere"), nullptr);
  EXPECT_FALSE(book.qualifies("sphere", 0, 100));
  EXPECT_FALSE(book.qualifies(nullptr, 0, 100));
  EXPECT_FALSE(book.clear("sphere", 0));
  // Asking for an unknown key, even through change() or clear(), leaves nothing to save, and a
  // save with nothing to do still reports success.
  EXPECT_TRUE(book.save()) << "nothing changed: nothing to write";
  EXPECT_EQ(read_file("morli.cfg"), "[sphere]\nname0 = ann\nscore0 = 5\n");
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
  sphere_book b;
  // Filled before loading so that leftovers would show: type 1 would still start with hunt0 if a
  // missing section were simply skipped.
  fill_all(b.tables());
  b.book.load();
  const score_tables& tables = b.read();
  EXPECT_EQ(std::strlen(tables[0][0].name), static_cast<std::size_t>(highscore_name_max));
  EXPECT_EQ(std::string(tables[0][0].name), long_name.substr(0, highscore_name_max));
  // Text that is no number reads as 0. A play time too large for an int is held at INT_MAX, while
  // the negative score of place 1 is kept as written.
  EXPECT_EQ(tables[0][0].score, 0);
  EXPECT_EQ(tables[0][0].playtime, INT_MAX);
  EXPECT_EQ(tables[0][0].time, -99999999999); // 64 bits wide: kept as written
  EXPECT_EQ(tables[0][1].score, -5);
  // Missing sections and keys read as empty places, not as what the tables held before.
  EXPECT_TRUE(same(tables[1][0], highscore_entry{}));
  EXPECT_TRUE(same(tables[2][9], highscore_entry{}));
  EXPECT_STREQ(tables[0][9].name, "Nobody");
}

TEST_F(HighscoreFile, MergingMorliCfgIntoItselfChangesNothing) {
  static score_tables before;
  sphere_book b;
  fill_all(b.tables());
  b.tables()[0][3].recording = 12345; // the same entry: it keeps its recording
  ASSERT_TRUE(b.book.save());
  // Taken after the save, so the comparison at the end shows that the merge left the file's text
  // as it was, including the recording's key.
  const std::string file_before = read_file("morli.cfg");
  copy_tables(before, b.read());
  ASSERT_TRUE(b.book.merge("morli.cfg"));
  EXPECT_TRUE(same_tables(before, b.read()));
  EXPECT_EQ(b.read()[0][3].recording, 12345u);
  EXPECT_EQ(read_file("morli.cfg"), file_before);
}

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
  sphere_book b;
  fill_all(b.tables()); // Traditional: 900 .. 100, 50 at place 9
  // In type 0, a's 100 ties with trad8 and takes place 9. Then b's 90 misses, which ends that
  // type, so the 2000 further down is not considered although it would have come first. In type 1
  // a duplicate is skipped without ending the type: hunt0 is already held, yet hunt1 and z after
  // it still enter.
  ASSERT_TRUE(b.book.merge("other.cfg"));
  const score_tables& tables = b.read();

  EXPECT_STREQ(tables[0][0].name, "trad0");
  EXPECT_STREQ(tables[0][8].name, "trad8");
  EXPECT_STREQ(tables[0][9].name, "a"); // 100 goes below the existing 100; 50 is lost
  for (const highscore_entry& e : tables[0]) {
    EXPECT_STRNE(e.name, "b"); // 90 cannot beat the new place 9 (100)
    EXPECT_STRNE(e.name, "never");
  }

  // The second hunt1 differs from the first only in its time, so it counts as another game and
  // goes below the equal 80. The 75 of z then fits between 80 and 70.
  const char* hunt[] = {"hunt0", "hunt1", "hunt1", "z", "hunt2", "Nobody"};
  for (int p = 0; p < 6; ++p) EXPECT_STREQ(tables[1][p].name, hunt[p]) << p;
  EXPECT_EQ(tables[1][2].time, 5);
  // The merged file has no [sphere2] section, which leaves type 2 as it was.
  EXPECT_STREQ(tables[2][0].name, "blind0");

  // The merged file is only read; the result is saved in morli.cfg.
  EXPECT_EQ(read_file("other.cfg"), other_before);
  sphere_book saved;
  saved.book.load();
  EXPECT_TRUE(same_tables(saved.read(), tables));
}

TEST_F(HighscoreFile, MergingSomethingThatIsNoScoreFileChangesNothing) {
  static score_tables before;
  sphere_book b;
  fill_all(b.tables());
  ASSERT_TRUE(b.book.save());
  const score_tables& tables = b.read();
  copy_tables(before, tables);
  const std::string cfg_before = read_file("morli.cfg");

  write_file("empty.cfg", "");
  std::string binary;
  // The bytes follow from the index alone, so each run merges the same 70000 bytes and the file
  // can be compared with them afterwards.
  for (int i = 0; i < 70000; ++i) binary += static_cast<char>((i * 7919 + i / 13) & 0xff);
  write_file("binary.cfg", binary);
  std::filesystem::create_directory("folder.cfg");

  for (const char* name : {"empty.cfg", "binary.cfg", "folder.cfg", "missing.cfg", "", "/dev/null"}) {
    // The result is not checked here, since what matters for these names is that tables and file
    // stay the same. Only the null name below has to return false.
    b.book.merge(name);
    EXPECT_TRUE(same_tables(before, tables)) << name;
    EXPECT_EQ(read_file("morli.cfg"), cfg_before) << name;
  }
  EXPECT_FALSE(b.book.merge(nullptr));
  EXPECT_TRUE(same_tables(before, tables));
  EXPECT_EQ(read_file("empty.cfg"), "");
  EXPECT_EQ(read_file("binary.cfg"), binary);
  // Trying to merge a file that does not exist must not create it.
  EXPECT_FALSE(std::filesystem::exists("missing.cfg"));
  EXPECT_TRUE(std::filesystem::is_directory("folder.cfg"));
}

// What a place's "replayP" gives it: only a key that names the entry in that place, or the one
// key elsewhere that names it after the places were moved without their keys.
TEST_F(HighscoreFile, ARecordingKeyGivesItsEntryAndNoOtherTheRecording) {
  struct key_case {
    const char* what;
    const char* lines; // the [sphere] section after its two places
    std::uint64_t first, second; // the recordings the places get
  };
  const char* places = "name0 = Ann Lee\nscore0 = 50\nplaytime0 = 5\ntime0 = 100\n"
                       "name1 = Bob\nscore1 = 40\nplaytime1 = 4\ntime1 = 200\n";
  // A key holds the id in hexadecimal, then score, play time, time and name. The name comes last
  // because it may contain spaces, as in "Ann Lee". A recording of 0 means none.
  const key_case cases[] = {
      {"its own keys", "replay0 = 00000000000000a1 50 5 100 Ann Lee\n"
                       "replay1 = 00000000000000B2 40 4 200 Bob\n", 0xa1, 0xb2},
      {"a key of another name", "replay0 = 00000000000000a1 50 5 100 Ann\n", 0, 0},
      {"of another score, play time or time",
       "replay0 = 00000000000000a1 51 5 100 Ann Lee\nreplay1 = 00000000000000b2 40 3 200 Bob\n",
       0, 0},
      {"moved one place down", "replay1 = 00000000000000a1 50 5 100 Ann Lee\n", 0xa1, 0},
      {"moved, and an older key of its own", "replay0 = 00000000000000a1 50 5 100 Ann Lee\n"
                                             "replay5 = 00000000000000c3 50 5 100 Ann Lee\n",
       0xa1, 0},
      {"two keys elsewhere", "replay4 = 00000000000000a1 50 5 100 Ann Lee\n"
                             "replay5 = 00000000000000c3 50 5 100 Ann Lee\n", 0, 0},
      {"id 0", "replay0 = 0000000000000000 50 5 100 Ann Lee\n", 0, 0},
      {"no id", "replay0 = zz 50 5 100 Ann Lee\n", 0, 0},
      {"an id too long", "replay0 = 1ffffffffffffffff 50 5 100 Ann Lee\n", 0, 0},
      {"a number missing", "replay0 = 00000000000000a1 50 5\n", 0, 0},
      {"a score beyond int", "replay1 = 00000000000000b2 99999999999 4 200 Bob\n", 0, 0},
  };
  for (const key_case& c : cases) {
    // Each case writes the whole file anew and loads it into a fresh book, so no key or recording
    // carries over. In "moved one place down", replay1 names Ann Lee, so place 0 gets a1 and Bob,
    // whose own slot held that key, gets nothing.
    write_file("morli.cfg", std::string("[sphere]\n") + places + c.lines);
    sphere_book b;
    b.book.load();
    EXPECT_EQ(b.read()[0][0].recording, c.first) << c.what;
    EXPECT_EQ(b.read()[0][1].recording, c.second) << c.what;
  }

  // Two places holding one entry: either key could be the other game's, so neither is taken.
  write_file("morli.cfg", "[sphere]\n"
                          "name0 = Ann\nscore0 = 50\nplaytime0 = 5\ntime0 = 100\n"
                          "name1 = Ann\nscore1 = 50\nplaytime1 = 5\ntime1 = 100\n"
                          "replay0 = 00000000000000a1 50 5 100 Ann\n"
                          "replay1 = 00000000000000b2 50 5 100 Ann\n");
  sphere_book twins;
  twins.book.load();
  // Each key sits in its own place and matches it in full, which would be enough for a single
  // entry; the identical twin is what makes both fail.
  EXPECT_EQ(twins.read()[0][0].recording, 0u);
  EXPECT_EQ(twins.read()[0][1].recording, 0u);
}
