// Palette ramps and the colour map that makes overlapping lines keep the brighter colour.
#include "frame/palette.h"

#include <climits>

namespace {

constexpr int group_size = 64; // the colour map treats the palette as four groups of 64

int brightness(const RGB& c) { return c.r + c.g + c.b; }

// Screen blend of two 6-bit components.
int screen_blend(int a, int b) { return 63 - (63 - a) * (63 - b) / 63; }

int brighter(const PALETTE pal, int s, int d) { return brightness(pal[s]) > brightness(pal[d]) ? s : d; }

// Group 1 (the green ramp): the entry 64-127 whose green is nearest the blended green.
int nearest_green(const PALETTE pal, int green) {
  int best = green_ramp_first, best_diff = INT_MAX;
  for (int i = green_ramp_first; i < green_ramp_first + group_size; ++i) {
    int diff = pal[i].g > green ? pal[i].g - green : green - pal[i].g;
    if (diff < best_diff) { best = i; best_diff = diff; }
  }
  return best;
}

// Group 3 (the red ramp): the entry 128-254 nearest the blended colour.
int nearest_warm(const PALETTE pal, int r, int g, int b) {
  constexpr int last_candidate = 254;
  int best = pink_ramp_first, best_dist = INT_MAX;
  for (int i = pink_ramp_first; i <= last_candidate; ++i) {
    int dr = pal[i].r - r, dg = pal[i].g - g, db = pal[i].b - b;
    int dist = dr * dr + dg * dg + db * db;
    if (dist < best_dist) { best = i; best_dist = dist; }
  }
  return best;
}

bool is_grey(int c) { return c >= grey_ramp_first && c < grey_ramp_first + grey_ramp_size; }

// The first group holds the background, the base colours, the ghost's ramp and the grey one:
// the larger index wins, but a ghost's colour is never hidden by the sky behind it.
int first_group(int s, int d) {
  if (in_ghost_ramp(s) && is_grey(d)) return s;
  if (is_grey(s) && in_ghost_ramp(d)) return d;
  return s > d ? s : d;
}

int same_group(const PALETTE pal, int s, int d) {
  switch (s / group_size) {
    case 0: return first_group(s, d);
    case 1: return nearest_green(pal, screen_blend(pal[s].g, pal[d].g));
    case 2: return brighter(pal, s, d);
    default:
      return nearest_warm(pal, screen_blend(pal[s].r, pal[d].r), screen_blend(pal[s].g, pal[d].g),
                          screen_blend(pal[s].b, pal[d].b));
  }
}

bool is_star(int c) { return c >= 32 && c <= 63; }

int different_groups(const PALETTE pal, int s, int d) {
  if (s == 0) return d;
  if (d == 0) return s;
  if (is_star(s)) return d; // stars only show over the background group
  if (is_star(d)) return s;
  if (d == pink_ramp_first) return s;
  if (s == pink_ramp_first) return d;
  return brighter(pal, s, d);
}

} // namespace

void set_color_ramp(int first, int n, int r0, int g0, int b0, int r1, int g1, int b1) {
  if (n == 1) { // no length to run along: the start colour
    RGB c{(unsigned char)(r0 / 4), (unsigned char)(g0 / 4), (unsigned char)(b0 / 4), 0};
    set_color(first, &c);
    return;
  }
  for (int i = 0; i < n; ++i) {
    RGB c;
    c.r = (unsigned char)((r0 * (n - 1 - i) + r1 * i) / (n - 1) / 4);
    c.g = (unsigned char)((g0 * (n - 1 - i) + g1 * i) / (n - 1) / 4);
    c.b = (unsigned char)((b0 * (n - 1 - i) + b1 * i) / (n - 1) / 4);
    c.filler = 0;
    set_color(first + i, &c);
  }
}

void set_game_palette() {
  PALETTE base;
  for (int i = 0; i < PAL_SIZE; ++i) base[i] = RGB{0, 0, 0, 0};
  base[0] = RGB{0, 3, 0, 0};
  base[1] = RGB{0, 63, 0, 0};
  base[2] = RGB{47, 63, 47, 0};
  base[3] = RGB{0, 31, 0, 0};
  base[4] = RGB{63, 0, 0, 0};
  set_palette(base);
  // A dim blue, told from the pink worm at a glance: at its brightest no brighter than the worm
  // three quarters up its ramp.
  set_color_ramp(ghost_ramp_first, ghost_ramp_size, 12, 28, 48, 56, 140, 220);
  set_color_ramp(grey_ramp_first, grey_ramp_size, 0, 0, 0, 255, 255, 255);
  set_color_ramp(green_ramp_first, colour_ramp_size, 0, 31, 0, 0, 127, 0);
  set_color_ramp(pink_ramp_first, colour_ramp_size, 63, 31, 31, 255, 127, 127);
  set_color_ramp(red_ramp_first, colour_ramp_size, 63, 0, 0, 255, 63, 63);
}

void build_colour_map(COLOR_MAP* out) {
  PALETTE pal;
  get_palette(pal);
  for (int s = 0; s < PAL_SIZE; ++s)
    for (int d = 0; d < PAL_SIZE; ++d)
      out->data[s][d] = (unsigned char)(s / group_size == d / group_size ? same_group(pal, s, d)
                                                                          : different_groups(pal, s, d));
}
