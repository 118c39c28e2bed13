// Where saved games go and what they are called: XDG_VIDEOS_DIR as the user's dirs file gives
// it, the home put in; a taken name numbered before its extension; the frames of a range.
#include "export/videos_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "export/replay_export.h"
#include "game/recording.h"

TEST(videos_folder, as_the_dirs_file_names_it) {
  struct dirs_case {
    const char* text;
    const char* folder;
  };
  const dirs_case cases[] = {
      {"XDG_VIDEOS_DIR=\"$HOME/Videos\"\n", "/home/ann/Videos"},
      {"# comment\nXDG_MUSIC_DIR=\"$HOME/Music\"\n  XDG_VIDEOS_DIR=\"$HOME/Mes vidéos\"\n",
       "/home/ann/Mes vidéos"},
      {"XDG_VIDEOS_DIR=\"/srv/clips/\"\n", "/srv/clips"},
      {"XDG_VIDEOS_DIR=\"$HOME/\"\n", ""},       // the home itself: turned off
      {"XDG_VIDEOS_DIR=\"$HOME\"\n", ""},
      {"XDG_VIDEOS_DIR=\"relative/clips\"\n", ""}, // neither $HOME/... nor absolute
      {"XDG_VIDEOS_DIR=$HOME/Videos\n", ""},     // unquoted
      {"XDG_VIDEOS_DIR=\"$HOME/A\"\nXDG_VIDEOS_DIR=\"$HOME/B\"\n", "/home/ann/B"},
      {"", ""},
  };
  for (const dirs_case& c : cases) EXPECT_EQ(videos_dir_in(c.text, "/home/ann"), c.folder) << c.text;
  EXPECT_EQ(videos_dir_in("XDG_VIDEOS_DIR=\"$HOME/Videos\"\n", ""), "");
}

TEST(videos_folder, without_a_dirs_file_the_homes_videos) {
  const char* home = std::getenv("HOME");
  const std::string kept_home = home ? home : "";
  setenv("HOME", "/nonexistent/ann", 1);
  setenv("XDG_CONFIG_HOME", "/nonexistent/config", 1);
  EXPECT_EQ(videos_folder(), "/nonexistent/ann/Videos");
  unsetenv("HOME");
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(videos_folder(), "");
  if (home) setenv("HOME", kept_home.c_str(), 1);
}

TEST(videos_folder, a_saved_game_is_named_by_surface_type_score_and_end) {
  setenv("TZ", "UTC", 1);
  tzset();
  recording_header h;
  h.surface = "moebius2";
  h.type = 1;
  h.entry.end_time = 1765830000; // 2025-12-15 20:20 UTC
  EXPECT_EQ(shared_file_stem(h, 110), "morli-moebius2-hunt-110-2025-12-15-2020");
  h.entry.end_time = 0;
  EXPECT_EQ(shared_file_stem(h, 0), "morli-moebius2-hunt-0");
}

TEST(videos_folder, a_taken_name_is_numbered_before_its_extension) {
  EXPECT_EQ(numbered_name("/v/game.mp4", 2), "/v/game-2.mp4");
  EXPECT_EQ(numbered_name("game.tar.gif", 3), "game.tar-3.gif");
  EXPECT_EQ(numbered_name("/v.x/game", 2), "/v.x/game-2");
  EXPECT_EQ(numbered_name("/v/.hidden", 2), "/v/.hidden-2");
}

TEST(videos_folder, frames_of_a_range_and_the_hold) {
  // Every frame time from `from` up to, not including, `to`; the hold adds 2 s of frames.
  EXPECT_EQ(export_frame_count(0, 1000000, false, 60), 60);
  EXPECT_EQ(export_frame_count(0, 1000001, false, 60), 61);
  EXPECT_EQ(export_frame_count(0, 7100142, true, 60), 427 + 120);
  EXPECT_EQ(export_frame_count(5500000, 7100000, false, 25), 40);
  EXPECT_EQ(export_frame_count(0, 7100142, true, 25), 178 + 50);
  EXPECT_EQ(export_frame_micros(1000000, 1, 60), 1016666);
  EXPECT_EQ(export_frame_micros(0, 60, 60), 1000000);
  EXPECT_EQ(export_frame_micros(0, 3, 25), 120000);
}
