// The recordings kept beside "morli.cfg": the last game, the file of each entry that enters a
// table (named by its game's id, naming its entry), their removal when entries leave, the files
// 1.1.0 named adopted, what 1.1.0 makes of the tables this version writes, and failed writes and
// saves.
#include "scores/replay_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/catalog_tables.h"
#include "common/golden_game.h"
#include "common/released_scores.h"
#include "game/finished_game.h"
#include "game/recording_file.h"
#include "gui/menu_style.h"
#include "playfields/catalog.h"
#include "scores/save_report.h"
#include "scores/score_book.h"
#include "settings/screen_bands.h"
#include "settings/scripted_input.h"

namespace {

constexpr const char* crash_game = "traditional-sphere-crash"; // Traditional on the Sphere, ended

std::string hex(std::uint64_t id) {
  char text[24];
  std::snprintf(text, sizeof text, "%016" PRIx64, id);
  return text;
}

class replay_files_test : public catalog_tables {
 protected:
  void SetUp() override {
    catalog_tables::SetUp();
    std::string ignored_path;
    int ignored_error;
    take_replay_save_error(ignored_path, ignored_error); // nothing from an earlier test
    take_config_save_error();
    played = golden_game(crash_game);
    ASSERT_FALSE(played->running);
  }

  // The golden game as it ended at `when`, with its id; kept as the last game, as the end of a
  // game keeps it.
  finished_game ended(std::int64_t when, std::uint64_t id) {
    finished_game f = finished_game_of(*played, when, id);
    EXPECT_TRUE(f.verdict.same) << replay_verdict(f.verdict);
    keep_last_game(f);
    return f;
  }

  // Ten entries in table `type`, scores top, top - 1, ... top - 9, each with a recording file
  // of its own (ids first_id, first_id + 1, ...), saved.
  void fill_with_files(playfield& s, int type, int top, std::uint64_t first_id) {
    std::filesystem::create_directory("replays");
    for (int p = 0; p < highscore_places; ++p) {
      highscore_entry& e = place(s, type, p, ("Old" + std::to_string(p)).c_str(), top - p,
                                 1600000000 + p, first_id + p);
      write_file(entry_replay_path(s.key, type, e.recording), "a recording");
    }
    ASSERT_TRUE(book->save());
  }

  // The player named in the header of the file of a row's recording; "" when it has none.
  std::string player_of(const playfield& s, int type, int p) {
    const highscore_entry& e = shown(s)[type][p];
    if (!entry_has_replay(s.key, type, e)) return "";
    const read_recording_info_result r =
        read_recording_info_file(entry_replay_path(s.key, type, e.recording).c_str());
    EXPECT_TRUE(r.ok) << r.reason;
    return r.info.header.entry.name;
  }

