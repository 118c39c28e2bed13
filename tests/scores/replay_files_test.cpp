// The recordings kept beside "morli.cfg": the last game, the file of each entry that enters a
// table, their removal when entries leave, the best one on disk, and failed writes told.
#include "scores/replay_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/golden_game.h"
#include "common/catalog_tables.h"
#include "game/recording_file.h"
#include "game/replay.h"
#include "gui/menu_style.h"
#include "playfields/catalog.h"
#include "scores/highscore_table.h"
#include "scores/save_report.h"
#include "screens/game_end.h"
#include "settings/screen_bands.h"
#include "settings/scripted_input.h"

namespace {

constexpr const char* crash_game = "traditional-sphere-crash"; // Traditional on the Sphere, ended

class replay_files_test : public catalog_tables {
 protected:
  void SetUp() override {
    catalog_tables::SetUp();
    std::string ignored_path;
    int ignored_error;
    take_replay_save_error(ignored_path, ignored_error); // nothing from an earlier test
  }

  // A played game that ended, kept as the main menu keeps it.
  std::unique_ptr<wormgame> ended_game() {
    std::unique_ptr<wormgame> g = golden_game(crash_game);
    EXPECT_FALSE(g->running);
    const replay_check check = verify_game(*g);
    EXPECT_TRUE(check.same) << replay_verdict(check);
    keep_played_game(*g, check);
    return g;
  }

  // The game's entry, as the name entry makes it.
  int enter(playfield& s, int type, int score, std::int64_t when, const char* name = "Ann") {
    const int place = insert_score(s, type, name, score, 12, when);
    EXPECT_TRUE(save_scores(s));
    return place;
  }

  // Ten entries in table `type`, scores top, top - 1, ... top - 9, each with a file of its own.
  void fill_with_files(playfield& s, int type, int top = 1000) {
    std::filesystem::create_directory("replays");
    for (int p = 0; p < highscore_places; ++p) {
      highscore_entry& e = s.scores[type][p];
      std::snprintf(e.name, sizeof e.name, "Old%d", p);
      e.score = top - p;
      e.time = 1600000000 + p;
      write_file(entry_replay_path(s.key, type, e), "a recording");
    }
    ASSERT_TRUE(save_scores(s));
  }

