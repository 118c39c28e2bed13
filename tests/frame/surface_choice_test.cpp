// The "Surface:" choice by key beside the position 1.1.0 reads: old files read as before, a
// catalog with a surface added keeps every choice, and a choice 1.1.0 made since is taken.
#include "frame/surface_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "playfields/catalog.h"

namespace {

// The numbers 1.1.0 wrote mean what they meant in its catalog, which this one still is.
TEST(surface_choice, a_file_without_the_key_reads_as_1_1_0_wrote_it) {
  catalog_init();
  const std::vector<std::string> keys = catalog_keys();
  ASSERT_EQ(keys.size(), 24u) << "1.1.0's catalog: its Random is 24";
  EXPECT_EQ(saved_surface_choice(nullptr, 24, keys), 24) << "Random";
  EXPECT_EQ(saved_surface_choice(nullptr, 5, keys), 5) << "the Paralemon";
  EXPECT_EQ(keys[5], "paralemon");
}

TEST(surface_choice, what_is_saved_and_read_back_with_the_catalog_and_with_a_surface_added) {
  catalog_init();
  const std::vector<std::string> keys = catalog_keys();
  const int random = static_cast<int>(keys.size());
  const std::string r = std::to_string(random);
  ASSERT_GT(random, 6);
  // The catalog of a later version: a surface added before the sixth.
  std::vector<std::string> added = keys;
  added.insert(added.begin() + 3, "later");
  const std::string sixth = keys[5] + " 5";

  EXPECT_EQ(surface_choice_key(random, keys), "random " + r);
  EXPECT_EQ(surface_choice_key(5, keys), sixth);
  EXPECT_EQ(surface_choice_key(0, keys), keys[0] + " 0");
  EXPECT_EQ(surface_choice_key(random + 1, keys), "") << "outside the line";
  EXPECT_EQ(surface_choice_key(1, {"sphere", ""}), "") << "a surface without a key";

  struct saved_case {
    const char* what;
    std::string surfacekey; // "none": no such key in the file
    int surface;
    bool later_catalog;
    int opens_on;
  };
  const saved_case cases[] = {
      {"no key", "none", 5, false, 5},
      {"an empty key", "", 5, false, 5},
      {"Random by this version", "random " + r, random, false, random},
      {"the sixth by this version", sixth, 5, false, 5},
      {"Random, read by a catalog with one more", "random " + r, random, true, random + 1},
      {"the sixth, read by a catalog with one more", sixth, 5, true, 6},
      {"1.1.0 chose the third since", sixth, 2, false, 2},
      {"1.1.0 chose Random since", keys[0] + " 0", random, false, random},
      {"a key without its position", "random", 3, false, random},
      {"a surface this catalog lacks", "later 3", 3, false, 3},
      {"an unreadable position", keys[1] + " x", 4, false, 1},
      {"a position outside the line", "none", random + 1, false, 0},
      {"a negative one", "none", -1, false, 0},
      {"outside, with a key that no longer fits", keys[0] + " 0", 99, false, 0},
  };
  for (const saved_case& c : cases) {
    const char* text = c.surfacekey == "none" ? nullptr : c.surfacekey.c_str();
    EXPECT_EQ(saved_surface_choice(text, c.surface, c.later_catalog ? added : keys), c.opens_on)
        << c.what;
  }
}

}  // namespace
