// The score book: tables by surface key, a finished game entered into the section of its type,
// only the changed tables written, and a merge that reads the other file once and saves once.
#include "scores/score_book.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/temp_dir.h"
#include "game/finished_game.h"
#include "support/test_seams.h"

namespace {

// A game that ended with this score; its recording is not kept (it replayed as nothing).
finished_game game_of(const char* surface, int type, int score, double play_time = 61.7,
                      std::int64_t when = 1700000000) {
  // The score goes in twice, into the game and into its outcome, and the outcome is marked
  // finished; a test that wants a refusal changes just one of these afterwards.
  finished_game g;
  g.surface = surface;
  g.type = type;
  g.score = score;
  g.play_time = play_time;
  g.end_time = when;
  g.id = 1;
  g.outcome.finished = true;
  g.outcome.score = score;
  return g;
}

// Global because the hooks are plain function pointers and cannot capture a fixture; SetUp empties
// both so that no test sees another's calls.
std::vector<std::string> commits, selected;
// A null name is recorded as an empty one, since a std::string cannot be built from a null
// pointer.
void note_commit(const char* file) { commits.push_back(file ? file : ""); }
void note_select(const char* file) { selected.push_back(file ? file : ""); }

class score_book_test : public in_temp_dir {
 protected:
  void SetUp() override {
    in_temp_dir::SetUp();
    commits.clear();
    selected.clear();
    support_seams().config_committed = note_commit;
    support_seams().config_selected = note_select;
  }
  // The hooks outlive the fixture, so they are taken out here, before the base class cleans up,
  // and nothing done later is recorded.
  void TearDown() override {
    support_seams().config_committed = nullptr;
    support_seams().config_selected = nullptr;
    in_temp_dir::TearDown();
  }
};

TEST_F(score_book_test, a_game_ends_up_in_the_section_of_its_type_and_only_its_tables_are_written) {
  score_book book({"sphere", "torus"});
  book.load();
  EXPECT_STREQ((*book.tables("sphere"))[1][0].name, "Nobody");
  // Even with every place empty, a score of 0 does not get in.
  EXPECT_FALSE(book.qualifies("sphere", 1, 0));
  ASSERT_TRUE(book.qualifies("sphere", 1, 33));
  EXPECT_EQ(book.enter(game_of("sphere", 1, 33), "ann"), 0);
  EXPECT_EQ(commits, std::vector<std::string>{"morli.cfg"}) << "saved at once, once";
  // The best entry is a pointer into the book's own table, not a copy, so the addresses must
  // match.
  EXPECT_EQ(book.best("sphere", 1), &(*book.tables("sphere"))[1][0]);

  // A second book loads from the disk, so the checks below see what was written and not what the
  // first book still holds in memory.
  score_book again({"sphere", "torus"});
  again.load();
  const highscore_entry& e = (*again.tables("sphere"))[1][0];
  EXPECT_STREQ(e.name, "ann");
  EXPECT_EQ(e.score, 33);
  EXPECT_EQ(e.playtime, 61) << "whole seconds";
  EXPECT_EQ(e.time, 1700000000) << "when the game ended";
  EXPECT_EQ(e.recording, 0u) << "its recording was not kept";
  EXPECT_STREQ((*again.tables("sphere"))[0][0].name, "Nobody");
  EXPECT_STREQ((*again.tables("sphere"))[2][0].name, "Nobody");
  // The type is appended to the key: type 1 of "sphere" is "sphere1", while type 0 is plain
  // "sphere".
  EXPECT_EQ(stored("morli.cfg", "sphere1", "name0"), "ann");
  EXPECT_EQ(stored("morli.cfg", "sphere1", "score0"), "33");
  const std::string text = read_file("morli.cfg");
  EXPECT_NE(text.find("[sphere2]"), std::string::npos) << "the surface's three tables";
  // Left without a closing bracket, so that it would match "[torus]", "[torus1]" and "[torus2]"
  // alike.
  EXPECT_EQ(text.find("[torus"), std::string::npos) << "another surface's, unchanged, are not";
}

TEST_F(score_book_test, games_outside_the_books_tables_are_refused) {
  score_book book({"sphere"});
  book.load();
  // Valid types are 0 to 2, so these are one below, one above and one far beyond. A score of 50
  // would enter an empty table, which leaves the type as the only ground for refusal.
  for (int type : {-1, 3, 1000}) {
    EXPECT_FALSE(book.qualifies("sphere", type, 50)) << type;
    EXPECT_EQ(book.best("sphere", type), nullptr) << type;
    EXPECT_EQ(book.enter(game_of("sphere", type, 50), "x"), -1) << type;
  }
  EXPECT_EQ(book.enter(game_of("", 0, 100), "x"), -1) << "a surface without a key";
  EXPECT_EQ(book.enter(game_of("klein", 0, 100), "x"), -1) << "a key the book does not keep";
  finished_game left = game_of("sphere", 0, 100);
  left.outcome.finished = false;
  EXPECT_EQ(book.enter(left, "x"), -1) << "a game left while paused";
  EXPECT_TRUE(commits.empty());
  EXPECT_FALSE(file_exists("morli.cfg"));
}

// Every surface, every table, every place: merged from one reading of the file, saved once.
TEST_F(score_book_test, a_merge_of_a_full_score_file_reads_it_once_and_commits_once) {
  std::vector<std::string> keys;
  // Keys run from "surfacea" to "surfacex". Ending them in a letter keeps the sections apart: with
  // numbers, type 1 of "surface1" and type 0 of "surface11" would both be "surface11".
  for (int i = 0; i < 24; ++i) keys.push_back("surface" + std::string(1, static_cast<char>('a' + i)));
  std::string other;
  for (const std::string& key : keys)
    for (int type = 0; type < game_type_count; ++type) {
      char section[1024];
      score_section_name(section, key.c_str(), type);
      other += "[" + std::string(section) + "]\n";
      for (int p = 0; p < highscore_places; ++p) {
        const std::string n = std::to_string(p);
        // Scores fall from 100 at place 0 to 91 at place 9, so each friend should keep the same
        // place after the merge.
        other += "name" + n + " = Friend" + n + "\nscore" + n + " = " + std::to_string(100 - p) +
                 "\nplaytime" + n + " = 9\ntime" + n + " = " + std::to_string(1600000000 + p) + "\n";
      }
    }
  write_file("other.cfg", other);
  score_book book(keys);
  book.load();
  // Drops anything recorded while loading, so that only the merge's own selections are compared.
  selected.clear();
  merge_count count;
  ASSERT_TRUE(book.merge("other.cfg", &count));
  EXPECT_EQ(selected, (std::vector<std::string>{"other.cfg", "morli.cfg"}))
      << "the other file read once, then \"morli.cfg\" once to be written over";
  EXPECT_EQ(commits, std::vector<std::string>{"morli.cfg"}) << "one save for all 72 tables";
  EXPECT_EQ(count.found, 24 * 3 * 10);
  EXPECT_EQ(count.added, 24 * 3 * 10);
  EXPECT_EQ(read_file("other.cfg"), other) << "only read";

  score_book again(keys);
  again.load();
  for (const std::string& key : keys)
    for (int type = 0; type < game_type_count; ++type) {
      // The last place is the telling one: Friend9 is there only if the nine better scores went in
      // above.
      EXPECT_STREQ((*again.tables(key.c_str()))[type][9].name, "Friend9") << key << type;
      EXPECT_EQ((*again.tables(key.c_str()))[type][9].recording, 0u) << "merged: no recording";
    }

  // Merged again: nothing new, still one save.
  commits.clear();
  merge_count twice;
  ASSERT_TRUE(again.merge("other.cfg", &twice));
  EXPECT_EQ(twice.added, 0);
  EXPECT_EQ(commits.size(), 1u);
}

TEST_F(score_book_test, tables_that_could_not_be_saved_go_with_the_next_save) {
  // A directory with the score file's name makes the save fail; the entry below still gets place 0
  // in memory.
  std::filesystem::create_directory("morli.cfg");
  score_book book({"sphere", "torus"});
  book.load();
  EXPECT_EQ(book.enter(game_of("sphere", 0, 10), "first"), 0);
  std::filesystem::remove("morli.cfg");
  // This game changes only "torus", so finding "sphere" in the file afterwards shows that its
  // failed save was remembered.
  EXPECT_EQ(book.enter(game_of("torus", 0, 20), "second"), 0);
  EXPECT_EQ(stored("morli.cfg", "sphere", "name0"), "first") << "kept until it could be saved";
  EXPECT_EQ(stored("morli.cfg", "torus", "name0"), "second");
}

}  // namespace
