// The skinned painter: slicing a picture, tiling it over rectangles of several sizes, decoration.
#include "gui/m_skinframe.h"

#include <allegro.h>
#include <gtest/gtest.h>
#include <loadpng.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "common/allegro_env.h"
#include "support/blender.h"

namespace {

// Each test lets m_skinframe load the picture the fixture has just saved, paints with it, and
// compares the bitmap pixel by pixel with a model of the tiling kept in skin_coordinate. These
// sizes feed both the picture and the model, so they change together. The smallest rectangle
// painted, 6 x 6, is two corners wide and high.
constexpr int skin_size = 10; // the test skin is 10 x 10 ...
constexpr int corner = 3;     // ... with 3-pixel corners, leaving 4 x 4 edges and centre
constexpr int background = 0; // never used by the skin: index 0 is the sprite mask

// Each pixel of the skin has its own palette index, so every painted pixel tells where in the
// skin it came from.
int skin_index(int x, int y) { return 1 + y * skin_size + x; }

// 125 well separated colours; index i gets colour i, and the unused rest repeat colour 1.
void make_palette(PALETTE pal) {
  // Five levels in each of three channels give 5 * 5 * 5 = 125 colours, and 54 stays within the 0
  // to 63 of an Allegro palette entry. Index 32 has n = 31, digits 1, 1, 1, so all channels are
  // 18.
  static const unsigned char levels[] = {6, 18, 30, 42, 54};
  pal[0] = RGB{0, 0, 0, 0};
  for (int i = 1; i < PAL_SIZE; ++i) {
    // n stays within 0 to 124, so n / 25 is at most 4 and needs no modulo to stay inside the
    // table.
    const int n = i <= 125 ? i - 1 : 0;
    pal[i] = RGB{levels[n % 5], levels[n / 5 % 5], levels[n / 25], 0};
  }
}

class SkinFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    init_allegro_for_tests();
    set_color_depth(8);
    // mkdtemp writes the folder's final name over the six X characters, so this has to be a
    // writable array and not a pointer to a literal.
    char name[] = "/tmp/morli-skin-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    folder = name;
    make_palette(pal);
    set_palette(pal);

    BITMAP* skin = create_bitmap_ex(8, skin_size, skin_size);
    for (int y = 0; y < skin_size; ++y)
      for (int x = 0; x < skin_size; ++x) putpixel(skin, x, y, skin_index(x, y));
    // A fatal failure in SetUp also keeps the test body from running, so no test goes on without
    // its picture.
    ASSERT_EQ(save_png((folder + "/skin.png").c_str(), skin, pal), 0);
    destroy_bitmap(skin);

    // The index 120 lies above the skin's highest, 1 + 9 * 10 + 9 = 100, so a decoration pixel
    // cannot be mistaken for a skin pixel. Width and height differ, so swapping them shows.
    BITMAP* deco = create_bitmap_ex(8, 4, 2);
    clear_to_color(deco, 120);
    ASSERT_EQ(save_bitmap((folder + "/deco.bmp").c_str(), deco, pal), 0);
    destroy_bitmap(deco);
  }

  void TearDown() override {
    // Colour depth and palette are global in Allegro, and the true colour test leaves the depth at
    // 32.
    set_color_depth(8);
    set_palette(default_palette);
    // With an error code to fill, remove_all reports a failed deletion there instead of throwing
    // out of TearDown.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  // The name carries no extension although the files are skin.png and deco.bmp. The string is a
  // temporary: the c_str() taken from it holds only until the end of the call it is passed to.
  std::string base(const char* name) const { return folder + "/" + name; }

  std::string folder;
  PALETTE pal;
};

// Where in the skin a pixel at offset r of a span of n pixels comes from.
int skin_coordinate(int r, int n) {
  // Needs 0 <= r < n and n of at least two corners. For n = 17 the middle is offsets 3 to 13:
  // offset 10 gives 3 + 7 % 4 = 6, the tile's last column, and offset 11 starts the tile again at
  // 3.
  const int middle = skin_size - 2 * corner;
  if (r < corner) return r;
  // The far corner is counted back from the far edge, so it is never cut or shifted by the tiling:
  // with n = 17, offset 14 gives 10 - 3 = 7.
  if (r >= n - corner) return skin_size - (n - r);
  return corner + (r - corner) % middle;
}

