// A reader for the X11 PCF bitmap font format (the misc-fixed fonts of xfonts-base).
#include <zlib.h>

#include <cstring>

#include "glyphs.h"

namespace {

// Turns the code range first..last of a single-byte PCF font into equal-sized one-bit cells, and
// can then cut blank rows off the whole set. read_pcf_font loads the file into memory and walks it
// through one byte_reader: table directory, accelerators for the cell height, metrics, bitmap
// offsets, then encodings. Read errors collect in the reader's bad flag and are tested once,
// before the glyphs are drawn. trim_rows works on the finished set and relies on its cells sharing
// one height.
constexpr std::uint32_t pcf_magic = 0x70636601; // "\1fcp" read little-endian
constexpr std::uint32_t pcf_accelerators = 1 << 1;
constexpr std::uint32_t pcf_metrics = 1 << 2;
constexpr std::uint32_t pcf_bitmaps = 1 << 3;
constexpr std::uint32_t pcf_bdf_encodings = 1 << 5;
constexpr std::uint32_t pcf_bdf_accelerators = 1 << 8;

constexpr std::uint32_t format_compressed_metrics = 0x100;
constexpr std::uint32_t format_byte_msb = 1 << 2;
constexpr std::uint32_t format_bit_msb = 1 << 3;
// Drops the low byte, which holds the byte order, bit order, padding and scan unit, so that only
// the table's layout kind is compared.
constexpr std::uint32_t format_kind_mask = 0xffffff00;
constexpr std::size_t max_file_size = 16 << 20;

struct metrics {
  int left = 0, right = 0, advance = 0, ascent = 0, descent = 0;
};

// Bounds-checked reading of the file's bytes; any read past the end marks the reader bad.
class byte_reader {
 public:
  explicit byte_reader(const std::vector<std::uint8_t>& data) : data_(data) {}
  void seek(std::size_t pos) { pos_ = pos; if (pos > data_.size()) bad_ = true; }
  bool bad() const { return bad_; }
  std::uint32_t u8() { return take(1, false); }
  std::uint32_t u16(bool msb) { return take(2, msb); }
  std::uint32_t u32(bool msb) { return take(4, msb); }
  int s16(bool msb) { return std::int16_t(u16(msb)); }
  int s32(bool msb) { return std::int32_t(u32(msb)); }
  const std::uint8_t* at(std::size_t pos, std::size_t n) {
    // Comparing pos first keeps the subtraction from wrapping around, since both values are
    // unsigned.
    if (pos > data_.size() || n > data_.size() - pos) { bad_ = true; return nullptr; }
    return data_.data() + pos;
  }

 private:
  std::uint32_t take(int n, bool msb) {
    // A failed read returns 0 and leaves the position alone. The bad flag is never cleared, so
    // callers may read a whole run of fields and test it afterwards.
    if (pos_ > data_.size() || data_.size() - pos_ < std::size_t(n)) { bad_ = true; return 0; }
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i) {
      std::uint32_t b = data_[pos_ + i];
      v |= msb ? b << (8 * (n - 1 - i)) : b << (8 * i);
    }
    pos_ += n;
    return v;
  }
  const std::vector<std::uint8_t>& data_;
  std::size_t pos_ = 0;
  bool bad_ = false;
};

bool read_whole_file(const std::string& path, std::vector<std::uint8_t>& out) {
  gzFile f = gzopen(path.c_str(), "rb"); // reads plain files as they are
  if (!f) return false;
  std::uint8_t chunk[65536];
  int n;
  while ((n = gzread(f, chunk, sizeof chunk)) > 0) {
    out.insert(out.end(), chunk, chunk + n);
    // The limit applies to the unpacked bytes, so a small compressed file cannot grow without
    // bound in memory.
    if (out.size() > max_file_size) { gzclose(f); return false; }
  }
  gzclose(f);
  // gzread gives 0 at the end of the data and a negative number on an error, so only a clean end
  // counts as success.
  return n == 0;
}

metrics read_metrics(byte_reader& r, bool compressed, bool msb) {
  metrics m;
  if (compressed) {
    // Compressed metrics are unsigned bytes biased by 0x80: 0x85 means 5 and 0x7e means -2.
    m.left = int(r.u8()) - 0x80;
    m.right = int(r.u8()) - 0x80;
    m.advance = int(r.u8()) - 0x80;
    m.ascent = int(r.u8()) - 0x80;
    m.descent = int(r.u8()) - 0x80;
  } else {
    m.left = r.s16(msb);
    m.right = r.s16(msb);
    m.advance = r.s16(msb);
    m.ascent = r.s16(msb);
    m.descent = r.s16(msb);
    // Unused, but it must be consumed so that the next record starts at the right byte.
    r.u16(msb); // attributes
  }
  return m;
}

} // namespace

