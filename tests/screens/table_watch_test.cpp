// The line over a watched recording: the entry's name for a table's file, else the table.
#include "screens/table_watch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/catalog_tables.h"
#include "scores/replay_files.h"

namespace {

class table_watch_test : public catalog_tables {
 protected:
  void SetUp() override {
    catalog_tables::SetUp();
    // The path is relative, and the old-style file written further down goes straight into this
    // folder, so it has to exist before the test body runs.
    std::filesystem::create_directory("replays");
  }
};

TEST_F(table_watch_test, the_line_names_the_entry_of_a_table_file_else_the_table) {
  // The hex escape stops at r, which is no hex digit: the name is four bytes, and the expected
  // lines must carry the same ones.
  const highscore_entry& e = place(*sphere, 1, 3, "J\xF6rg", 420, 1765830000, 99);
  const std::string kept = entry_replay_path("sphere", 1, e.recording);
  write_file(kept, "kept");
  write_file("elsewhere.replay", "a copy");
  const score_book& b = *book;
  EXPECT_EQ(command_line_replay_line(kept.c_str(), b, *sphere, 1, 420), "Replay: J\xF6rg, 420");
  // The text differs from the entry's path though the file is the same, so comparing the strings
  // alone would fail here.
  EXPECT_EQ(command_line_replay_line(("./" + kept).c_str(), b, *sphere, 1, 420),
            "Replay: J\xF6rg, 420") << "the same file by another name";
  // Surface, mode and score still match the entry; only the path differs, so the path alone
  // decides.
  EXPECT_EQ(command_line_replay_line("elsewhere.replay", b, *sphere, 1, 420),
            "Replay: Sphere, Hunt, 420");
  EXPECT_EQ(command_line_replay_line(kept.c_str(), b, *sphere, 0, 420),
            "Replay: Sphere, Traditional, 420") << "another table's file name";
  // This file was never written, yet the line still comes from the surface, mode 2 and score
  // passed in.
  EXPECT_EQ(command_line_replay_line("missing.replay", b, *sphere, 2, 7), "Replay: Sphere, Blind, 7");
  // A file as 1.1.0 named it, not adopted yet: still the entry's.
  place(*sphere, 2, 0, "Old", 77, 1600000000);
  // The name is built from the entry just placed: sphere, mode 2, then 1600000000 and the score
  // 77.
  write_file("replays/sphere2-1600000000-77.replay", "1.1.0's");
  EXPECT_EQ(command_line_replay_line("replays/sphere2-1600000000-77.replay", b, *sphere, 2, 77),
            "Replay: Old, 77");
}

}  // namespace
