// The present step's cost per frame on the display it runs on: the 640x480 8-bit picture mapped
// through the palette and scaled onto the real screen, by the X server or by the game
// (MORLI_TEST_SCALING=game). Needs a display (scripts/bench_display runs it under Xvfb at
// 640x480, 1920x1080 and 3840x2160 on both paths, and adds the X server's share).
//
// Usage: display_bench [frames]   (default 300); prints the desktop, the factor and the time per
// present of a wholly changed picture, wall clock and the process's processor time, fastest and
// median of 5 rounds, and how many presents it made. Where the server scales, a present waits for the server to have taken
// the one before, so the wall clock counts the server's work too.
#include <allegro.h>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "frame/palette.h"
#include "platform/display.h"

namespace {

double seconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A picture with every palette index in it, so the colour lookup is not one cached entry; the
// next `shift` differs from it in every pixel.
void draw_test_picture(BITMAP* b, int shift) {
  for (int y = 0; y < b->h; ++y)
    for (int x = 0; x < b->w; ++x)
      b->line[y][x] = static_cast<unsigned char>((x / 3 + y + shift) & 255);
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
  if (allegro_init() != 0) return 1;
  install_timer();
  int w = 0, h = 0;
  if (get_desktop_resolution(&w, &h) != 0) {
    std::fprintf(stderr, "display_bench: no desktop (is DISPLAY set?)\n");
    return 1;
  }
  if (!open_scaled_display(false, 0, set_gfx_mode)) {
    std::fprintf(stderr, "display_bench: could not open the display at %dx%d\n", w, h);
    return 1;
  }
  set_game_palette();
  // Two pictures shown in turn: each present changes every pixel, the worst case.
  BITMAP* pictures[2] = {create_bitmap(screen->w, screen->h), create_bitmap(screen->w, screen->h)};
  if (!pictures[0] || !pictures[1]) return 1;
  draw_test_picture(pictures[0], 0);
  draw_test_picture(pictures[1], 1);

  constexpr int rounds = 5;
  double wall[rounds], cpu[rounds];
  for (int r = 0; r < rounds; ++r) {
    double w0 = seconds(CLOCK_MONOTONIC), c0 = seconds(CLOCK_PROCESS_CPUTIME_ID);
    for (int f = 0; f < frames; ++f) {
      blit(pictures[f % 2], screen, 0, 0, 0, 0, screen->w, screen->h);
      present_display();
    }
    wall[r] = (seconds(CLOCK_MONOTONIC) - w0) * 1000 / frames;
    cpu[r] = (seconds(CLOCK_PROCESS_CPUTIME_ID) - c0) * 1000 / frames;
  }
  std::sort(wall, wall + rounds);
  std::sort(cpu, cpu + rounds);
  std::printf("desktop %dx%d, depth %d, factor %d: present %.2f ms wall (median %.2f), "
              "%.2f ms processor (median %.2f), goal at 4x: 4 ms; %d presents\n",
              w, h, desktop_color_depth(), display_factor(), wall[0], wall[rounds / 2], cpu[0],
              cpu[rounds / 2], rounds * frames);
  close_display();
  destroy_bitmap(pictures[0]);
  destroy_bitmap(pictures[1]);
  return 0;
}
