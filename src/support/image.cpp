// Pictures for skinned frames: found under several extensions and converted for the screen.
#include "support/image.h"

#include <loadpng.h>

#include <cstdio>
#include <cstring>

namespace {

// Finds a picture by trying the base name with one extension after another until a loader gives a
// bitmap. For an 8-bit screen the same search runs with the library's colour depth switched for a
// moment, and the result is copied into a new 8-bit bitmap.
constexpr int max_image_path = 1024; // base name plus extension, terminated

using image_loader = BITMAP* (*)(const char* file, RGB* palette);

struct image_format {
  const char* extension;
  image_loader load;
};

BITMAP* load_png_file(const char* file, RGB* palette) { return load_png(file, palette); }
BITMAP* load_tga_file(const char* file, RGB* palette) { return load_tga(file, palette); }
BITMAP* load_pcx_file(const char* file, RGB* palette) { return load_pcx(file, palette); }
BITMAP* load_lbm_file(const char* file, RGB* palette) { return load_lbm(file, palette); }
BITMAP* load_bmp_file(const char* file, RGB* palette) { return load_bmp(file, palette); }

// Tried in this order: the first that loads wins.
const image_format formats[] = {
    {".png", load_png_file}, {".tga", load_tga_file}, {".pcx", load_pcx_file},
    {".lbm", load_lbm_file}, {".bmp", load_bmp_file},
};

int screen_colour_depth() { return screen ? bitmap_color_depth(screen) : get_color_depth(); }

} // namespace

BITMAP* load_image(const char* base_name) {
  if (!base_name) return nullptr;
  char path[max_image_path];
  const size_t base_length = std::strlen(base_name);
  for (const image_format& format : formats) {
    // The >= keeps a byte for the terminator: 1019 characters plus ".png" make 1023 and fit, 1020
    // do not. Every extension has four characters, so no later one would fit either.
    if (base_length + std::strlen(format.extension) >= sizeof path) return nullptr;
    std::snprintf(path, sizeof path, "%s%s", base_name, format.extension);
    fix_filename_slashes(path);
    PALETTE scratch; // the picture's own palette is not used
    if (BITMAP* picture = format.load(path, scratch)) return picture;
  }
  return nullptr;
}

BITMAP* load_image_for_screen(const char* base_name) {
  if (screen_colour_depth() != 8) return load_image(base_name);

  const int depth = get_color_depth();
  // The loaders convert to this depth, so it must be set before the load. It is put back before
  // the null check, so a failed load leaves it unchanged too.
  set_color_depth(15);
  BITMAP* picture = load_image(base_name);
  set_color_depth(depth);
  if (!picture) return nullptr;

  BITMAP* mapped = create_bitmap_ex(8, picture->w, picture->h);
  // Blitting from 15 to 8 bits does the colour mapping. If no bitmap could be created, the picture
  // is still freed and null returned.
  if (mapped) blit(picture, mapped, 0, 0, 0, 0, picture->w, picture->h);
  destroy_bitmap(picture);
  return mapped;
}
