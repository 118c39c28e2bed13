// The present step: an 8-bit picture, the game's palette, and a real screen in the desktop's depth.
// Everything here runs on the program's own thread, the only one that draws: the picture is
// shown only between two drawings, never copied while one is under way. Where the X server can
// scale (RENDER), it gets the 640x480 picture and does; elsewhere the game scales it into the
// library's screen.
#include "platform/display.h"

#include <allegro.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/clock.h"
#include "platform/display_loss.h"
#include "platform/input_wake.h"
#include "platform/picture_change.h"
#include "platform/present_pacer.h"
#include "platform/refresh_rate.h"
#include "platform/server_scaling.h"

namespace {

constexpr int room_percent = 90;         // of the desktop a window may take
// A resting menu looks at the keys every idle_rest_ms for a while after the player last did
// something (a report may come a little before its key reaches the buffer), then sleeps until
// the next report, or idle_sleep_ms at most.
constexpr int idle_rest_ms = 10;
constexpr int idle_sleep_ms = 250;
constexpr std::int64_t idle_busy_ns = 250000000;

struct display_state {
  BITMAP* real = nullptr;    // the library's own screen
  BITMAP* whole = nullptr;   // 8 bits, the mode's size: the library's dialogs draw here
  BITMAP* picture = nullptr; // 640x480 in the middle of `whole`: what the game sees as `screen`
  BITMAP* wide = nullptr;    // the picture in the real depth, for depths without a fast path
  int k = 1;
  int left = 0, top = 0;     // where the picture starts on the real screen
  bool on_server = false;    // the X server scales; else the game, into `real`
  unsigned char shown[picture_width * picture_height] = {}; // the picture last shown
  std::uint32_t shown_colours[PAL_SIZE] = {};               // its palette, as 0xRRGGBB
  bool anything_shown = false;
};

display_state state;
present_pacer pacer;
// MORLI_DEBUG_DISPLAY=1: the path taken and the steps shown go to standard error.
bool telling = false;
struct step_count {
  std::int64_t since = 0, last = 0;
  int steps = 0, shown = 0;
} counted;
constexpr std::int64_t count_every_ns = 5000000000;
constexpr std::int64_t count_break_ns = 500000000; // a longer gap is a menu, not play
bool showing = false;
std::atomic<std::thread::id> drawing_thread; // the program's own, which opened the display
std::int64_t last_present_ns = 0; // when the picture was last looked at
std::int64_t last_input_ns = 0;   // when a menu's rest was last cut short by the player

void (*window_mode_toggle)() = nullptr; // the program's, for F11

int (*library_mouse_x)() = nullptr;
int (*library_mouse_y)() = nullptr;
int (*library_mouse_b)() = nullptr;

std::int64_t now_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

int largest_fit(int room_w, int room_h, int asked) {
  int k = room_w / picture_width < room_h / picture_height ? room_w / picture_width
                                                           : room_h / picture_height;
  if (asked >= 1 && asked <= highest_scale && asked < k) k = asked;
  return k;
}

// The palette as 0xRRGGBB, 6-bit entries widened the library's way.
void palette_colours(std::uint32_t* out) {
  PALETTE pal;
  get_palette(pal);
  for (int i = 0; i < PAL_SIZE; ++i)
    out[i] = std::uint32_t(_rgb_scale_6[pal[i].r]) << 16 |
             std::uint32_t(_rgb_scale_6[pal[i].g]) << 8 | _rgb_scale_6[pal[i].b];
}

// The same as the real screen's pixels.
void screen_colours(std::uint32_t* out, const std::uint32_t* rgb, int depth) {
  for (int i = 0; i < PAL_SIZE; ++i)
    out[i] = static_cast<std::uint32_t>(
        makecol_depth(depth, rgb[i] >> 16 & 0xFF, rgb[i] >> 8 & 0xFF, rgb[i] & 0xFF));
}

// One pass over the picture: each 8-bit pixel becomes a k-wide run of 32-bit pixels; the other
// k-1 rows of a block copy the first.
void scale_into_32(const display_state& s, const std::uint32_t* colours) {
  BITMAP* real = s.real;
  const int k = s.k;
  const int row_bytes = picture_width * k * 4;
  acquire_bitmap(real);
  for (int y = 0; y < picture_height; ++y) {
    const unsigned char* from = s.picture->line[y];
    int ry = s.top + y * k;
    auto* first = reinterpret_cast<std::uint32_t*>(bmp_write_line(real, ry)) + s.left;
    if (k == 1) {
      for (int x = 0; x < picture_width; ++x) first[x] = colours[from[x]];
    } else if (k == 2) {
      for (int x = 0; x < picture_width; ++x) first[2 * x] = first[2 * x + 1] = colours[from[x]];
    } else {
      std::uint32_t* to = first;
      for (int x = 0; x < picture_width; ++x) {
        std::uint32_t c = colours[from[x]];
        for (int i = 0; i < k; ++i) *to++ = c;
      }
    }
    for (int r = 1; r < k; ++r) {
      void* row = reinterpret_cast<std::uint32_t*>(bmp_write_line(real, ry + r)) + s.left;
      std::memcpy(row, first, row_bytes);
    }
  }
  bmp_unwrite_line(real);
  release_bitmap(real);
}

// Other depths: the library converts the colours, then stretches.
void scale_with_library(display_state& s) {
  blit(s.picture, s.wide, 0, 0, 0, 0, picture_width, picture_height);
  stretch_blit(s.wide, s.real, 0, 0, picture_width, picture_height, s.left, s.top,
               picture_width * s.k, picture_height * s.k);
}

// Shows the picture if it or the palette changed: where the server scales, only the part that
// changed.
void present_now() {
  display_state& s = state;
  std::uint32_t colours[PAL_SIZE];
  palette_colours(colours);
  const bool same_colours =
      s.anything_shown && std::memcmp(colours, s.shown_colours, sizeof colours) == 0;
  const picture_area changed =
      same_colours ? changed_area(s.picture->line, s.shown, picture_width, picture_height)
                   : picture_area{0, 0, picture_width, picture_height};
  if (changed.empty()) return;
  for (int y = changed.y; y < changed.y + changed.h; ++y)
    std::memcpy(s.shown + y * picture_width, s.picture->line[y], picture_width);
  std::memcpy(s.shown_colours, colours, sizeof colours);
  s.anything_shown = true;
  if (s.on_server) {
    server_scaling_show(s.picture, colours, changed);
    return;
  }
  const int depth = bitmap_color_depth(s.real);
  if (depth == 32) {
    std::uint32_t pixels[PAL_SIZE];
    screen_colours(pixels, colours, depth);
    scale_into_32(s, pixels);
  } else {
    scale_with_library(s);
  }
}

// MORLI_TEST_SCALING=game keeps the scaling in the game, as where the server cannot;
// =connection sends the picture over the X connection, as to a server on another machine.
bool test_asks_scaling(const char* how) {
  const char* asked = std::getenv("MORLI_TEST_SCALING");
  return asked && std::strcmp(asked, how) == 0;
}

// The path taken, as one line.
void tell_path(bool windowed, double hz, bool asked_game) {
  const display_state& s = state;
  char scaled[160], refresh[48];
  if (s.on_server)
    std::snprintf(scaled, sizeof scaled, "scaled by the X server (RENDER), sent through %s",
                  server_scaling_transport());
  else
    std::snprintf(scaled, sizeof scaled, "scaled by the game (%s)",
                  asked_game ? "MORLI_TEST_SCALING=game" : server_scaling_refusal());
  if (hz > 0)
    std::snprintf(refresh, sizeof refresh, "refresh %.2f Hz", hz);
  else
    std::snprintf(refresh, sizeof refresh, "refresh not known, %.0f Hz taken",
                  fallback_refresh_hz);
  std::fprintf(stderr, "morli: display: %s %dx%d, depth %d, the picture at %dx from %d,%d; %s; %s\n",
               windowed ? "window" : "full screen", s.real->w, s.real->h,
               bitmap_color_depth(s.real), s.k, s.left, s.top, scaled, refresh);
}

void count_step(std::int64_t now, bool shown) {
  step_count& c = counted;
  if (c.steps == 0 || now - c.last > count_break_ns) c = step_count{now, now, 0, 0};
  c.last = now;
  ++c.steps;
  c.shown += shown;
  if (now - c.since < count_every_ns) return;
  const double seconds = static_cast<double>(now - c.since) / 1e9;
  std::fprintf(stderr, "morli: display: %d steps, %d shown in %.1f s (%.1f and %.1f a second)\n",
               c.steps, c.shown, seconds, c.steps / seconds, c.shown / seconds);
  c = step_count{};
}

int clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

int picture_mouse_x() {
  int x, y;
  picture_pixel_at({state.left, state.top, state.k}, library_mouse_x(), 0, &x, &y);
  return x;
}
int picture_mouse_y() {
  int x, y;
  picture_pixel_at({state.left, state.top, state.k}, 0, library_mouse_y(), &x, &y);
  return y;
}
// The library's dialogs see the pointer on the bitmap they draw into. Their loop asks for the
// buttons at every pass, between two drawings: the moment to show what they drew. (Their
// double-click timer asks too, on the library's timer thread: never a moment to show anything.)
int dialog_mouse_x() { return picture_mouse_x() + state.picture->x_ofs; }
int dialog_mouse_y() { return picture_mouse_y() + state.picture->y_ofs; }
int dialog_mouse_b() {
  if (std::this_thread::get_id() == drawing_thread.load()) refresh_display();
  return library_mouse_b();
}

int library_x() { return mouse_x; }
int library_y() { return mouse_y; }

}  // namespace