TEST_F(SkinFrame, TilesTheSlicesOverRectanglesOfSeveralSizes) {
  m_skinframe skin;
  // The four insets differ so that a mix-up of sides shows. The slice sizes before them are all
  // equal.
  skin.set_skin(base("skin").c_str(), corner, corner, corner, corner, 2, 3, 4, 5);
  EXPECT_EQ(skin.inset_left, 2);
  EXPECT_EQ(skin.inset_right, 3);
  EXPECT_EQ(skin.inset_top, 4);
  EXPECT_EQ(skin.inset_bottom, 5);
  for (BITMAP* s : skin.slices) ASSERT_NE(s, nullptr);

  // In turn: corners only, the picture once, a middle of 11 x 7 that ends in partial tiles, a
  // middle one pixel wide, and a middle of 24 x 2 with six whole tiles across.
  const struct { int w, h; } sizes[] = {{6, 6}, {10, 10}, {17, 13}, {7, 9}, {30, 8}};
  for (const auto& size : sizes) {
    BITMAP* bmp = create_bitmap_ex(8, 40, 30);
    clear_to_color(bmp, background);
    const int x1 = 4, y1 = 3;
    // The far corner is inclusive, hence the - 1. Painting away from (0, 0) shows that the tiles
    // are counted from the rectangle and not from the bitmap.
    skin.paint_normal(bmp, x1, y1, x1 + size.w - 1, y1 + size.h - 1);
    for (int y = 0; y < bmp->h; ++y) {
      for (int x = 0; x < bmp->w; ++x) {
        const int rx = x - x1, ry = y - y1;
        int expected = background;
        if (rx >= 0 && rx < size.w && ry >= 0 && ry < size.h)
          expected = skin_index(skin_coordinate(rx, size.w), skin_coordinate(ry, size.h));
        ASSERT_EQ(getpixel(bmp, x, y), expected)
            << size.w << "x" << size.h << " at " << rx << "," << ry;
      }
    }
    destroy_bitmap(bmp);
  }
}

TEST_F(SkinFrame, EveryLookIsTheSamePicture) {
  m_skinframe skin;
  skin.set_skin(base("skin").c_str(), corner, corner, corner, corner, 3, 3, 3, 3);
  void (g_frame::*looks[])(BITMAP*, int, int, int, int) = {
      &g_frame::paint_normal, &g_frame::paint_focused, &g_frame::paint_pressed,
      &g_frame::paint_disabled};
  // The first look's bitmap is kept as the reference for the others, so it is destroyed only after
  // the loop.
  BITMAP* first = nullptr;
  for (auto look : looks) {
    BITMAP* bmp = create_bitmap_ex(8, 16, 16);
    clear_to_color(bmp, background);
    (skin.*look)(bmp, 1, 1, 14, 12);
    if (!first) {
      first = bmp;
      continue;
    }
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) ASSERT_EQ(getpixel(bmp, x, y), getpixel(first, x, y));
    destroy_bitmap(bmp);
  }
  destroy_bitmap(first);
}

TEST_F(SkinFrame, StaysInsideTheClipRectangleItIsGiven) {
  m_skinframe skin;
  skin.set_skin(base("skin").c_str(), corner, corner, corner, corner, 3, 3, 3, 3);
  BITMAP* bmp = create_bitmap_ex(8, 40, 40);
  clear_to_color(bmp, background);
  // Allegro's clip rectangle includes both corners, so 5 to 14 leaves 10 x 10 pixels, and the 30 x
  // 30 frame reaches past it on every side.
  set_clip_rect(bmp, 5, 5, 14, 14); // a group clipping its child
  skin.paint_normal(bmp, 0, 0, 29, 29);
  set_clip_rect(bmp, 0, 0, 39, 39);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      const bool inside = x >= 5 && x <= 14 && y >= 5 && y <= 14;
      // The skin holds no index 0, so this catches both a pixel painted outside the clip rectangle
      // and a gap left inside it.
      ASSERT_EQ(getpixel(bmp, x, y) != background, inside) << x << "," << y;
    }
  destroy_bitmap(bmp);
}

TEST_F(SkinFrame, WithoutAPictureItPaintsNothingButKeepsItsInsets) {
  m_skinframe empty;
  EXPECT_EQ(empty.inset_left + empty.inset_right + empty.inset_top + empty.inset_bottom, 0);

  m_skinframe missing, too_small;
  missing.set_skin(base("missing").c_str(), 3, 3, 3, 3, 1, 2, 3, 4);
  // Left and right slices of 5 use up all 10 columns, so the picture is refused although the file
  // loads. The insets are kept all the same, as checked at the end.
  too_small.set_skin(base("skin").c_str(), 5, 5, 3, 3, 1, 2, 3, 4); // no middle left over
  for (m_skinframe* skin : {&empty, &missing, &too_small}) {
    for (BITMAP* s : skin->slices) EXPECT_EQ(s, nullptr);
    BITMAP* bmp = create_bitmap_ex(8, 20, 20);
    clear_to_color(bmp, background);
    skin->paint_normal(bmp, 0, 0, 19, 19);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) ASSERT_EQ(getpixel(bmp, x, y), background);
    destroy_bitmap(bmp);
  }
  EXPECT_EQ(missing.inset_right, 2);
  EXPECT_EQ(too_small.inset_bottom, 4);
}