  static std::vector<std::string> files_in_folder() {
    std::vector<std::string> names;
    std::error_code none;
    for (const auto& f : std::filesystem::directory_iterator("replays", none))
      names.push_back(f.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(replay_files_test, the_last_game_is_kept_and_checks_as_played) {
  std::unique_ptr<wormgame> g = ended_game();
  const opened_recording last = open_recording_file(last_replay_path().c_str());
  ASSERT_TRUE(last.ok) << last.reason;
  EXPECT_EQ(last_replay_path(), "replays/last.replay");
  EXPECT_EQ(last.surface, sphere);
  EXPECT_TRUE(last.outcome.finished);
  EXPECT_EQ(last.outcome.score, g->score);
  EXPECT_TRUE(check_recording(last.recording, *sphere, last.outcome).same);

  // A game left while paused is the last game too, unfinished.
  std::unique_ptr<wormgame> left = golden_game(crash_game, 100);
  ASSERT_TRUE(left->running);
  keep_played_game(*left, verify_game(*left));
  const opened_recording paused = open_recording_file(last_replay_path().c_str());
  ASSERT_TRUE(paused.ok) << paused.reason;
  EXPECT_FALSE(paused.outcome.finished);
  EXPECT_EQ(paused.outcome.frames, 100u);
  EXPECT_TRUE(check_recording(paused.recording, *sphere, paused.outcome).same);

  // One that does not replay as played is not kept: the last game's file goes.
  replay_check differs = verify_game(*g);
  differs.same = false;
  keep_played_game(*g, differs);
  EXPECT_FALSE(file_exists(last_replay_path()));
  EXPECT_EQ(enter(*sphere, game_type_traditional, g->score, 1700000000), 0);
  EXPECT_TRUE(files_in_folder().empty()) << "an unverified game has no entry file";
}

TEST_F(replay_files_test, an_entry_that_enters_gets_the_games_recording_named_after_it) {
  std::unique_ptr<wormgame> g = ended_game();
  ASSERT_GT(g->score, 0);
  EXPECT_EQ(enter(*sphere, game_type_traditional, g->score, 1700000123), 0);
  const highscore_entry& e = sphere->scores[game_type_traditional][0];
  const std::string path = entry_replay_path("sphere", game_type_traditional, e);
  EXPECT_EQ(path, "replays/sphere-1700000123-" + std::to_string(g->score) + ".replay");
  EXPECT_TRUE(entry_has_replay("sphere", game_type_traditional, e));
  EXPECT_EQ(read_file(path), read_file(last_replay_path()));
  const opened_recording kept = open_recording_file(path.c_str());
  ASSERT_TRUE(kept.ok) << kept.reason;
  EXPECT_TRUE(check_recording(kept.recording, *sphere, kept.outcome).same);

  // The recording went to its entry: a second entry of the same score gets none.
  EXPECT_EQ(enter(*sphere, game_type_traditional, g->score, 1700000999), 1);
  EXPECT_FALSE(entry_has_replay("sphere", game_type_traditional, sphere->scores[0][1]));
  EXPECT_EQ(files_in_folder().size(), 2u) << "last.replay and the one entry's file";
}

TEST_F(replay_files_test, only_the_games_own_entry_takes_its_recording) {
  struct other_entry {
    const char* what;
    bool other_surface;
    int type;
    int score_change;
  };
  const other_entry others[] = {
      {"another surface", true, game_type_traditional, 0},
      {"another game type", false, game_type_hunt, 0},
      {"another score", false, game_type_traditional, 1},
  };
  for (const other_entry& o : others) {
    SCOPED_TRACE(o.what);
    std::unique_ptr<wormgame> g = ended_game();
    EXPECT_GE(enter(o.other_surface ? *torus : *sphere, o.type, g->score + o.score_change,
                    1700000000), 0);
    EXPECT_EQ(files_in_folder(), std::vector<std::string>{"last.replay"});
  }
}

// The ways an entry leaves its table: each removes its file once the tables are saved, and only
// its own.
TEST_F(replay_files_test, an_entry_that_leaves_its_table_loses_its_file) {
  enum class leaving { pushed_out, cleared, merged_over };
  for (leaving how : {leaving::pushed_out, leaving::cleared, leaving::merged_over}) {
    SCOPED_TRACE(static_cast<int>(how));
    std::filesystem::remove_all("replays");
    std::filesystem::remove("morli.cfg");
    load_scores(*sphere);
    load_scores(*torus);
    std::unique_ptr<wormgame> g = ended_game();
    // The game's score would come seventh: the lowest four are below it.
    fill_with_files(*sphere, game_type_traditional, g->score + 5);
    fill_with_files(*sphere, game_type_hunt);
    fill_with_files(*torus, game_type_traditional);
    write_file("replays/notes.txt", "the player's own");
    const highscore_entry lowest = sphere->scores[game_type_traditional][highscore_places - 1];
    constexpr int merged_score = 5000;

    switch (how) {
      case leaving::pushed_out:
        EXPECT_EQ(enter(*sphere, game_type_traditional, g->score, 1700000000), 6);
        break;
      case leaving::cleared: // as the table screen clears a table
        for (highscore_entry& e : sphere->scores[game_type_traditional]) e = highscore_entry();
        ASSERT_TRUE(save_scores(*sphere));
        break;
      case leaving::merged_over: {
        write_file("other.cfg", "[sphere]\nname0 = Bea\nscore0 = 5000\nplaytime0 = 1\ntime0 = 5\n");
        merge_count count;
        ASSERT_TRUE(merge_scores(*sphere, "other.cfg", &count));
        EXPECT_EQ(count.added, 1);
        break;
      }
    }

    EXPECT_FALSE(file_exists(entry_replay_path("sphere", game_type_traditional, lowest)));
    for (const highscore_entry& e : sphere->scores[game_type_traditional]) {
      if (how == leaving::cleared || e.score == merged_score) continue;
      EXPECT_TRUE(entry_has_replay("sphere", 0, e)) << e.name << " " << e.score;
    }
    for (const highscore_entry& e : sphere->scores[game_type_hunt])
      EXPECT_TRUE(entry_has_replay("sphere", game_type_hunt, e)) << "another table of the surface";
    for (const highscore_entry& e : torus->scores[game_type_traditional])
      EXPECT_TRUE(entry_has_replay("torus", game_type_traditional, e)) << "another surface";
    EXPECT_TRUE(file_exists("replays/notes.txt"));
    EXPECT_TRUE(file_exists(last_replay_path()));
    // The other two tables' twenty, the player's file and the last game; and of this table, ten
    // (nine and the new entry's), none, or nine (the merged score has no recording).
    const std::size_t own[] = {10, 0, 9};
    EXPECT_EQ(files_in_folder().size(), 22 + own[static_cast<int>(how)]);
  }
}

TEST_F(replay_files_test, files_stay_while_the_tables_cannot_be_saved) {
  fill_with_files(*sphere, game_type_traditional);
  const highscore_entry lowest = sphere->scores[game_type_traditional][highscore_places - 1];
  std::filesystem::remove("morli.cfg");
  std::filesystem::create_directory("morli.cfg"); // no file can be written there
  for (highscore_entry& e : sphere->scores[game_type_traditional]) e = highscore_entry();
  EXPECT_FALSE(save_scores(*sphere));
  EXPECT_TRUE(entry_has_replay("sphere", game_type_traditional, lowest))
      << "the file on the disk still lists the entry";
}

TEST_F(replay_files_test, the_best_recording_on_disk_is_the_highest_score_that_has_one) {
  std::string path;
  EXPECT_FALSE(best_table_replay(path));
  fill_with_files(*sphere, game_type_hunt); // 1000 at best
  highscore_entry& top = torus->scores[game_type_blind][0];
  top.score = 5000;                         // higher, but without a recording
  top.time = 1;
  highscore_entry& second = torus->scores[game_type_blind][1];
  second.score = 2000;
  second.time = 2;
  write_file(entry_replay_path("torus", game_type_blind, second), "a recording");
  ASSERT_TRUE(best_table_replay(path));
  EXPECT_EQ(path, "replays/torus2-2-2000.replay");
}

TEST_F(replay_files_test, a_failed_write_is_told_like_a_failed_save) {
  write_file("replays", "a file where the folder should be");
  std::unique_ptr<wormgame> g = ended_game();
  enter(*sphere, game_type_traditional, g->score, 1700000000);
  std::string path;
  int error = 0;
  ASSERT_TRUE(take_replay_save_error(path, error));
  EXPECT_EQ(path, "replays/last.replay") << "the first failure is told";
  EXPECT_EQ(error, ENOTDIR);
  EXPECT_FALSE(take_replay_save_error(path, error)) << "told once";

  // The notice, closed with Enter.
  keep_played_game(*g, verify_game(*g));
  test_display display;
  set_program_styles(font, font);
  scripted_input input;
  std::vector<text_band> shown;
  input.then([&] { shown = text_bands(display.bmp); }).press(KEY_ENTER, 13);
  report_failed_saves();
  EXPECT_TRUE(input.finished()) << "a notice was shown and closed";
  EXPECT_EQ(shown.size(), 2u) << "its line and \"Ok\"";
  EXPECT_FALSE(take_replay_save_error(path, error));
}

}  // namespace
