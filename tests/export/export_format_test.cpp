// The format follows the name's extension in any case; a bare extension or any other names none.
#include "export/export_format.h"

#include <gtest/gtest.h>

TEST(export_format, follows_the_extension_in_any_case) {
  struct named {
    const char* name;
    bool known;
    export_format format;
  };
  // Only the last extension of the last path part counts: the dot in the folder b.c is passed
  // over, and game.mp4.txt is no video. In the rows that name no format, the third value is a
  // filler.
  const named cases[] = {
      {"game.mp4", true, export_format::mp4},     {"GAME.MP4", true, export_format::mp4},
      {"a/b.c/game.webm", true, export_format::webm}, {"game.mkv", true, export_format::mkv},
      {"game.Gif", true, export_format::gif},     {".gif", false, export_format::gif},
      {"game.avi", false, export_format::gif},    {"game.mp4.txt", false, export_format::gif},
      {"game", false, export_format::gif},        {"gif", false, export_format::gif},
  };
  for (const named& c : cases) {
    export_format f = export_format::gif;
    EXPECT_EQ(format_of_name(c.name, f), c.known) << c.name;
    // The format is compared only where the name was recognised.
    if (c.known) EXPECT_EQ(f, c.format) << c.name;
  }
}

TEST(export_format, video_runs_at_60_with_scale_2_and_gif_at_25_with_scale_1) {
  for (export_format f : {export_format::mp4, export_format::webm, export_format::mkv}) {
    EXPECT_TRUE(is_video(f));
    EXPECT_EQ(frame_rate_of(f), 60);
    EXPECT_EQ(default_scale_of(f), 2);
  }
  EXPECT_FALSE(is_video(export_format::gif));
  EXPECT_EQ(frame_rate_of(export_format::gif), 25);
  // A GIF counts its delays in whole hundredths of a second: 100 / 25 is exactly 4, while 60
  // frames a second would need 1.67.
  EXPECT_EQ(gif_delay_centiseconds, 4);
  EXPECT_EQ(default_scale_of(export_format::gif), 1);
}