TEST_F(SkinFrame, DecorationIsPlacedByItsAlignmentAndDrawnLast) {
  m_skinframe skin;
  skin.set_skin(base("skin").c_str(), corner, corner, corner, corner, 2, 6, 4, 8);
  skin.set_decoration(base("deco").c_str(), 0, 0, 0);
  ASSERT_NE(skin.decoration, nullptr);
  ASSERT_NE(skin.scratch, nullptr);
  EXPECT_EQ(skin.decoration->w, 4);
  EXPECT_EQ(skin.decoration->h, 2);

  // The rectangle (10, 20)-(49, 39) is 40 x 20; the decoration 4 x 2.
  const struct { int align, dx, dy, x, y; } cases[] = {
      {0x00, 0, 0, 28, 29},   // centred: 10 + 36 / 2, 20 + 18 / 2
      {0x11, 0, 0, 10, 20},   // left, top
      {0x22, 0, 0, 46, 38},   // right, bottom
      {0x55, 0, 0, 26, 27},   // inside the insets: 10 + 2 + (40-8-4) / 2, 20 + 4 + (20-12-2) / 2
      {0x21, 3, -2, 13, 36},  // left then moved right 3; bottom then moved up 2
      {0x12, -1, 1, 45, 21},
  };
  for (const auto& c : cases) {
    // The low four bits place the decoration across and the next four down: 1 is left or top, 2
    // right or bottom, 0 the centre of the rectangle, 5 the centre within the insets. In 0x21 the
    // 1 is left and the 2 is bottom. The offsets are added afterwards, positive to the right and
    // down.
    skin.deco_align = c.align;
    skin.deco_dx = c.dx;
    skin.deco_dy = c.dy;
    int x, y;
    skin.decoration_position(10, 20, 49, 39, &x, &y);
    EXPECT_EQ(x, c.x) << "align " << c.align;
    EXPECT_EQ(y, c.y) << "align " << c.align;
  }

  // Drawn over the slices, and the scratch bitmap holds what was there before painting.
  skin.deco_align = 0x11;
  skin.deco_dx = skin.deco_dy = 0;
  BITMAP* bmp = create_bitmap_ex(8, 60, 60);
  clear_to_color(bmp, background);
  // A marker under the frame's first pixel. The skin paints index 1 there and the decoration 120,
  // so a 77 found in the scratch bitmap can only have been copied before painting.
  putpixel(bmp, 10, 20, 77);
  skin.paint_normal(bmp, 10, 20, 49, 39);
  EXPECT_EQ(getpixel(bmp, 10, 20), 120);
  EXPECT_EQ(getpixel(bmp, 13, 21), 120);
  EXPECT_EQ(getpixel(bmp, 14, 20), skin_index(4, 0)); // just right of it: the top edge
  EXPECT_EQ(getpixel(skin.scratch, 0, 0), 77);
  destroy_bitmap(bmp);

  // A decoration that cannot be loaded also drops the one held before, together with its scratch
  // bitmap.
  skin.set_decoration(base("missing").c_str(), 0, 0, 0);
  EXPECT_EQ(skin.decoration, nullptr);
  EXPECT_EQ(skin.scratch, nullptr);
}

TEST_F(SkinFrame, OnATrueColourBitmapTheSkinIsBlendedThreeToOne) {
  // The depth is set before the skin is loaded, because the slices are expected in the depth
  // current at that time.
  set_color_depth(32);
  m_skinframe skin;
  skin.set_skin(base("skin").c_str(), corner, corner, corner, corner, 3, 3, 3, 3);
  ASSERT_NE(skin.slices[m_skinframe::top_left], nullptr);
  ASSERT_EQ(bitmap_color_depth(skin.slices[m_skinframe::top_left]), 32);

  BITMAP* bmp = create_bitmap_ex(32, 12, 12);
  clear_to_color(bmp, makecol32(0, 0, 0));
  skin.paint_normal(bmp, 0, 0, 11, 11);
  // Each painted pixel is the blend of its skin pixel over black.
  for (const auto& p : {std::pair{0, 0}, std::pair{5, 0}, std::pair{6, 6}, std::pair{11, 11}}) {
    const int sx = skin_coordinate(p.first, 12), sy = skin_coordinate(p.second, 12);
    // Finds the slice a skin pixel was cut into; slices are stored row by row. Pixel (5, 0) comes
    // from skin (5, 0): column 1, row 0, so slice 1, at 5 - 3 = 2 inside it.
    const int col = sx < corner ? 0 : sx < skin_size - corner ? 1 : 2;
    const int row = sy < corner ? 0 : sy < skin_size - corner ? 1 : 2;
    const int starts[] = {0, corner, skin_size - corner};
    BITMAP* slice = skin.slices[row * 3 + col];
    const unsigned long source =
        (unsigned long)getpixel(slice, sx - starts[col], sy - starts[row]);
    // The bitmap starts black, so a black source pixel would match even if nothing had been
    // painted. The mask leaves out the top byte, which is not colour.
    EXPECT_NE(source & 0xffffff, 0ul);
    EXPECT_EQ((unsigned long)getpixel(bmp, p.first, p.second) & 0xffffff,
              quarter_blend24(source, 0, 0) & 0xffffff)
        << p.first << "," << p.second;
  }
  destroy_bitmap(bmp);
}

} // namespace
