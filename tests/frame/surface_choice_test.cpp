// The "Surface:" choice by key beside the position 1.1.0 reads: old files read as before, a
// catalog with a surface added keeps every choice, and a choice 1.1.0 made since is taken.
#include "frame/surface_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "playfields/catalog.h"

namespace {

TEST(surface_choice, what_is_saved_and_read_back_with_the_catalog_and_with_a_surface_added) {
  catalog_init();
  const std::vector<std::string> keys = catalog_keys();
  ASSERT_EQ(keys.size(), 24u);
  ASSERT_EQ(keys[5], "paralemon");
  // The catalog of a later version: a surface added before the paralemon.
  std::vector<std::string> added = keys;
  added.insert(added.begin() + 3, "lens");

  EXPECT_EQ(surface_choice_key(24, keys), "random 24");
  EXPECT_EQ(surface_choice_key(5, keys), "paralemon 5");
  EXPECT_EQ(surface_choice_key(0, keys), "sphere 0");
  EXPECT_EQ(surface_choice_key(25, keys), "") << "outside the line";
  EXPECT_EQ(surface_choice_key(1, {"sphere", ""}), "") << "a surface without a key";

  struct saved_case {
    const char* what;
    const char* surfacekey; // null: no such key in the file
    int surface;
    bool later_catalog;
    int opens_on;
  };
  const saved_case cases[] = {
      {"1.1.0's Random", nullptr, 24, false, 24},
      {"1.1.0's sixth surface", nullptr, 5, false, 5},
      {"an empty key", "", 5, false, 5},
      {"Random by this version", "random 24", 24, false, 24},
      {"the sixth by this version", "paralemon 5", 5, false, 5},
      {"Random, read by a catalog with one more", "random 24", 24, true, 25},
      {"the sixth, read by a catalog with one more", "paralemon 5", 5, true, 6},
      {"1.1.0 chose the third since", "paralemon 5", 2, false, 2},
      {"1.1.0 chose Random since", "sphere 0", 24, false, 24},
      {"a key without its position", "random", 3, false, 24},
      {"a surface this catalog lacks", "lens 3", 3, false, 3},
      {"an unreadable position", "torus x", 7, false, 1},
      {"a position outside the line", nullptr, 25, false, 0},
      {"a negative one", nullptr, -1, false, 0},
      {"outside, with a key that no longer fits", "sphere 0", 99, false, 0},
  };
  for (const saved_case& c : cases)
    EXPECT_EQ(saved_surface_choice(c.surfacekey, c.surface, c.later_catalog ? added : keys),
              c.opens_on)
        << c.what;
}

}  // namespace
