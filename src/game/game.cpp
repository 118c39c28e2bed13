// The game base class: its frame loop, the capped frame clock and the end-of-game dimming.
#include "game/game.h"

#include <time.h>

#include "frame/globals.h"
#include "game/name_entry.h"
#include "geometry/camera.h"
#include "gui/input.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/focus.h"
#include "platform/keys.h"
#include "settings/game_settings.h"

namespace {

// The frame clock: counter frequency (0 until measured) and the counter at the last reading.
struct frame_clock_state {
  double frequency = 0;
  std::int64_t last = 0;
};
frame_clock_state frame_clock;

// Where the counter comes from; the platform clock unless a test replaced it.
frame_counter_reader counter_reader = nullptr;
std::int64_t counter_frequency = 0;
bool counter_paced = true;

std::int64_t read_counter() { return counter_reader ? counter_reader() : clock_counter(); }
std::int64_t read_frequency() { return counter_reader ? counter_frequency : clock_frequency(); }

// The stepping counter behind set_fixed_frame_time.
constexpr std::int64_t fixed_clock_frequency = 1000000000;
std::int64_t fixed_clock_now = 0;
std::int64_t fixed_clock_step = 0;
std::int64_t fixed_clock_read() { return fixed_clock_now += fixed_clock_step; }

BITMAP* display_override = nullptr;

// Frame pacing: the time the last frame was due, in counter units, and how the rest is slept.
std::int64_t frame_due = 0;
void nanosleep_for(std::int64_t nanoseconds) {
  timespec t{static_cast<time_t>(nanoseconds / 1000000000),
             static_cast<long>(nanoseconds % 1000000000)};
  nanosleep(&t, nullptr);
}
frame_sleep_fn frame_sleep = nanosleep_for;
// The last stretch of a frame is waited out on the counter: a sleep may end late.
constexpr double spin_seconds = 0.0002;

int frame_rate_cap() { return settings ? settings->maxfps : 0; }

// Paused or over: the menus read keys as they are and show the pointer, over the dimmed frame.
void leave_play() {
  keep_key_taps(false);
  show_pointer(true);
  dim_screen();
}

// Halves the brightness step of a palette index within its ramp.
int dimmed(int c) {
  if (c > 63) return (c & 0xC0) + ((c & 0x3F) >> 1);
  if (c >= 32) return (c & 0xE0) + ((c & 0x1F) >> 1);
  return c;
}

}  // namespace

void game::reset() {
  play_time = 0;
  score = 0;
  camera_snaps = true; // no swoop from where the last game ended
}

void game::update() { follow_target(*this, target_camera, frame_time); }

// The score lines belong to the worm game; the base has nothing of its own to draw.
void game::draw() {}

void game::run() {
  // An Escape still down from the menu must not pause the game at once.
  bool escape_held = true;
  timer_start(); // also where the first frame's pacing counts from
  keep_key_taps(true); // a tap between two frames still counts
  show_pointer(false);
  forget_focus_loss(); // a switch away while the menu was up is no reason to pause
  running = true;
  do {
    take_key_taps(); // the keys tapped since the last frame began count in this one
    update();
    draw();
    BITMAP* shown = display_bitmap();
    if (shown && screen_buffer) blit(screen_buffer, shown, 0, 0, 0, 0, shown->w, shown->h);
    if (shown == screen) present_display();
    const bool escape = key_down(KEY_ESC);
    if (!escape) escape_held = false;
    // Another window taking the focus pauses as Escape does: the worm must not run on unseen.
    if ((escape && !escape_held) || take_focus_loss()) {
      leave_play();
      return; // paused: running stays true
    }
    pace_frame(frame_rate_cap());
  } while (running);
  leave_play();
  // Steering keys held through the crash have filled the buffer with repeats: not for the menus.
  current_gui_input().clear_keys();
  enter_high_score(*this);
}

void wait_for_steering_release() {
  const setting_values& s = settings_or_defaults();
  while (key_down(s.key_left) || key_down(s.key_right) || key_down(s.key_up) ||
         key_down(s.key_down))
    rest(1);
  current_gui_input().clear_keys();
}

void timer_start() {
  if (frame_clock.frequency == 0) frame_clock.frequency = static_cast<double>(read_frequency());
  frame_clock.last = read_counter();
  frame_due = frame_clock.last;
}

double timer_tick() {
  if (frame_clock.frequency == 0) timer_start(); // never divide by an unmeasured frequency
  std::int64_t now = read_counter();
  double dt = static_cast<double>(now - frame_clock.last) / frame_clock.frequency;
  frame_clock.last = now;
  return dt < frame_time_cap ? dt : frame_time_cap;
}

void dim_screen() {
  BITMAP* bmp = display_bitmap();
  if (!bmp) return;
  const int w = bmp->w;
  const int h = bmp->h;
  acquire_bitmap(bmp);
  for (int row = 0; row < h; ++row) {
    int k = 3 * row;
    int y = k % h + k / h;
    if (y >= h) continue; // only when h is not a multiple of 3
    for (int x = 0; x < w; ++x) putpixel(bmp, x, y, dimmed(getpixel(bmp, x, y)));
  }
  release_bitmap(bmp);
  if (bmp == screen) present_display(); // a wait for the steering keys may follow
}

void set_frame_clock(frame_counter_reader reader, std::int64_t frequency, bool paced) {
  counter_reader = reader;
  counter_paced = paced || !reader;
  counter_frequency = frequency > 0 ? frequency : 1;
  frame_clock.frequency = 0; // measure the new source at the next timer_start
}

void set_fixed_frame_time(double seconds) {
  fixed_clock_now = 0;
  fixed_clock_step = static_cast<std::int64_t>(seconds * fixed_clock_frequency);
  set_frame_clock(fixed_clock_read, fixed_clock_frequency, false);
}

void pace_frame(int frames_per_second) {
  if (frames_per_second <= 0 || !counter_paced) return;
  const std::int64_t frequency = read_frequency();
  const std::int64_t due = frame_due + frequency / frames_per_second;
  const std::int64_t now = read_counter();
  if (now >= due) { // late: the next frame is timed from now
    frame_due = now;
    return;
  }
  const auto spin = static_cast<std::int64_t>(spin_seconds * static_cast<double>(frequency));
  const std::int64_t rest = due - now - spin;
  if (rest > 0)
    frame_sleep(static_cast<std::int64_t>(static_cast<double>(rest) * 1e9 /
                                          static_cast<double>(frequency)));
  while (read_counter() < due) {
  }
  frame_due = due;
}

void set_frame_sleep(frame_sleep_fn fn) { frame_sleep = fn ? fn : nanosleep_for; }

void set_display_bitmap(BITMAP* bmp) { display_override = bmp; }

BITMAP* display_bitmap() { return display_override ? display_override : screen; }
