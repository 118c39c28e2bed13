// view/ reads no global settings: none of its files reaches the settings' header through any
// chain of includes, nor names the settings object, and it stands below the screens that build
// its look and hand it the record to beat. The surfaces it draws build their meshes from the
// choice they are given, so they read no settings either.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "common/source_includes.h"

namespace {

TEST(view_room, reaches_no_settings_and_names_no_settings_object) {
  for (const char* room : {"view", "playfields"}) {
    SCOPED_TRACE(room);
    const include_reach r = reach_of_folder(MORLI_SOURCE_DIR, room);
    ASSERT_GT(r.sources.size(), 10u) << "the walk found the room's files";
    EXPECT_EQ(reached_in(r, {"settings/"}), std::vector<std::string>{});
    EXPECT_EQ(reached_in(r, {"screens/", "frame/", "scores/"}), std::vector<std::string>{});
    EXPECT_EQ(r.unresolved, std::vector<std::string>{});
    // Nor by a declaration of its own: the settings object or the reader of its values.
    const std::regex named(
        R"(\bsettings_or_defaults\b|\bsettings\s*(->|\.)|\bgame_settings\b|\bsetting_values\b)");
    for (const std::string& file : r.sources) {
      std::ifstream in(std::filesystem::path(MORLI_SOURCE_DIR) / file);
      const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      EXPECT_FALSE(std::regex_search(text, named)) << file;
    }
  }
}

}  // namespace