picture_place centred_picture(int screen_w, int screen_h, int k) {
  return {(screen_w - picture_width * k) / 2, (screen_h - picture_height * k) / 2, k};
}

void picture_pixel_at(const picture_place& p, int screen_x, int screen_y, int* x, int* y) {
  *x = clamp((screen_x - p.left) / p.k, 0, picture_width - 1);
  *y = clamp((screen_y - p.top) / p.k, 0, picture_height - 1);
}

int full_screen_factor(int desktop_w, int desktop_h, int asked) {
  return largest_fit(desktop_w, desktop_h, asked);
}

int window_factor(int desktop_w, int desktop_h, int asked) {
  int k = largest_fit(desktop_w * room_percent / 100, desktop_h * room_percent / 100, asked);
  return k < 1 ? 1 : k;
}

bool open_scaled_display(bool windowed, int asked_scale, display_mode_fn set_mode) {
  int w = 0, h = 0;
  if (get_desktop_resolution(&w, &h) != 0 || w <= 0 || h <= 0) return false;
  int depth = desktop_color_depth();
  if (depth != 15 && depth != 16 && depth != 24 && depth != 32) return false;
  int k = windowed ? window_factor(w, h, asked_scale) : full_screen_factor(w, h, asked_scale);
  if (k < 1) return false;
  int mode_w = windowed ? picture_width * k : w;
  int mode_h = windowed ? picture_height * k : h;

  set_color_depth(depth);
  int card = windowed ? GFX_AUTODETECT_WINDOWED : GFX_AUTODETECT_FULLSCREEN;
  bool set = set_mode(card, mode_w, mode_h, 0, 0) == 0;
  set_color_depth(8); // everything the game creates is 8-bit
  if (!set) return false;

  display_state& s = state;
  s.real = screen;
  // The library centres its own dialogs (file selector, alerts) on the mode's size, so they
  // draw into a bitmap of that size whose middle is the picture.
  s.whole = create_bitmap_ex(8, screen->w, screen->h);
  s.picture = s.whole ? create_sub_bitmap(s.whole, (screen->w - picture_width) / 2,
                                          (screen->h - picture_height) / 2, picture_width,
                                          picture_height)
                      : nullptr;
  s.wide = depth == 32 ? nullptr : create_bitmap_ex(depth, picture_width, picture_height);
  if (!s.picture || (depth != 32 && !s.wide)) {
    if (s.picture) destroy_bitmap(s.picture);
    if (s.whole) destroy_bitmap(s.whole);
    if (s.wide) destroy_bitmap(s.wide);
    s.picture = s.whole = s.wide = nullptr;
    set_mode(GFX_TEXT, 0, 0, 0, 0);
    return false;
  }
  const picture_place place = centred_picture(s.real->w, s.real->h, k);
  s.k = k;
  s.left = place.left;
  s.top = place.top;
  s.anything_shown = false;
  clear_to_color(s.real, 0);
  clear_bitmap(s.whole);
  const bool asked_game = test_asks_scaling("game");
  s.on_server =
      !asked_game && open_server_scaling(k, s.left, s.top, !test_asks_scaling("connection"));
  const double hz = window_refresh_hz();
  pacer.set_refresh(refresh_period_ns(hz));
  const char* tell = std::getenv("MORLI_DEBUG_DISPLAY");
  telling = tell && std::strcmp(tell, "1") == 0;
  if (telling) tell_path(windowed, hz, asked_game);
  screen = s.picture;
  gui_set_screen(s.whole);
  show_os_cursor(MOUSE_CURSOR_ARROW); // the desktop's pointer, where the player's hand is

  drawing_thread.store(std::this_thread::get_id());
  library_mouse_x = library_x;
  library_mouse_y = library_y;
  if (gui_mouse_b != dialog_mouse_b) library_mouse_b = gui_mouse_b;
  gui_mouse_x = dialog_mouse_x;
  gui_mouse_y = dialog_mouse_y;
  gui_mouse_b = dialog_mouse_b;

  static bool closes_at_exit = false; // before the library's own exit, which runs later
  if (!closes_at_exit) closes_at_exit = std::atexit(close_display) == 0;
  showing = true;
  return true;
}

