// The generated morli.dat and the game's checks when loading it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/allegro_env.h"
#include "frame/fonts.h"

namespace {

// Tests run in build/, where the build writes the data file.
const char* const built_file = "morli.dat";

std::vector<char> read_bytes(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string write_temp(const std::vector<char>& bytes, const char* name) {
  std::string path = std::string(::testing::TempDir()) + name;
  std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
  return path;
}

bool font_covers(FONT* f, int c) {
  for (int r = 0; r < get_font_ranges(f); ++r)
    if (c >= get_font_range_begin(f, r) && c <= get_font_range_end(f, r)) return true;
  return false;
}

// The pixels a one-character string lights, as a string of '#' and '.', row by row.
std::string render(FONT* f, int c) {
  BITMAP* b = create_bitmap_ex(8, 32, 32);
  clear_to_color(b, 0);
  char text[2] = {char(c), 0};
  textout_ex(b, f, text, 0, 0, 1, 0);
  std::string out;
  for (int y = 0; y < text_height(f); ++y)
    for (int x = 0; x < text_length(f, text); ++x) out += getpixel(b, x, y) ? '#' : '.';
  destroy_bitmap(b);
  return out;
}

int lit(const std::string& s) { return int(std::count(s.begin(), s.end(), '#')); }

class DataFile : public ::testing::Test {
 protected:
  void SetUp() override {
    init_allegro_for_tests();
    data = load_font_datafile(built_file);
    ASSERT_NE(data, nullptr) << "the build did not make a loadable " << built_file;
  }
  void TearDown() override {
    if (data) unload_datafile(data);
  }
  DATAFILE* data = nullptr;
};

TEST_F(DataFile, BothObjectsAreFontsWithEveryLatin1Character) {
  for (int object : {gui_font_object, hud_font_object}) {
    ASSERT_EQ(data[object].type, DAT_FONT) << "object " << object;
    FONT* f = static_cast<FONT*>(data[object].dat);
    for (int c = 0x20; c <= 0xff; ++c) EXPECT_TRUE(font_covers(f, c)) << "object " << object << " char " << c;
  }
}

TEST_F(DataFile, HudFontIsLargerButFitsTheTwelvePixelLineSpacing) {
  FONT* gui = static_cast<FONT*>(data[gui_font_object].dat);
  FONT* hud = static_cast<FONT*>(data[hud_font_object].dat);
  EXPECT_EQ(text_height(gui), 8);
  EXPECT_GT(text_height(hud), text_height(gui));
  EXPECT_LE(text_height(hud), 12);
}

int top_ink_row(const std::string& pixels, int width) {
  std::size_t first = pixels.find('#');
  return first == std::string::npos ? 1000 : int(first) / width;
}

// 0xF6 must draw as ö: the letter o with ink above it, not a blank or a stand-in glyph.
TEST_F(DataFile, UmlautsDrawAsAccentedLetters) {
  for (int object : {gui_font_object, hud_font_object}) {
    FONT* f = static_cast<FONT*>(data[object].dat);
    int width = text_length(f, "o");
    for (auto pair : {std::pair<int, int>{0xf6, 'o'}, {0xe4, 'a'}, {0xfc, 'u'}}) {
      std::string accented = render(f, pair.first), plain = render(f, pair.second);
      EXPECT_LT(top_ink_row(accented, width), top_ink_row(plain, width))
          << "object " << object << " char " << pair.first;
    }
    // Capitals may shrink to make room for the dots; they still differ from the plain letter.
    std::string capital = render(f, 0xd6);
    EXPECT_GT(lit(capital), 0);
    EXPECT_NE(capital, render(f, 'O'));
    EXPECT_NE(capital, render(f, '^')); // the library's stand-in for missing characters
    // Letters are distinct glyphs, so the font is not one repeated fallback character.
    EXPECT_NE(render(f, 'A'), render(f, 'B'));
    EXPECT_EQ(lit(render(f, ' ')), 0);
  }
}

TEST(FontDataFileLoading, RejectsMissingTruncatedAndIncompleteFiles) {
  init_allegro_for_tests();
  std::vector<char> good = read_bytes(built_file);
  ASSERT_GT(good.size(), 100u);

  EXPECT_EQ(load_font_datafile("no-such-directory/morli.dat"), nullptr);

  for (std::size_t cut : {std::size_t(0), std::size_t(6), std::size_t(12), std::size_t(40),
                          good.size() / 3, good.size() / 2, good.size() - 1}) {
    std::vector<char> part(good.begin(), good.begin() + std::ptrdiff_t(cut));
    std::string path = write_temp(part, "truncated.dat");
    DATAFILE* d = load_font_datafile(path.c_str());
    EXPECT_EQ(d, nullptr) << "cut at " << cut;
    if (d) unload_datafile(d);
  }

  // Only one object: the count at bytes 8-11 (big-endian) set to 1.
  std::vector<char> one = good;
  one[11] = 1;
  std::string path = write_temp(one, "one_font.dat");
  EXPECT_EQ(load_font_datafile(path.c_str()), nullptr);

  // Object 1 stored as plain data instead of a font.
  std::vector<char> other = good;
  std::string bytes(other.begin(), other.end());
  std::size_t second = bytes.find("FONT", bytes.find("FONT") + 4);
  ASSERT_NE(second, std::string::npos);
  std::copy_n("DATA", 4, other.begin() + std::ptrdiff_t(second));
  path = write_temp(other, "not_font.dat");
  EXPECT_EQ(load_font_datafile(path.c_str()), nullptr);

  // The untouched file still loads, so the cases above fail for their own reason.
  path = write_temp(good, "good.dat");
  DATAFILE* d = load_font_datafile(path.c_str());
  EXPECT_NE(d, nullptr);
  if (d) unload_datafile(d);
}

} // namespace
