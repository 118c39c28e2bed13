// The game palette's ramps and the colour map built from it.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

#include "common/allegro_env.h"
#include "frame/palette.h"

namespace {

// The palette and the map are built once for the whole suite and shared through static members.
// The tests only read them, so their order doesn't matter.
class GamePalette : public ::testing::Test {
 protected:
  // The order counts: Allegro has to be ready before the palette is set, and the palette has to be
  // set before it is copied and the map is built from it.
  static void SetUpTestSuite() {
    init_allegro_for_tests();
    set_game_palette();
    get_palette(pal);
    map = new COLOR_MAP;
    build_colour_map(map);
  }
  static void TearDownTestSuite() { delete map; }

  // The sum of three components of 0 to 63, so 0 to 189; used only to compare entries.
  static int bright(int c) { return pal[c].r + pal[c].g + pal[c].b; }
  // Screen blend on the 0 to 63 scale with a truncating division: 31 and 7 give 63 - 32 * 56 / 63
  // = 63 - 28 = 35. Blending with 0 returns the other value.
  static int blend(int a, int b) { return 63 - (63 - a) * (63 - b) / 63; }

  static PALETTE pal;
  static COLOR_MAP* map;
};
PALETTE GamePalette::pal;
COLOR_MAP* GamePalette::map = nullptr;

TEST_F(GamePalette, BaseColoursAndRampEnds) {
  struct { int index, r, g, b; } cases[] = {
      {0, 0, 3, 0},     {1, 0, 63, 0},    {2, 47, 63, 47},   {3, 0, 31, 0},   {4, 63, 0, 0},
      {5, 0, 0, 0},     {14, 0, 0, 0},
      {15, 3, 7, 12},   {30, 14, 35, 55}, // the ghost's blue ramp
      {31, 0, 0, 0},     {47, 31, 31, 31}, {63, 63, 63, 63},
      {64, 0, 7, 0},    {65, 0, 8, 0},    {127, 0, 31, 0},   {128, 15, 7, 7}, {191, 63, 31, 31},
      {192, 15, 0, 0},  {255, 63, 15, 15},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pal[c.index].r, c.r) << "entry " << c.index;
    EXPECT_EQ(pal[c.index].g, c.g) << "entry " << c.index;
    EXPECT_EQ(pal[c.index].b, c.b) << "entry " << c.index;
  }
}

TEST_F(GamePalette, RampsNeverGetDarkerAlongTheirLength) {
  for (int first : {ghost_ramp_first, grey_ramp_first, green_ramp_first, pink_ramp_first, red_ramp_first}) {
    int last = first == grey_ramp_first    ? grey_ramp_first + grey_ramp_size - 1
               : first == ghost_ramp_first ? ghost_ramp_last
                                           : first + colour_ramp_size - 1;
    for (int i = first + 1; i <= last; ++i) EXPECT_GE(bright(i), bright(i - 1)) << "entry " << i;
  }
}

TEST(ColourRamp, TruncatesBothDivisionsAndCopesWithOneEntry) {
  init_allegro_for_tests();
  // The palette is global to Allegro, so it is saved here and put back at the end for the other
  // tests.
  PALETTE saved;
  get_palette(saved);
  // Entry 201: red (10*2 + 255*1)/3 = 91, then /4 = 22; entry 200 blue 253/4 = 63.
  set_color_ramp(200, 4, 10, 3, 253, 255, 0, 253);
  RGB c;
  get_color(200, &c);
  EXPECT_EQ(c.r, 2);
  EXPECT_EQ(c.b, 63);
  get_color(201, &c);
  EXPECT_EQ(c.r, 22);
  get_color(203, &c);
  EXPECT_EQ(c.r, 63);
  // With one entry the divisor, the count less one, would be 0. The entry takes the start colour:
  // 40, 80, 120 over 4 give 10, 20, 30.
  set_color_ramp(210, 1, 40, 80, 120, 255, 255, 255);
  get_color(210, &c);
  EXPECT_EQ(c.r, 10);
  EXPECT_EQ(c.g, 20);
  EXPECT_EQ(c.b, 30);
  set_palette(saved);
}

