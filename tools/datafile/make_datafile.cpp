// Build-time generator of morli.dat: object 0 the small GUI font, object 1 the larger HUD font.
//
//   make_datafile <output> <hud-font.pcf[.gz]> [--show]
//
// gui_font is the graphics library's built-in 8x8 font; hud_font is an X11 misc-fixed font (public
// domain) read from its PCF file. Both cover the Latin-1 characters 0x20-0xFF, as single bytes.
#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "datafile_writer.h"
#include "glyphs.h"

namespace {

constexpr int first_char = 0x20;
constexpr int last_char = 0xff;
// The game stacks HUD lines 12 pixels apart: a cell of at most 12 rows never overlaps the next line.
constexpr int hud_max_height = 12;

void show(const glyph_set& set, const char* sample) {
  for (int y = 0; y < set.glyphs[0].height; ++y) {
    for (const char* p = sample; *p; ++p) {
      const mono_glyph& g = set.glyphs[std::uint8_t(*p) - set.first];
      for (int x = 0; x < g.width; ++x) std::putchar(g.pixel(x, y) ? '#' : '.');
    }
    std::putchar('\n');
  }
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <output> <hud-font.pcf[.gz]> [--show]\n", argv[0]);
    return 2;
  }
  set_uformat(U_ASCII); // one byte per character, so 0xF6 is the glyph for ö
  if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
    std::fprintf(stderr, "make_datafile: cannot start the graphics library\n");
    return 1;
  }

  glyph_set gui = builtin_font_cells(first_char, last_char);
  glyph_set hud;
  std::string error;
  if (!read_pcf_font(argv[2], first_char, last_char, hud, error)) {
    std::fprintf(stderr, "make_datafile: %s\n", error.c_str());
    return 1;
  }
  int height = trim_rows(hud, hud_max_height);
  if (height > hud_max_height) {
    std::fprintf(stderr, "make_datafile: %s is %d pixels tall, more than %d\n", argv[2], height,
                 hud_max_height);
    return 1;
  }
  if (argc > 3 && std::strcmp(argv[3], "--show") == 0) {
    show(gui, "Gr\xf6\xdf" "e Mg\xc4");
    show(hud, "Gr\xf6\xdf" "e Mg\xc4");
  }
  if (!write_font_datafile(argv[1], {{"gui_font", gui}, {"hud_font", hud}})) {
    std::fprintf(stderr, "make_datafile: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
