// Finding pictures under the five extensions and converting them for an 8-bit screen.
#include "support/image.h"

#include <allegro.h>
#include <gtest/gtest.h>
#include <loadpng.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/allegro_env.h"

namespace {

// The pixel every test picture holds at (x, y): distinct, nonzero palette indices.
int pattern(int x, int y, int w) { return 10 + x + y * w; }

PALETTE& test_palette() {
  static PALETTE pal;
  for (int i = 0; i < PAL_SIZE; ++i)
    pal[i] = RGB{(unsigned char)(i / 4), (unsigned char)(63 - i / 4), 20, 0};
  return pal;
}

void put_be16(std::vector<unsigned char>& out, int v) {
  out.push_back((unsigned char)((v >> 8) & 0xff));
  out.push_back((unsigned char)(v & 0xff));
}

void put_be32(std::vector<unsigned char>& out, long v) {
  put_be16(out, (int)((v >> 16) & 0xffff));
  put_be16(out, (int)(v & 0xffff));
}

void put_tag(std::vector<unsigned char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// The library cannot write IFF pictures, so this writes an uncompressed chunky one (PBM).
// Widths stay even: the library's IFF reader copies the padded row of an odd-width picture
// one byte past the end of its bitmap (AddressSanitizer shows it), a fault outside the game.
bool save_iff_pbm(const char* path, BITMAP* bmp, const RGB* pal) {
  std::vector<unsigned char> body;
  const int row = (bmp->w + 1) & ~1; // rows are padded to an even length
  for (int y = 0; y < bmp->h; ++y)
    for (int x = 0; x < row; ++x) body.push_back(x < bmp->w ? (unsigned char)getpixel(bmp, x, y) : 0);

  std::vector<unsigned char> form;
  put_tag(form, "PBM ");
  put_tag(form, "BMHD");
  put_be32(form, 20);
  put_be16(form, bmp->w);
  put_be16(form, bmp->h);
  put_be16(form, 0);
  put_be16(form, 0);
  form.push_back(8); // planes
  form.push_back(0); // no masking
  form.push_back(0); // no compression
  form.push_back(0);
  put_be16(form, 0);
  form.push_back(1);
  form.push_back(1);
  put_be16(form, bmp->w);
  put_be16(form, bmp->h);
  put_tag(form, "CMAP");
  put_be32(form, 3 * PAL_SIZE);
  for (int i = 0; i < PAL_SIZE; ++i) {
    form.push_back((unsigned char)(pal[i].r * 4));
    form.push_back((unsigned char)(pal[i].g * 4));
    form.push_back((unsigned char)(pal[i].b * 4));
  }
  put_tag(form, "BODY");
  put_be32(form, (long)body.size());
  form.insert(form.end(), body.begin(), body.end());

  std::vector<unsigned char> file;
  put_tag(file, "FORM");
  put_be32(file, (long)form.size());
  file.insert(file.end(), form.begin(), form.end());

  FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  const bool ok = std::fwrite(file.data(), 1, file.size(), f) == file.size();
  return std::fclose(f) == 0 && ok;
}

class ImageLoading : public ::testing::Test {
 protected:
  void SetUp() override {
    init_allegro_for_tests();
    set_color_depth(8);
    char name[] = "/tmp/morli-image-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    folder = name;
  }

  void TearDown() override {
    set_color_depth(8);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  std::string path(const std::string& base) const { return folder + "/" + base; }

  // Writes base + extension as a w x h 8-bit picture of the test pattern.
  void write_picture(const std::string& base, const std::string& extension, int w, int h) {
    BITMAP* bmp = create_bitmap_ex(8, w, h);
    ASSERT_NE(bmp, nullptr);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) putpixel(bmp, x, y, pattern(x, y, w));
    const std::string file = path(base) + extension;
    int failed;
    if (extension == ".png") failed = save_png(file.c_str(), bmp, test_palette());
    else if (extension == ".lbm") failed = save_iff_pbm(file.c_str(), bmp, test_palette()) ? 0 : 1;
    else failed = save_bitmap(file.c_str(), bmp, test_palette());
    destroy_bitmap(bmp);
    ASSERT_EQ(failed, 0) << file;
  }

  static void expect_pattern(BITMAP* bmp, int w, int h, const std::string& what) {
    ASSERT_NE(bmp, nullptr) << what;
    EXPECT_EQ(bitmap_color_depth(bmp), 8) << what;
    ASSERT_EQ(bmp->w, w) << what;
    ASSERT_EQ(bmp->h, h) << what;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        ASSERT_EQ(getpixel(bmp, x, y), pattern(x, y, w)) << what << " at " << x << "," << y;
  }

  std::string folder;
};

const char* const extensions[] = {".png", ".tga", ".pcx", ".lbm", ".bmp"};

TEST_F(ImageLoading, EveryFormatLoadsItsPixels) {
  for (const char* extension : extensions) {
    const std::string base = std::string("only") + (extension + 1);
    write_picture(base, extension, 6, 3);
    BITMAP* bmp = load_image(path(base).c_str());
    expect_pattern(bmp, 6, 3, extension);
    if (bmp) destroy_bitmap(bmp);
  }
}

TEST_F(ImageLoading, EarlierExtensionWinsUnderOneBaseName) {
  // Each format gets its own width, so the picture returned tells which file was read.
  for (int i = 0; i < 5; ++i) write_picture("skin", extensions[i], 2 + 2 * i, 2);
  for (int i = 0; i < 5; ++i) {
    BITMAP* bmp = load_image(path("skin").c_str());
    expect_pattern(bmp, 2 + 2 * i, 2, std::string("expected ") + extensions[i]);
    if (bmp) destroy_bitmap(bmp);
    std::filesystem::remove(path("skin") + extensions[i]);
  }
  EXPECT_EQ(load_image(path("skin").c_str()), nullptr) << "all five removed";
}

TEST_F(ImageLoading, PngWinsOverBmp) {
  write_picture("pair", ".bmp", 4, 4);
  write_picture("pair", ".png", 3, 2);
  BITMAP* bmp = load_image(path("pair").c_str());
  expect_pattern(bmp, 3, 2, "png");
  if (bmp) destroy_bitmap(bmp);
}

TEST_F(ImageLoading, MissingOrUnusableNamesGiveNull) {
  EXPECT_EQ(load_image(path("missing").c_str()), nullptr);
  EXPECT_EQ(load_image(nullptr), nullptr);
  EXPECT_EQ(load_image(std::string(2000, 'a').c_str()), nullptr);
  EXPECT_EQ(load_image_for_screen(path("missing").c_str()), nullptr);

  // A file that is not a picture at all is passed over like a missing one.
  FILE* f = std::fopen((path("junk") + ".png").c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("not a picture", f);
  std::fclose(f);
  EXPECT_EQ(load_image(path("junk").c_str()), nullptr);
  write_picture("junk", ".pcx", 2, 2);
  BITMAP* bmp = load_image(path("junk").c_str());
  expect_pattern(bmp, 2, 2, "the pcx behind a broken png");
  if (bmp) destroy_bitmap(bmp);
}

TEST_F(ImageLoading, BackslashesInTheNameAreFolderSeparators) {
  std::filesystem::create_directory(path("skins"));
  write_picture("skins/button", ".bmp", 3, 3);
  BITMAP* bmp = load_image((folder + "\\skins\\button").c_str());
  expect_pattern(bmp, 3, 3, "skins\\button");
  if (bmp) destroy_bitmap(bmp);
}

TEST_F(ImageLoading, ForAnEightBitScreenPixelsMapToTheCurrentPalette) {
  // The file's index 10 is dark, 11 is bright red; the screen palette has red at 200 only.
  PALETTE file_pal;
  for (int i = 0; i < PAL_SIZE; ++i) file_pal[i] = RGB{0, 0, 0, 0};
  file_pal[11] = RGB{63, 0, 0, 0};
  BITMAP* bmp = create_bitmap_ex(8, 2, 1);
  ASSERT_NE(bmp, nullptr);
  putpixel(bmp, 0, 0, 10);
  putpixel(bmp, 1, 0, 11);
  ASSERT_EQ(save_png((path("red") + ".png").c_str(), bmp, file_pal), 0);
  destroy_bitmap(bmp);

  PALETTE screen_pal;
  for (int i = 0; i < PAL_SIZE; ++i) screen_pal[i] = RGB{0, 0, 63, 0}; // blue everywhere ...
  screen_pal[5] = RGB{0, 0, 0, 0};                                     // ... but black at 5
  screen_pal[200] = RGB{63, 0, 0, 0};                                  // ... and red at 200
  set_palette(screen_pal);

  BITMAP* mapped = load_image_for_screen(path("red").c_str());
  ASSERT_NE(mapped, nullptr);
  EXPECT_EQ(bitmap_color_depth(mapped), 8);
  EXPECT_EQ(get_color_depth(), 8) << "the depth for new bitmaps is put back";
  EXPECT_EQ(getpixel(mapped, 0, 0), 5);
  EXPECT_EQ(getpixel(mapped, 1, 0), 200);
  destroy_bitmap(mapped);
  set_palette(default_palette);
}

TEST_F(ImageLoading, ForATrueColourScreenThePictureKeepsThatDepth) {
  write_picture("deep", ".bmp", 2, 2);
  set_color_depth(32);
  BITMAP* bmp = load_image_for_screen(path("deep").c_str());
  ASSERT_NE(bmp, nullptr);
  EXPECT_EQ(bitmap_color_depth(bmp), 32);
  // Index 10 of the test palette, converted by the file's own palette.
  const RGB& entry = test_palette()[pattern(0, 0, 2)];
  EXPECT_EQ(getr_depth(32, getpixel(bmp, 0, 0)), entry.r * 255 / 63);
  destroy_bitmap(bmp);
}

} // namespace
