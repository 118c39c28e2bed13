// The window's icon: picking a size from the list the window carries, and the older XPM form.
#include "platform/window_identity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// A list of square icons of the given sizes, each pixel holding its icon's size.
std::vector<std::uint32_t> icon_list(std::initializer_list<std::uint32_t> sizes) {
  // Each icon is its width, its height and then its pixels, with no gap before the next: a 16
  // takes 2 + 256 = 258 words, so the 64 after it starts at word 258.
  std::vector<std::uint32_t> words;
  for (std::uint32_t s : sizes) {
    words.push_back(s);
    words.push_back(s);
    words.insert(words.end(), std::size_t(s) * s, 0xFF000000u | s);
  }
  return words;
}

TEST(window_icon_test, the_largest_icon_up_to_a_size_is_picked) {
  // The largest stands in the middle, so a picker that just takes the first or last icon fails.
  const std::vector<std::uint32_t> words = icon_list({16, 64, 32});
  const window_icon icon{words.data(), words.size()};
  struct pick_case {
    int max_size;
    bool found;
    int size;
  };
  // The limit is inclusive: 64 still gives the 64, 63 falls back to the 32, and 15 is below the
  // smallest.
  const pick_case cases[] = {{64, true, 64}, {63, true, 32}, {1000, true, 64}, {16, true, 16},
                             {15, false, 0}};
  for (const pick_case& c : cases) {
    int size = 0;
    const std::uint32_t* pixels = nullptr;
    EXPECT_EQ(pick_icon(icon, c.max_size, &size, &pixels), c.found) << c.max_size;
    if (!c.found) continue;
    EXPECT_EQ(size, c.size) << c.max_size;
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels[0], 0xFF000000u | std::uint32_t(c.size)) << "the picked icon's own pixels";
    // The result points into the list itself, just past the two size words, so it is good only as
    // long as the list lives.
    EXPECT_EQ(pixels[-2], std::uint32_t(c.size));
  }
}

TEST(window_icon_test, a_malformed_list_gives_no_icon) {
  int size = 0;
  const std::uint32_t* pixels = nullptr;
  std::vector<std::uint32_t> cut = icon_list({16});
  cut.pop_back(); // one pixel short
  EXPECT_FALSE(pick_icon({cut.data(), cut.size()}, 64, &size, &pixels));
  // All four words are there (2 + 2 * 1), so only the unequal sides can be the reason to refuse
  // it.
  const std::uint32_t oblong[] = {2, 1, 0, 0};
  EXPECT_FALSE(pick_icon({oblong, 4}, 64, &size, &pixels));
  const std::uint32_t empty[] = {0, 0};
  EXPECT_FALSE(pick_icon({empty, 2}, 64, &size, &pixels));
  EXPECT_FALSE(pick_icon({nullptr, 0}, 64, &size, &pixels));
}

TEST(window_icon_test, the_xpm_form_names_each_colour_once_and_drops_alpha) {
  // The third pixel is the second's green with another alpha, and must share its code.
  const std::uint32_t pixels[] = {0xFF000000u, 0xFF00FF00u,  //
                                  0x8000FF00u, 0xFF000000u};
  EXPECT_EQ(icon_xpm_lines(2, pixels),
            (std::vector<std::string>{"2 2 2 2", "00 c #000000", "01 c #00FF00", "0001", "0100"}));
  EXPECT_TRUE(icon_xpm_lines(0, pixels).empty());

  // Many colours: two characters each, every code distinct.
  std::vector<std::uint32_t> many(64 * 64);
  // The largest value is 4095 * 97 = 397215, which fits in 24 bits: all 4096 colours differ and
  // the alpha byte is untouched.
  for (std::size_t i = 0; i < many.size(); ++i) many[i] = 0xFF000000u | std::uint32_t(i * 97);
  const std::vector<std::string> lines = icon_xpm_lines(64, many.data());
  // One header line, one line for each colour, one for each row.
  ASSERT_EQ(lines.size(), 1u + 4096u + 64u);
  EXPECT_EQ(lines[0], "64 64 4096 2");
  std::vector<std::string> codes;
  for (std::size_t i = 1; i <= 4096; ++i) codes.push_back(lines[i].substr(0, 2));
  // std::unique finds only equal neighbours, hence the sort; getting end() back means no code was
  // used twice.
  std::sort(codes.begin(), codes.end());
  EXPECT_EQ(std::unique(codes.begin(), codes.end()), codes.end());
  EXPECT_EQ(lines.back().size(), 128u);
}

}  // namespace