mono_glyph blank_glyph(int width, int height) {
  mono_glyph g;
  g.width = width;
  g.height = height;
  g.bits.assign(std::size_t(height) * g.row_bytes(), 0);
  return g;
}

bool read_pcf_font(const std::string& path, int first, int last, glyph_set& out, std::string& error) {
  std::vector<std::uint8_t> data;
  if (!read_whole_file(path, data)) { error = "cannot read " + path; return false; }
  byte_reader r(data);
  if (r.u32(false) != pcf_magic) { error = path + " is not a PCF font"; return false; }

  struct table { std::uint32_t format, size, offset; };
  table tables[512];
  bool have[512] = {};
  std::uint32_t count = r.u32(false);
  if (count > 64) { error = "too many tables in " + path; return false; }
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint32_t type = r.u32(false);
    // Braces evaluate their items from left to right, so the three reads fill format, size and
    // offset in file order.
    table t{r.u32(false), r.u32(false), r.u32(false)};
    // Tables are kept under their type's bit number, so type 1 << 5 goes to slot 5. Other types
    // are skipped after their entry has been read.
    for (int bit = 0; bit < 9; ++bit)
      if (type == (1u << bit)) { tables[bit] = t; have[bit] = true; }
  }
  // The argument must have exactly one bit set, otherwise the loop finds no match.
  auto index_of = [](std::uint32_t type) { int b = 0; while ((1u << b) != type) ++b; return b; };
  for (std::uint32_t needed : {pcf_metrics, pcf_bitmaps, pcf_bdf_encodings})
    if (!have[index_of(needed)]) { error = path + " lacks a needed table"; return false; }

  // Font ascent and descent give the cell height.
  std::uint32_t accel = have[index_of(pcf_bdf_accelerators)] ? pcf_bdf_accelerators : pcf_accelerators;
  if (!have[index_of(accel)]) { error = path + " has no accelerator table"; return false; }
  r.seek(tables[index_of(accel)].offset);
  // Each table's format word is little-endian whatever the table's own byte order; its flag then
  // decides how the fields after it are read.
  std::uint32_t format = r.u32(false);
  bool msb = format & format_byte_msb;
  r.seek(tables[index_of(accel)].offset + 4 + 8);
  int font_ascent = r.s32(msb);
  int font_descent = r.s32(msb);
  int cell_height = font_ascent + font_descent;
  if (cell_height <= 0 || cell_height > 64) { error = path + ": odd font height"; return false; }

  // Glyph metrics.
  r.seek(tables[index_of(pcf_metrics)].offset);
  format = r.u32(false);
  msb = format & format_byte_msb;
  bool compressed = (format & format_kind_mask) == format_compressed_metrics;
  // The count is 16 bits wide in a compressed table and 32 bits in a plain one.
  int metric_count = compressed ? r.s16(msb) : r.s32(msb);
  if (metric_count <= 0 || metric_count > 65536) { error = path + ": odd glyph count"; return false; }
  std::vector<metrics> glyph_metrics(metric_count);
  for (auto& m : glyph_metrics) m = read_metrics(r, compressed, msb);

  // Bitmaps.
  std::size_t bitmap_table = tables[index_of(pcf_bitmaps)].offset;
  r.seek(bitmap_table);
  std::uint32_t bitmap_format = r.u32(false);
  bool bitmap_msb = bitmap_format & format_byte_msb;
  bool bit_msb = bitmap_format & format_bit_msb;
  int pad = 1 << (bitmap_format & 3);
  int scan_unit = 1 << ((bitmap_format >> 4) & 3);
  int bitmap_count = r.s32(bitmap_msb);
  if (bitmap_count != metric_count) { error = path + ": glyph counts disagree"; return false; }
  std::vector<std::uint32_t> offsets(bitmap_count);
  for (auto& o : offsets) o = r.u32(bitmap_msb);
  std::uint32_t sizes[4];
  for (auto& s : sizes) s = r.u32(bitmap_msb);
  // Glyph offsets count from here, past the format word, the count, the offsets and the four
  // sizes: with 256 glyphs, 4 + 4 + 1024 + 16 = 1048 bytes into the table.
  std::size_t bitmap_data = bitmap_table + 4 + 4 + 4 * std::size_t(bitmap_count) + 16;

  // Encodings: single-byte fonts map code c to entry c - min_char.
  r.seek(tables[index_of(pcf_bdf_encodings)].offset);
  format = r.u32(false);
  msb = format & format_byte_msb;
  int min_char = r.s16(msb), max_char = r.s16(msb), min_byte1 = r.s16(msb), max_byte1 = r.s16(msb);
  r.s16(msb); // default character
  if (min_byte1 != 0 || max_byte1 != 0 || max_char < min_char || max_char > 255) {
    error = path + " is not a single-byte font";
    return false;
  }
  std::vector<int> glyph_of(256, -1);
  for (int c = min_char; c <= max_char; ++c) {
    int g = r.u16(msb);
    // 0xffff marks a code without a glyph; such codes keep -1.
    if (g != 0xffff && g < metric_count) glyph_of[c] = g;
  }
  if (r.bad()) { error = path + " is truncated"; return false; }

  // The advance of 'M' sets the width of every cell, or that of the first glyph if the font has no
  // 'M'.
  int cell_width = glyph_metrics[glyph_of['M'] >= 0 ? glyph_of['M'] : 0].advance;
  if (cell_width <= 0 || cell_width > 64) { error = path + ": odd glyph width"; return false; }

  out.first = first;
  out.glyphs.clear();
  for (int c = first; c <= last; ++c) {
    // A code without a glyph still gets a blank cell, so the glyph of code c stays at index c -
    // first.
    mono_glyph cell = blank_glyph(cell_width, cell_height);
    int g = (c >= 0 && c < 256) ? glyph_of[c] : -1;
    if (g >= 0) {
      const metrics& m = glyph_metrics[g];
      int w = m.right - m.left, h = m.ascent + m.descent;
      int stride = (w + 7) / 8;
      // Rows are padded to a multiple of pad bytes: 9 pixels need 2 bytes, which become 4 when pad
      // is 4.
      stride = (stride + pad - 1) / pad * pad;
      const std::uint8_t* src = r.at(bitmap_data + offsets[g], std::size_t(stride) * h);
      if (!src || w < 0 || h < 0) { error = path + ": bad glyph bitmap"; return false; }
      for (int y = 0; y < h; ++y) {
        // Lines up the baselines: with a font ascent of 11 and a glyph ascent of 9, the glyph's
        // top row lands in cell row 2. Pixels outside the cell are dropped.
        int cy = font_ascent - m.ascent + y;
        if (cy < 0 || cy >= cell_height) continue;
        for (int x = 0; x < w; ++x) {
          int cx = m.left + x;
          if (cx < 0 || cx >= cell_width) continue;
          std::size_t byte = std::size_t(y) * stride + x / 8;
          // Swap bytes inside a scan unit when the byte order differs from the bit order.
          if (scan_unit > 1 && bitmap_msb != bit_msb)
            byte = byte / scan_unit * scan_unit + (scan_unit - 1 - byte % scan_unit);
          int bit = bit_msb ? 7 - x % 8 : x % 8;
          if ((src[byte] >> bit) & 1) cell.set_pixel(cx, cy);
        }
      }
    }
    out.glyphs.push_back(cell);
  }
  (void)sizes;
  return true;
}

// Removes rows that are blank in every glyph, from the top first and then from the bottom, until
// the height fits max_height. It stops early when both edge rows hold pixels, so the returned
// height can still exceed max_height and the caller has to compare it. An empty set gives 0.
int trim_rows(glyph_set& set, int max_height) {
  if (set.glyphs.empty()) return 0;
  int height = set.glyphs[0].height;
  auto row_empty = [&](int y) {
    for (const auto& g : set.glyphs)
      for (int x = 0; x < g.width; ++x)
        if (g.pixel(x, y)) return false;
    return true;
  };
  int top = 0, bottom = height; // keep rows top..bottom-1
  while (bottom - top > max_height) {
    if (row_empty(top)) ++top;
    else if (row_empty(bottom - 1)) --bottom;
    else break;
  }
  for (auto& g : set.glyphs) {
    mono_glyph t = blank_glyph(g.width, bottom - top);
    // The width is unchanged, so rows have the same length in both glyphs and the kept ones can be
    // copied as one block.
    std::memcpy(t.bits.data(), g.bits.data() + std::size_t(top) * g.row_bytes(), t.bits.size());
    g = t;
  }
  return bottom - top;
}
