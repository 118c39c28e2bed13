// The data file holds the fonts by position: object 0 gui_font, object 1 hud_font.
#include "frame/fonts.h"

#include <cstdint>
#include <vector>

namespace {

constexpr long max_data_file_bytes = 64L << 20;
constexpr int max_objects = 4096;
constexpr std::uint32_t max_character = 0x10ffff;

std::uint32_t four_cc(char a, char b, char c, char d) {
  return (std::uint32_t(std::uint8_t(a)) << 24) | (std::uint32_t(std::uint8_t(b)) << 16) |
         (std::uint32_t(std::uint8_t(c)) << 8) | std::uint32_t(std::uint8_t(d));
}

// Big-endian reads that stay inside [pos, end) and mark the cursor bad instead of overrunning.
struct cursor {
  const std::vector<std::uint8_t>& bytes;
  std::size_t pos;
  std::size_t end;
  bool bad = false;

  bool has(std::size_t n) {
    if (bad || end - pos < n) bad = true;
    return !bad;
  }
  std::uint32_t number(int n) {
    if (!has(std::size_t(n))) return 0;
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | bytes[pos++];
    return v;
  }
  std::uint32_t u32() { return number(4); }
  std::uint32_t u16() { return number(2); }
  std::uint32_t u8() { return number(1); }
  void skip(std::size_t n) {
    if (has(n)) pos += n;
  }
};

// The whole file as the library's packfile reader sees it (compressed files come out expanded).
bool read_packed_file(const char* path, std::vector<std::uint8_t>& out) {
  PACKFILE* f = pack_fopen(path, F_READ_PACKED);
  if (!f) return false;
  std::uint8_t chunk[16384];
  long n;
  while ((n = pack_fread(chunk, sizeof chunk, f)) > 0) {
    out.insert(out.end(), chunk, chunk + n);
    if (long(out.size()) > max_data_file_bytes) break;
  }
  bool ok = !pack_ferror(f) && long(out.size()) <= max_data_file_bytes;
  pack_fclose(f);
  return ok;
}

// A font body in the library's current layout: ranges of glyphs whose sizes fit the body.
bool font_body_fits(cursor c) {
  if (c.u16() != 0) return false; // the old fixed-size layouts are not used by this game
  std::uint32_t ranges = c.u16();
  if (ranges == 0) return false;
  for (std::uint32_t r = 0; r < ranges && !c.bad; ++r) {
    bool mono = c.u8() == 1;
    std::uint32_t first = c.u32(), last = c.u32();
    if (last < first || last > max_character) return false;
    for (std::uint32_t ch = first; ch <= last && !c.bad; ++ch) {
      std::size_t w = c.u16(), h = c.u16();
      c.skip(mono ? (w + 7) / 8 * h : w * h);
    }
  }
  return !c.bad;
}

// Walks every object of the data file, checking that each lies wholly inside the file and that the
// fonts are well formed, so that the library's loader never reads past the end of what is there.
bool data_file_is_whole(const std::vector<std::uint8_t>& bytes, int& object_count) {
  cursor c{bytes, 0, bytes.size()};
  if (c.u32() != four_cc('A', 'L', 'L', '.')) return false;
  std::uint32_t count = c.u32();
  if (count > std::uint32_t(max_objects)) return false;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint32_t type = c.u32();
    while (!c.bad && type == four_cc('p', 'r', 'o', 'p')) {
      c.u32();          // property id
      c.skip(c.u32());  // property text
      type = c.u32();
    }
    std::uint32_t stored = c.u32();
    std::int32_t expanded = std::int32_t(c.u32());
    if (c.bad || !c.has(stored)) return false;
    bool compressed = expanded < 0;
    if (type == four_cc('F', 'O', 'N', 'T') && !compressed &&
        !font_body_fits(cursor{bytes, c.pos, c.pos + stored}))
      return false;
    c.skip(stored);
  }
  object_count = int(count);
  return !c.bad;
}

} // namespace

DATAFILE* load_font_datafile(const char* path) {
  std::vector<std::uint8_t> bytes;
  int objects = 0;
  if (!read_packed_file(path, bytes) || !data_file_is_whole(bytes, objects) || objects <= hud_font_object)
    return nullptr;
  DATAFILE* data = load_datafile(path);
  if (!data) return nullptr;
  if (data[gui_font_object].type != DAT_FONT || data[hud_font_object].type != DAT_FONT ||
      !data[gui_font_object].dat || !data[hud_font_object].dat) {
    unload_datafile(data);
    return nullptr;
  }
  return data;
}
