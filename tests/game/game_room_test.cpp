// game/ is the game and nothing else: none of its files reaches, through any chain of includes,
// a header of the library (Allegro and its add-ons), the settings, or a room that draws, shows,
// keeps scores or runs the program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/source_includes.h"

namespace {

TEST(game_room, reaches_no_library_no_settings_and_nothing_that_draws_or_shows) {
  const include_reach r = reach_of_folder(MORLI_SOURCE_DIR, "game");
  ASSERT_GT(r.sources.size(), 20u) << "the walk found game/'s files";
  EXPECT_EQ(system_reached(r, {"allegro", "loadpng"}), std::vector<std::string>{});
  EXPECT_EQ(reached_in(r, {"settings/"}), std::vector<std::string>{});
  EXPECT_EQ(reached_in(r, {"view/", "screens/", "frame/", "gui/", "scores/"}),
            std::vector<std::string>{});
  EXPECT_EQ(r.unresolved, std::vector<std::string>{});
}

// The walk follows chains through other rooms' headers: the play loop above the game reaches
// the settings and the library, one of them only through a header of another room.
TEST(game_room, the_walk_sees_what_a_room_reaches_through_other_rooms) {
  const include_reach r = reach_of_folder(MORLI_SOURCE_DIR, "screens");
  EXPECT_EQ(reached_in(r, {"settings/game_settings.h"}).size(), 1u);
  EXPECT_EQ(system_reached(r, {"allegro.h"}).size(), 1u);
  const include_reach game = reach_of_folder(MORLI_SOURCE_DIR, "game");
  EXPECT_EQ(game.project.count("support/game_types.h"), 1u) << "through game/game.h";
  EXPECT_EQ(game.project.count("geometry/point3.h"), 1u) << "through playfields/playfield.h too";
}

}  // namespace