  static std::vector<std::string> files_in_folder() {
    std::vector<std::string> names;
    std::error_code none;
    for (const auto& f : std::filesystem::directory_iterator("replays", none))
      names.push_back(f.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::unique_ptr<wormgame> played;
};

TEST_F(replay_files_test, the_last_game_is_kept_and_checks_as_played) {
  ended(1700000000, 1);
  const opened_recording last = open_recording_file(last_replay_path().c_str());
  ASSERT_TRUE(last.ok) << last.reason;
  EXPECT_EQ(last_replay_path(), "replays/last.replay");
  EXPECT_EQ(last.surface, sphere);
  EXPECT_TRUE(last.outcome.finished);
  EXPECT_EQ(last.outcome.score, played->score);
  EXPECT_TRUE(last.recording.header().entry.empty()) << "it made no entry (yet)";
  EXPECT_TRUE(check_recording(last.recording, *sphere, last.outcome).same);

  // A game left while paused is the last game too, unfinished, and enters no table.
  std::unique_ptr<wormgame> left = golden_game(crash_game, 100);
  ASSERT_TRUE(left->running);
  const finished_game paused = finished_game_of(*left, 1700000100, 2);
  keep_last_game(paused);
  const opened_recording last_paused = open_recording_file(last_replay_path().c_str());
  ASSERT_TRUE(last_paused.ok) << last_paused.reason;
  EXPECT_FALSE(last_paused.outcome.finished);
  EXPECT_EQ(last_paused.outcome.frames, 100u);
  EXPECT_TRUE(check_recording(last_paused.recording, *sphere, last_paused.outcome).same);
  EXPECT_FALSE(book->qualifies("sphere", 0, 0));
  EXPECT_EQ(book->enter(paused, "Ann"), -1) << "a paused game enters no table";

  // One that does not replay as played is not kept: the last game's file goes, and its entry
  // has no recording.
  finished_game differs = finished_game_of(*played, 1700000200, 3);
  differs.verdict.same = false;
  keep_last_game(differs);
  EXPECT_FALSE(file_exists(last_replay_path()));
  EXPECT_EQ(book->enter(differs, "Ann"), 0);
  EXPECT_EQ(shown(*sphere)[0][0].recording, 0u);
  EXPECT_TRUE(files_in_folder().empty()) << "an unverified game has no entry file";
  EXPECT_EQ(stored("morli.cfg", "sphere", "replay0"), "<absent>");
}

TEST_F(replay_files_test, an_entry_keeps_its_games_recording_in_a_file_named_by_the_games_id) {
  const finished_game f = ended(1700000123, 0x0123456789abcdef);
  ASSERT_GT(f.score, 0);
  ASSERT_EQ(book->enter(f, "J\xF6rg"), 0);
  const highscore_entry& e = shown(*sphere)[0][0];
  EXPECT_EQ(e.recording, f.id);
  const std::string path = entry_replay_path("sphere", game_type_traditional, f.id);
  EXPECT_EQ(path, "replays/sphere.0123456789abcdef.replay");
  EXPECT_TRUE(entry_has_replay("sphere", game_type_traditional, e));
  EXPECT_EQ(stored("morli.cfg", "sphere", "replay0"),
            "0123456789abcdef " + std::to_string(f.score) + " " + std::to_string(e.playtime) +
                " 1700000123 " + stored("morli.cfg", "sphere", "name0"))
      << "the id, and the entry it belongs to";

  // The file names its entry: the player, when the game ended and the table.
  const read_recording_info_result info = read_recording_info_file(path.c_str());
  ASSERT_TRUE(info.ok) << info.reason;
  EXPECT_EQ(info.info.header.entry.name, "J\xF6rg");
  EXPECT_EQ(info.info.header.entry.end_time, 1700000123);
  EXPECT_EQ(info.info.header.entry.table, "sphere");
  EXPECT_TRUE(info.info.sealed);
  const opened_recording kept = open_recording_file(path.c_str());
  ASSERT_TRUE(kept.ok) << kept.reason;
  EXPECT_TRUE(check_recording(kept.recording, *sphere, kept.outcome).same);

  // A table of another game type is named after its own section.
  finished_game hunt = f;
  hunt.type = game_type_hunt;
  hunt.id = 42;
  ASSERT_EQ(book->enter(hunt, "Bo"), 0);
  EXPECT_TRUE(file_exists("replays/sphere1.000000000000002a.replay"));
  EXPECT_EQ(read_recording_info_file("replays/sphere1.000000000000002a.replay").info.header.entry.table,
            "sphere1");
}

// The fault 1.1.0 had: two games of one second and one score shared one file.
TEST_F(replay_files_test, two_entries_of_the_same_second_and_score_each_keep_their_own_game) {
  const finished_game first = ended(1700000000, 11);
  const finished_game second = ended(1700000000, 22);
  ASSERT_EQ(book->enter(first, "Ann"), 0);
  ASSERT_EQ(book->enter(second, "Bob"), 1);
  EXPECT_EQ(player_of(*sphere, 0, 0), "Ann");
  EXPECT_EQ(player_of(*sphere, 0, 1), "Bob");
  // So the next run reads them: each row its own, and each plays.
  score_book again(catalog_keys());
  again.load();
  for (int p = 0; p < 2; ++p) {
    const highscore_entry& e = (*again.tables("sphere"))[0][p];
    ASSERT_TRUE(entry_has_replay("sphere", 0, e)) << p;
    EXPECT_EQ(e.recording, p == 0 ? first.id : second.id);
    const opened_recording r = open_recording_file(entry_replay_path("sphere", 0, e.recording).c_str());
    ASSERT_TRUE(r.ok) << r.reason;
    EXPECT_EQ(r.recording.header().entry.name, e.name);
    EXPECT_TRUE(check_recording(r.recording, *sphere, r.outcome).same);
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
    book->load();
    const finished_game f = ended(1700000000, 999);
    // The game's score would come seventh: the lowest four are below it.
    fill_with_files(*sphere, game_type_traditional, f.score + 5, 100);
    fill_with_files(*sphere, game_type_hunt, 1000, 200);
    fill_with_files(*torus, game_type_traditional, 1000, 300);
    write_file("replays/notes.txt", "the player's own");
    write_file("replays/sphere.00000000000000ff.replay.txt", "not an entry's");
    const highscore_entry lowest = shown(*sphere)[game_type_traditional][highscore_places - 1];
    constexpr int merged_score = 5000;

    switch (how) {
      case leaving::pushed_out:
        EXPECT_EQ(book->enter(f, "Ann"), 6);
        break;
      case leaving::cleared: // as the table screen clears a table
        ASSERT_TRUE(book->clear("sphere", game_type_traditional));
        break;
      case leaving::merged_over: {
        write_file("other.cfg", "[sphere]\nname0 = Bea\nscore0 = 5000\nplaytime0 = 1\ntime0 = 5\n");
        merge_count count;
        ASSERT_TRUE(book->merge("other.cfg", &count));
        EXPECT_EQ(count.added, 1);
        break;
      }
    }

    EXPECT_FALSE(file_exists(entry_replay_path("sphere", game_type_traditional, lowest.recording)));
    for (const highscore_entry& e : shown(*sphere)[game_type_traditional]) {
      if (how == leaving::cleared || e.score == merged_score) continue;
      EXPECT_TRUE(entry_has_replay("sphere", 0, e)) << e.name << " " << e.score;
    }
    for (const highscore_entry& e : shown(*sphere)[game_type_hunt])
      EXPECT_TRUE(entry_has_replay("sphere", game_type_hunt, e)) << "another table of the surface";
    for (const highscore_entry& e : shown(*torus)[game_type_traditional])
      EXPECT_TRUE(entry_has_replay("torus", game_type_traditional, e)) << "another surface";
    EXPECT_TRUE(file_exists("replays/notes.txt"));
    EXPECT_TRUE(file_exists("replays/sphere.00000000000000ff.replay.txt"));
    EXPECT_TRUE(file_exists(last_replay_path()));
    // The other two tables' twenty, the player's two files and the last game; and of this
    // table, ten (nine and the new entry's), none, or nine (the merged score has no recording).
    const std::size_t own[] = {10, 0, 9};
    EXPECT_EQ(files_in_folder().size(), 23 + own[static_cast<int>(how)]);
  }
}

// A raced game's recording names its ghost: the ghost's file stays while that game's entry does,
// whether the ghost was an entry pushed out by it or a file from elsewhere kept for the race; a
// file kept for a race that no entry names goes with the next save, as any file of no entry.
TEST_F(replay_files_test, a_ghost_stays_while_the_entry_of_a_game_that_raced_it_stays) {
  const std::vector<std::uint8_t> bytes = golden_bytes(crash_game);
  const std::string golden(bytes.begin(), bytes.end());
  const std::uint64_t golden_checksum = golden_recording(crash_game).outcome.checksum;
  for (bool from_elsewhere : {false, true}) {
    SCOPED_TRACE(from_elsewhere ? "a friend's file" : "a pushed-out entry");
    std::filesystem::remove_all("replays");
    std::filesystem::remove("morli.cfg");
    book->load();
    const finished_game unraced = ended(1700000000, 999);
    // The game comes seventh: the entry at the bottom (id 109) leaves for it.
    fill_with_files(*sphere, game_type_traditional, unraced.score + 5, 100);
    const std::uint64_t ghost_id = from_elsewhere ? 555 : 109;
    const std::string ghost_file = entry_replay_path("sphere", game_type_traditional, ghost_id);
    const std::string unnamed = entry_replay_path("sphere", game_type_traditional, 556);
    if (from_elsewhere) {
      ASSERT_TRUE(keep_ghost_file("sphere", game_type_traditional, 555, golden));
      ASSERT_TRUE(keep_ghost_file("sphere", game_type_traditional, 556, golden));
      EXPECT_TRUE(keep_ghost_file("sphere", game_type_traditional, 555, "other bytes"));
      EXPECT_EQ(read_file(ghost_file), golden) << "a file that is there stays as it is";
    } else {
      write_file(ghost_file, golden);
    }
    played->recording.set_ghost({ghost_id, golden_checksum});
    const finished_game raced = ended(1700000000, 999);
    played->recording.set_ghost({});
    EXPECT_EQ(book->enter(raced, "Ann"), 6);
    EXPECT_TRUE(file_exists(ghost_file)) << "named by Ann's game";
    EXPECT_FALSE(file_exists(unnamed)) << "named by none";
    if (from_elsewhere) {
      EXPECT_FALSE(file_exists(entry_replay_path("sphere", game_type_traditional, 109)))
          << "the entry pushed out by Ann's has gone, with its file";
    }
    // Ann's game and its ghost stay through other saves; once her entry has gone, so has it.
    ASSERT_TRUE(book->clear("sphere", game_type_hunt));
    EXPECT_TRUE(file_exists(ghost_file));
    ASSERT_TRUE(book->clear("sphere", game_type_traditional));
    EXPECT_FALSE(file_exists(ghost_file));
    EXPECT_FALSE(file_exists(entry_replay_path("sphere", game_type_traditional, 999)));
  }
}

TEST_F(replay_files_test, files_stay_while_the_tables_cannot_be_saved) {
  fill_with_files(*sphere, game_type_traditional, 1000, 100);
  const highscore_entry lowest = shown(*sphere)[game_type_traditional][highscore_places - 1];
  std::filesystem::remove("morli.cfg");
  std::filesystem::create_directory("morli.cfg"); // no file can be written there
  EXPECT_FALSE(book->clear("sphere", game_type_traditional));
  EXPECT_TRUE(file_exists(entry_replay_path("sphere", game_type_traditional, lowest.recording)))
      << "the file on the disk still lists the entry";
}

// Point 9 of the mends: the recording is written before the tables, which may then fail.
TEST_F(replay_files_test, a_recording_written_for_an_entry_that_could_not_be_saved_is_removed) {
  const finished_game f = ended(1700000000, 0xabc);
  std::filesystem::create_directory("morli.cfg"); // the tables cannot be saved
  ASSERT_EQ(book->enter(f, "Ann"), 0) << "the table on the screen shows the entry";
  EXPECT_NE(take_config_save_error(), 0) << "and the player is told the save failed";
  EXPECT_EQ(shown(*sphere)[0][0].recording, 0u);
  EXPECT_FALSE(entry_has_replay("sphere", 0, shown(*sphere)[0][0]));
  EXPECT_EQ(files_in_folder(), std::vector<std::string>{"last.replay"})
      << "no recording that no entry on the disk names";

  // Once the file can be written, the entry goes with the next save, without a recording.
  std::filesystem::remove("morli.cfg");
  ASSERT_TRUE(book->save());
  EXPECT_EQ(stored("morli.cfg", "sphere", "name0"), "Ann");
  EXPECT_EQ(stored("morli.cfg", "sphere", "replay0"), "<absent>");
}

TEST_F(replay_files_test, the_best_recording_on_disk_is_the_highest_score_that_has_one) {
  std::string path;
  EXPECT_FALSE(best_table_replay(*book, path));
  fill_with_files(*sphere, game_type_hunt, 1000, 100); // 1000 at best
  place(*torus, game_type_blind, 0, "Top", 5000, 1, 7); // higher, but its file is not there
  const highscore_entry& second = place(*torus, game_type_blind, 1, "Second", 2000, 2, 8);
  write_file(entry_replay_path("torus", game_type_blind, second.recording), "a recording");
  ASSERT_TRUE(best_table_replay(*book, path));
  EXPECT_EQ(path, "replays/torus2.0000000000000008.replay");
}

TEST_F(replay_files_test, a_failed_write_is_told_like_a_failed_save) {
  write_file("replays", "a file where the folder should be");
  const finished_game f = ended(1700000000, 5);
  EXPECT_EQ(book->enter(f, "Ann"), 0);
  EXPECT_EQ(shown(*sphere)[0][0].recording, 0u) << "no file: no key names one";
  EXPECT_EQ(stored("morli.cfg", "sphere", "replay0"), "<absent>");
  std::string path;
  int error = 0;
  ASSERT_TRUE(take_replay_save_error(path, error));
  EXPECT_EQ(path, "replays/last.replay") << "the first failure is told";
  EXPECT_EQ(error, ENOTDIR);
  EXPECT_FALSE(take_replay_save_error(path, error)) << "told once";

  // The notice, closed with Enter.
  keep_last_game(f);
  test_display display;
  set_program_styles(font, font);
  scripted_input input;
  std::vector<text_band> shown_bands;
  input.then([&] { shown_bands = text_bands(display.bmp); }).press(KEY_ENTER, 13);
  report_failed_saves();
  EXPECT_TRUE(input.finished()) << "a notice was shown and closed";
  EXPECT_EQ(shown_bands.size(), 2u) << "its line and \"Ok\"";
  EXPECT_FALSE(take_replay_save_error(path, error));
}

// Merging brings another player's scores, never their recordings, and never makes this player's
// recording show against another game.
TEST_F(replay_files_test, a_merged_entry_never_shows_another_games_mark) {
  const finished_game f = ended(1700000000, 77);
  ASSERT_EQ(book->enter(f, "Ann"), 0);
  // 1.1.0 would have named this player's file by the second and the score alone.
  write_file("replays/sphere-1700000000-" + std::to_string(f.score) + ".replay",
             read_file(last_replay_path()));
  // Another player's game of the same second and score, and a better one.
  write_file("other.cfg", "[sphere]\nname0 = Zed\nscore0 = " + std::to_string(f.score + 1) +
                              "\nplaytime0 = 3\ntime0 = 1700000000\n"
                              "name1 = Bea\nscore1 = " + std::to_string(f.score) +
                              "\nplaytime1 = 4\ntime1 = 1700000000\n"
                              "replay1 = " + hex(f.id) + " " + std::to_string(f.score) +
                              " 4 1700000000 Bea\n");
  merge_count count;
  ASSERT_TRUE(book->merge("other.cfg", &count));
  EXPECT_EQ(count.added, 2);
  const score_table& t = shown(*sphere)[0];
  for (int p = 0; p < 3; ++p) {
    SCOPED_TRACE(t[p].name);
    EXPECT_EQ(entry_has_replay("sphere", 0, t[p]), std::string(t[p].name) == "Ann");
  }
  EXPECT_EQ(player_of(*sphere, 0, 1), "Ann") << "moved down with its own game";
  // And so in the next run, which finds the file 1.1.0 would have named: it fits two entries
  // now and is adopted by neither.
  score_book again(catalog_keys());
  again.load();
  const score_table& read = (*again.tables("sphere"))[0];
  for (int p = 0; p < 3; ++p)
    EXPECT_EQ(entry_has_replay("sphere", 0, read[p]), std::string(read[p].name) == "Ann") << p;
}

// A file named as 1.1.0 names an entry's recording is found once and renamed by a new id.
TEST_F(replay_files_test, a_file_named_by_1_1_0_is_adopted_once) {
  std::filesystem::create_directory("replays");
  write_file("morli.cfg", "[game]\nstars = 2\n\n[sphere1]\n"
                          "name0 = Old\nscore0 = 300\nplaytime0 = 9\ntime0 = 1600000000\n"
                          "name1 = Twin\nscore1 = 200\nplaytime1 = 8\ntime1 = 1600000500\n"
                          "name2 = Twin\nscore2 = 200\nplaytime2 = 7\ntime2 = 1600000500\n"
                          "name3 = Gone\nscore3 = 100\nplaytime3 = 6\ntime3 = 1600000900\n");
  const std::string recording = read_file(golden_path("hunt-thicktorus"));
  write_file("replays/sphere1-1600000000-300.replay", recording);
  write_file("replays/sphere1-1600000500-200.replay", "two entries fit this name");
  const std::string cfg_before = read_file("morli.cfg");
  book->read(); // a run that only shows the tables (--play-replay) leaves all as it is
  EXPECT_EQ(shown(*sphere)[1][0].recording, 0u);
  EXPECT_TRUE(file_exists("replays/sphere1-1600000000-300.replay"));
  EXPECT_EQ(read_file("morli.cfg"), cfg_before);
  book->load();
  const highscore_entry& old = shown(*sphere)[1][0];
  ASSERT_TRUE(entry_has_replay("sphere", 1, old));
  const std::string adopted = entry_replay_path("sphere", 1, old.recording);
  EXPECT_EQ(read_file(adopted), recording) << "the same file, by its new name";
  EXPECT_FALSE(file_exists("replays/sphere1-1600000000-300.replay"));
  EXPECT_EQ(stored("morli.cfg", "sphere1", "replay0"), hex(old.recording) + " 300 9 1600000000 Old")
      << "its key written at once";
  EXPECT_EQ(stored("morli.cfg", "game", "stars"), "2");
  EXPECT_FALSE(entry_has_replay("sphere", 1, shown(*sphere)[1][1]));
  EXPECT_TRUE(file_exists("replays/sphere1-1600000500-200.replay")) << "whose it is is unknown";

  // The next run finds it by its key, under the same id.
  const std::uint64_t id = old.recording;
  score_book again(catalog_keys());
  again.load();
  EXPECT_EQ((*again.tables("sphere"))[1][0].recording, id);
  EXPECT_EQ(files_in_folder().size(), 2u);
}

TEST_F(replay_files_test, an_adoption_that_cannot_be_saved_leaves_the_file_as_1_1_0_named_it) {
  std::filesystem::create_directory("replays");
  write_file("replays/sphere-1600000000-300.replay", "a recording");
  const std::string cfg = "[sphere]\nname0 = Old\nscore0 = 300\nplaytime0 = 9\ntime0 = 1600000000\n";
  write_file("morli.cfg", cfg);
  ::chmod("morli.cfg", 0444); // read, but never replaced
  book->load();
  ::chmod("morli.cfg", 0644);
  EXPECT_EQ(read_file("morli.cfg"), cfg);
  EXPECT_EQ(take_config_save_error(), 0) << "the game's own tidying, not the player's save: untold";
  EXPECT_EQ(shown(*sphere)[0][0].recording, 0u);
  EXPECT_EQ(files_in_folder(), std::vector<std::string>{"sphere-1600000000-300.replay"});
}

// What 1.1.0 does with a "morli.cfg" this version wrote: it knows no "replayP", so it moves the
// places and leaves the keys where they were. No row may then show another game's recording.
TEST_F(replay_files_test, rows_moved_by_1_1_0_never_show_another_games_recording) {
  const finished_game f = ended(1700000000, 1);
  const std::string play_time = std::to_string(static_cast<int>(f.play_time));
  // A full table, every entry with its recording; two of one second, score and play time.
  const int scores[] = {1000, 900, 800, 700, 600, 500, 500, 300, 200, 100};
  const char* names[] = {"P0", "P1", "P2", "P3", "P4", "Twin1", "Twin2", "P7", "P8", "P9"};
  for (int i = 0; i < highscore_places; ++i) {
    finished_game g = f;
    g.score = scores[i];
    g.end_time = names[i][0] == 'T' ? 1700000050 : 1700000000 + i;
    g.id = 1000 + i;
    ASSERT_EQ(book->enter(g, names[i]), i);
  }

  // 1.1.0 enters 850: third, and P9 leaves the table.
  ASSERT_EQ(insert_as_released("sphere", 0, "Old", 850, 5, 1800000000), 2);
  EXPECT_EQ(stored("morli.cfg", "sphere", "name3"), "P2");
  EXPECT_EQ(stored("morli.cfg", "sphere", "replay3"),
            hex(1003) + " 700 " + play_time + " 1700000003 P3")
      << "P3's key, beside P2 now";
  EXPECT_TRUE(file_exists(entry_replay_path("sphere", 0, 1009))) << "1.1.0 leaves it alone";

  score_book again(catalog_keys());
  again.load();
  const score_table& t = (*again.tables("sphere"))[0];
  for (int p = 0; p < highscore_places; ++p) {
    if (!entry_has_replay("sphere", 0, t[p])) continue;
    const read_recording_info_result r =
        read_recording_info_file(entry_replay_path("sphere", 0, t[p].recording).c_str());
    ASSERT_TRUE(r.ok) << r.reason;
    EXPECT_EQ(r.info.header.entry.name, t[p].name) << "row " << p << " plays another game";
  }
  // Every game found its own row again, the twins too; 1.1.0's entry has none.
  std::vector<std::string> seen;
  for (int p = 0; p < highscore_places; ++p)
    seen.push_back(entry_has_replay("sphere", 0, t[p]) ? t[p].name : "");
  EXPECT_EQ(seen, (std::vector<std::string>{"P0", "P1", "", "P2", "P3", "P4", "Twin1", "Twin2",
                                            "P7", "P8"}));

  // This version's next save writes the keys beside their rows again, and the game that left
  // the table loses its file.
  finished_game better = f;
  better.score = 950;
  better.id = 3000;
  better.end_time = 1800000009;
  ASSERT_EQ(again.enter(better, "Better"), 1);
  EXPECT_EQ(stored("morli.cfg", "sphere", "replay4"),
            hex(1002) + " 800 " + play_time + " 1700000002 P2");
  EXPECT_EQ(stored("morli.cfg", "sphere", "replay3"), "<absent>") << "1.1.0's entry";
  EXPECT_FALSE(file_exists(entry_replay_path("sphere", 0, 1009)));
  EXPECT_FALSE(file_exists(entry_replay_path("sphere", 0, 1008))) << "pushed out now";
  EXPECT_TRUE(file_exists(entry_replay_path("sphere", 0, 1000)));
}

}  // namespace
