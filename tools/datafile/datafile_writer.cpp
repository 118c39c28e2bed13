// The data-file layout: a magic word, the object count, then each object with its properties.
#include "datafile_writer.h"

#include <cstdio>

namespace {

std::uint32_t four_cc(const char* s) {
  return (std::uint32_t(std::uint8_t(s[0])) << 24) | (std::uint32_t(std::uint8_t(s[1])) << 16) |
         (std::uint32_t(std::uint8_t(s[2])) << 8) | std::uint32_t(std::uint8_t(s[3]));
}

// Every number in the file is big-endian.
struct byte_sink {
  std::vector<std::uint8_t> bytes;
  void u8(unsigned v) { bytes.push_back(std::uint8_t(v)); }
  void u16(unsigned v) { u8(v >> 8); u8(v); }
  void u32(std::uint32_t v) { u16(v >> 16); u16(v & 0xffff); }
  void raw(const std::vector<std::uint8_t>& v) { bytes.insert(bytes.end(), v.begin(), v.end()); }
  void text(const std::string& s) { bytes.insert(bytes.end(), s.begin(), s.end()); }
};

// A font in the library's current layout: one range of monochrome glyphs.
std::vector<std::uint8_t> font_object(const glyph_set& set) {
  byte_sink s;
  s.u16(0); // "new" font layout
  s.u16(1); // one range
  s.u8(1);  // monochrome
  s.u32(std::uint32_t(set.first));
  s.u32(std::uint32_t(set.last()));
  for (const mono_glyph& g : set.glyphs) {
    s.u16(unsigned(g.width));
    s.u16(unsigned(g.height));
    s.raw(g.bits);
  }
  return s.bytes;
}

} // namespace

bool write_font_datafile(const std::string& path, const std::vector<named_font>& fonts) {
  byte_sink s;
  s.u32(four_cc("slh.")); // uncompressed data file
  s.u32(four_cc("ALL."));
  s.u32(std::uint32_t(fonts.size()));
  for (const named_font& f : fonts) {
    s.u32(four_cc("prop"));
    s.u32(four_cc("NAME"));
    s.u32(std::uint32_t(f.name.size()));
    s.text(f.name);
    std::vector<std::uint8_t> body = font_object(f.glyphs);
    s.u32(four_cc("FONT"));
    s.u32(std::uint32_t(body.size()));
    s.u32(std::uint32_t(body.size())); // positive: stored uncompressed
    s.raw(body);
  }
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return false;
  bool ok = std::fwrite(s.bytes.data(), 1, s.bytes.size(), out) == s.bytes.size();
  return std::fclose(out) == 0 && ok;
}