void close_display() {
  if (!showing) return;
  end_if_display_lost(); // letting go of the server's picture calls it
  showing = false;
  close_server_scaling();
  display_state& s = state;
  s.on_server = false;
  if (screen == s.picture) screen = s.real;
  gui_set_screen(nullptr);
  gui_mouse_x = library_mouse_x;
  gui_mouse_y = library_mouse_y;
  gui_mouse_b = library_mouse_b;
  // The next display makes its own: the sub-bitmap before the bitmap it lies in.
  for (BITMAP** b : {&s.picture, &s.whole, &s.wide})
    if (*b) {
      destroy_bitmap(*b);
      *b = nullptr;
    }
}

void set_window_mode_toggle(void (*toggle)()) { window_mode_toggle = toggle; }

void toggle_window_mode() {
  if (window_mode_toggle) window_mode_toggle();
}

void present_display() {
  if (!showing) return;
  end_if_display_lost(); // before the next call to the server
  last_present_ns = now_ns();
  present_now();
}

void refresh_display(int every_ms) {
  if (showing && now_ns() - last_present_ns >= std::int64_t(every_ms) * 1000000) present_display();
}

bool display_shows_step() {
  if (!showing) return true;
  const std::int64_t now = clock_counter();
  const bool shown = pacer.shows(now);
  if (telling) count_step(now, shown);
  return shown;
}

int display_factor() { return showing ? state.k : 1; }

void display_mouse_position(int* x, int* y) {
  if (showing) {
    *x = picture_mouse_x();
    *y = picture_mouse_y();
  } else {
    *x = mouse_x;
    *y = mouse_y;
  }
}

void show_pointer(bool shown) {
  end_if_display_lost();
  if (showing) show_os_cursor(shown ? MOUSE_CURSOR_ARROW : MOUSE_CURSOR_NONE);
}

void display_idle(int most_ms) {
  present_display();
  const int wait_ms = std::max(
      0, std::min(most_ms, now_ns() - last_input_ns < idle_busy_ns ? idle_rest_ms : idle_sleep_ms));
  if (wait_for_input(wait_ms)) last_input_ns = now_ns();
}