TEST_F(GamePalette, ColourMapCases) {
  struct { int s, d, result; } cases[] = {
      {40, 100, 100},  {100, 40, 100}, // a star never covers the mesh; the mesh covers a star
      {70, 128, 70},   {128, 70, 70},  // the worm's darkest colour gives way
      {0, 200, 200},   {200, 0, 200},  {0, 150, 150}, {150, 0, 150},
      {10, 12, 12},    {63, 4, 63},    {33, 31, 33},   // both in 0-63: the larger
      {25, 22, 25},    {3, 20, 20},    {16, 7, 16},    // ... also in the ghost's ramp
      {15, 63, 15},    {63, 15, 15},   {31, 22, 22},   // but no star covers the ghost
      {30, 100, 30},   {100, 30, 30},                  // the ghost over the mesh, the brighter
      {30, 191, 191},  {191, 30, 191},                 // the worm over the ghost
      {127, 64, 126},  {64, 64, 81},  // green screen blend: 31,7 -> 35, nearest 31 first at 126; 7,7 -> 14 at 81
      {191, 130, 191}, {140, 140, 140},                // pink: the brighter
  };
  for (const auto& c : cases) EXPECT_EQ(map->data[c.s][c.d], c.result) << c.s << " over " << c.d;
}

// Every entry, against the rules as stated independently of the code's structure.
TEST_F(GamePalette, ColourMapFollowsTheGroupRulesEverywhere) {
  for (int s = 0; s < 256; ++s) {
    for (int d = 0; d < 256; ++d) {
      int got = map->data[s][d];
      SCOPED_TRACE(::testing::Message() << s << " over " << d << " gives " << got);
      int group = s / 64;
      if (group != d / 64) {
        ASSERT_TRUE(got == s || got == d);
        auto star = [](int c) { return c >= 32 && c < 64; };
        bool s_wins = d == 0 || (s != 0 && !star(s) &&
                                 (star(d) || d == 128 || (s != 128 && bright(s) > bright(d))));
        ASSERT_EQ(got, s_wins ? s : d);
      } else if (group == 0) {
        auto ghost = [](int c) { return c >= 15 && c <= 30; };
        auto grey = [](int c) { return c >= 31 && c < 64; };
        if (ghost(s) && grey(d))
          ASSERT_EQ(got, s);
        else if (grey(s) && ghost(d))
          ASSERT_EQ(got, d);
        else
          ASSERT_EQ(got, std::max(s, d));
      } else if (group == 1) {
        ASSERT_TRUE(got >= 64 && got < 128);
        int target = blend(pal[s].g, pal[d].g);
        for (int i = 64; i < 128; ++i) {
          int diff = std::abs(pal[i].g - target), best = std::abs(pal[got].g - target);
          ASSERT_TRUE(diff > best || (diff == best && i >= got)) << "entry " << i << " is nearer";
        }
      } else if (group == 2) {
        ASSERT_TRUE(got == s || got == d);
        ASSERT_EQ(got, bright(s) > bright(d) ? s : d);
      } else {
        ASSERT_TRUE(got >= 128 && got <= 254);
        int r = blend(pal[s].r, pal[d].r), g = blend(pal[s].g, pal[d].g), b = blend(pal[s].b, pal[d].b);
        auto dist = [&](int i) {
          return (pal[i].r - r) * (pal[i].r - r) + (pal[i].g - g) * (pal[i].g - g) + (pal[i].b - b) * (pal[i].b - b);
        };
        for (int i = 128; i <= 254; ++i)
          ASSERT_TRUE(dist(i) > dist(got) || (dist(i) == dist(got) && i >= got)) << "entry " << i << " is nearer";
      }
    }
  }
}

// The ghost's worm is told from the player's at a glance: blue where the worm is pink (its blue the
// largest part, the worm's red), and dimmer: its brightest colour is darker than the worm's.
TEST_F(GamePalette, TheGhostsRampIsADimmerBlueThanTheWorm) {
  for (int c = ghost_ramp_first; c <= ghost_ramp_last; ++c) {
    EXPECT_GT(pal[c].b, pal[c].g) << c;
    EXPECT_GT(pal[c].g, pal[c].r) << c;
  }
  // Dimmer by the colour map's measure and to the eye (luminance by the Rec. 601 weights): the
  // ghost at its brightest is no brighter than the worm three quarters up its ramp.
  const auto luminance = [](int c) { return 299 * pal[c].r + 587 * pal[c].g + 114 * pal[c].b; };
  const int worm_brightest = pink_ramp_first + colour_ramp_size - 1;
  const int worm_three_quarters = pink_ramp_first + 48;
  EXPECT_LT(bright(ghost_ramp_last), bright(worm_brightest));
  EXPECT_LE(bright(ghost_ramp_last), bright(worm_three_quarters));
  EXPECT_LT(luminance(ghost_ramp_last), luminance(worm_three_quarters));
}

// Drawing colour 0 leaves every pixel as it was.
TEST_F(GamePalette, ColourZeroNeverChangesAPixel) {
  for (int d = 0; d < 256; ++d) EXPECT_EQ(map->data[0][d], d);
}

} // namespace
