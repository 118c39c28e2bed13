// The game base: frame clock, dimming, and the loop's pause and end rules.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "common/allegro_env.h"
#include "game/game.h"
#include "game/test_seams.h"
#include "gui/input.h"
#include "gui/test_seams.h"
#include "platform/focus.h"
#include "platform/keys.h"
#include "platform/test_seams.h"
#include "settings/game_settings.h"

namespace {

// ---- frame clock -----------------------------------------------------------------------

std::vector<std::int64_t> scripted_counts;
std::size_t next_count = 0;
std::int64_t scripted_counter() {
  return next_count < scripted_counts.size() ? scripted_counts[next_count++] : scripted_counts.back();
}

class FrameClockTest : public ::testing::Test {
 protected:
  void TearDown() override { set_frame_clock(nullptr, 0); }
  static void script(std::vector<std::int64_t> counts, std::int64_t frequency) {
    scripted_counts = std::move(counts);
    next_count = 0;
    set_frame_clock(scripted_counter, frequency);
  }
};

TEST_F(FrameClockTest, TickReturnsSecondsSinceTheLastReadingCappedAtATenth) {
  // The last reading goes back in time: no time passes, and the clock counts on from there.
  script({0, 250, 1000, 1010, 1110, 1111, 1111, 1100, 1105}, 1000);
  timer_start();
  const double expected[] = {0.1, 0.1, 0.01, 0.1, 0.001, 0.0, 0.0, 0.005};
  for (double e : expected) EXPECT_DOUBLE_EQ(timer_tick(), e);
}

TEST_F(FrameClockTest, WholeMicrosecondsThatAddUpToTheTimeThatPassed) {
  // A 3 MHz counter: each reading 10 ticks (3.33 us) later. The fractions carry over.
  script({0, 10, 20, 30, 40, 50, 60}, 3000000);
  timer_start();
  const int expected[] = {3, 3, 4, 3, 3, 4};
  int sum = 0;
  for (int e : expected) {
    const int micros = timer_tick_micros();
    EXPECT_EQ(micros, e);
    sum += micros;
  }
  EXPECT_EQ(sum, 20); // 60 ticks at 3 MHz
  EXPECT_EQ(seconds_from_micros(16667), 0.016667);
}

TEST_F(FrameClockTest, StartForgetsTheTimeSinceTheLastTick) {
  script({0, 20, 5000, 5030}, 1000);
  timer_start();
  EXPECT_DOUBLE_EQ(timer_tick(), 0.02);
  timer_start(); // after a pause in the menu
  EXPECT_DOUBLE_EQ(timer_tick(), 0.03);
}

TEST_F(FrameClockTest, FixedFrameTime) {
  set_fixed_frame_time(0.02);
  timer_start();
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(timer_tick(), 0.02, 1e-12);
  set_fixed_frame_time(0.25);
  timer_start();
  EXPECT_DOUBLE_EQ(timer_tick(), frame_time_cap);
}

TEST_F(FrameClockTest, RealClockAdvances) {
  set_frame_clock(nullptr, 0);
  timer_start();
  double dt = timer_tick();
  EXPECT_GE(dt, 0.0);
  EXPECT_LE(dt, frame_time_cap);
}

// ---- dimming ---------------------------------------------------------------------------

class DisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    init_allegro_for_tests();
    display = create_bitmap(640, 480);
    game_seams().display = display;
    solid_mode();
  }
  void TearDown() override {
    game_seams().display = nullptr;
    destroy_bitmap(display);
  }
  BITMAP* display = nullptr;
};

TEST_F(DisplayTest, DimHalvesTheStepWithinEachRamp) {
  struct dim_case {
    int before, after;
  };
  const dim_case cases[] = {
      {0, 0},     {1, 1},     {31, 31},   {32, 32},   {40, 36},   {63, 47},
      {64, 64},   {100, 82},  {127, 95},  {128, 128}, {150, 139}, {191, 159},
      {192, 192}, {200, 196}, {255, 223},
  };
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) putpixel(display, x, y, cases[(x + y) % std::size(cases)].before);
  dim_screen();
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      ASSERT_EQ(getpixel(display, x, y), cases[(x + y) % std::size(cases)].after)
          << "pixel " << x << "," << y;
  // Colours 0-31 survive whatever their place.
  for (int c = 0; c < 32; ++c) {
    clear_to_color(display, c);
    dim_screen();
    EXPECT_EQ(getpixel(display, 639, 479), c);
  }
}

TEST_F(DisplayTest, DimVisitsEveryRowExactlyOnce) {
  clear_to_color(display, 100); // a second visit would make 73, a missed row stays 100
  dim_screen();
  for (int y = 0; y < 480; ++y) {
    ASSERT_EQ(getpixel(display, 0, y), 82) << "row " << y;
    ASSERT_EQ(getpixel(display, 639, y), 82) << "row " << y;
  }
}

TEST_F(DisplayTest, DimStaysInsideDisplaysOfOtherHeights) {
  // Heights that are not multiples of 3 skip or revisit rows; none may reach below the display,
  // even with clipping off. The display is the top of a taller bitmap to catch such writes.
  for (int h : {1, 2, 4, 479, 481}) {
    BITMAP* whole = create_bitmap(8, h + 3);
    clear_to_color(whole, 100);
    BITMAP* part = create_sub_bitmap(whole, 0, 0, 8, h);
    set_clip_state(part, FALSE);
    game_seams().display = part;
    dim_screen();
    EXPECT_EQ(getpixel(whole, 3, 0), 82) << "height " << h;
    for (int y = h; y < h + 3; ++y) EXPECT_EQ(getpixel(whole, 3, y), 100) << "height " << h << " row " << y;
    game_seams().display = display;
    destroy_bitmap(part);
    destroy_bitmap(whole);
  }
}

// ---- the loop --------------------------------------------------------------------------

// Escape as scripted per frame; frames past the script keep its last entry.
std::vector<bool> escape_script;
int frames_done = 0;
bool scripted_key(int code) {
  if (code != KEY_ESC || escape_script.empty()) return false;
  if (frames_done < 1) return false;
  std::size_t i = static_cast<std::size_t>(frames_done - 1);
  return i < escape_script.size() ? escape_script[i] : escape_script.back();
}

// A mode that ends by itself after a given number of frames and paints a known colour; it
// may lose the window's focus after a given frame.
class counting_game : public game {
 public:
  int end_after = 1000;
  int lose_focus_after = -1;
  int colour = 100;
  std::vector<double> frame_times;

  void update(double dt, const steering_input& in) override {
    game::update(dt, in);
    frame_times.push_back(frame_time);
    if (static_cast<int>(frame_times.size()) >= end_after) running = false;
  }
  void draw(BITMAP* target, const camera_rig&) const override {
    clear_to_color(target, colour);
    ++frames_done; // the key state is read after the frame is shown
    if (frames_done == lose_focus_after) note_focus_loss();
  }
};

class RunTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    frames_done = 0;
    platform_seams().key_state = scripted_key;
    set_fixed_frame_time(0.02);
  }
  void TearDown() override {
    platform_seams().key_state = nullptr;
    set_frame_clock(nullptr, 0);
    escape_script.clear();
    DisplayTest::TearDown();
  }
  counting_game g;
};

TEST_F(RunTest, EscapeHeldOnEntryWaitsForARelease) {
  // Read after frames 1, 2, 3, ...: held for three frames, released, pressed again.
  escape_script = {true, true, true, false, false, true};
  g.run();
  EXPECT_TRUE(g.running);
  EXPECT_EQ(g.frame_times.size(), 6u);

  // Continuing with Escape still down: no pause until it has been let go once.
  frames_done = 0;
  escape_script = {true, true, false, true};
  g.run();
  EXPECT_TRUE(g.running);
  EXPECT_EQ(g.frame_times.size(), 6u + 4u);
}

TEST_F(RunTest, EscapeHeldThroughoutNeverPauses) {
  escape_script = {true};
  g.end_after = 25;
  g.run();
  EXPECT_FALSE(g.running);
  EXPECT_EQ(g.frame_times.size(), 25u);
}

TEST_F(RunTest, PauseKeepsTheGameRunningAndShowsTheLastFrameDimmed) {
  escape_script = {false, false, true};
  g.colour = 100;
  g.run();
  EXPECT_TRUE(g.running);
  EXPECT_EQ(g.frame_times.size(), 3u);
  EXPECT_EQ(getpixel(display, 0, 0), 82);
  EXPECT_EQ(getpixel(display, 639, 479), 82);
  EXPECT_EQ(getpixel(screen_buffer, 320, 240), 100); // the frame itself is untouched

  // Continue: the same game goes on where it stopped.
  double before = g.play_time;
  frames_done = 0;
  escape_script = {false};
  g.end_after = 10;
  g.run();
  EXPECT_FALSE(g.running);
  EXPECT_EQ(g.frame_times.size(), 10u);
  EXPECT_NEAR(g.play_time, before + 7 * 0.02, 1e-12);
  EXPECT_EQ(getpixel(display, 320, 240), 82); // dimmed once more at the end
}

TEST_F(RunTest, LosingTheFocusPausesAsEscapeDoes) {
  escape_script = {false};
  g.colour = 100;
  note_focus_loss(); // while the menu was up: no reason to pause the game about to start
  g.lose_focus_after = 4;
  g.run();
  EXPECT_TRUE(g.running) << "paused, not ended";
  EXPECT_EQ(g.frame_times.size(), 4u);
  EXPECT_EQ(getpixel(display, 320, 240), 82) << "dimmed as after Escape";

  // "Continue game": the same game goes on and ends by itself; one loss pauses only once.
  frames_done = 0;
  g.lose_focus_after = -1;
  g.end_after = 10;
  g.run();
  EXPECT_FALSE(g.running);
  EXPECT_EQ(g.frame_times.size(), 10u);
}

// A key buffer that counts how often it is emptied.
class counting_input : public gui_input {
 public:
  counting_input() { gui_seams().input = this; }
  ~counting_input() override { gui_seams().input = nullptr; }
  void clear_keys() override { ++clears; }
  bool key_waiting() override { return false; }
  int clears = 0;
};

// The steering keys held by the player's hand for this many more polls, each.
int steering_polls_left = 0;
bool held_steering(int code) {
  const setting_values& s = settings_or_defaults();
  const bool steering = code == s.key_left || code == s.key_right || code == s.key_up ||
                        code == s.key_down;
  return steering && steering_polls_left-- > 0;
}

TEST_F(RunTest, AGameThatEndsEmptiesTheKeyBufferAndMenusWaitForTheSteeringKeys) {
  counting_input buffer;
  escape_script = {false, false, true};
  g.run();
  EXPECT_TRUE(g.running);
  EXPECT_EQ(buffer.clears, 0) << "a pause keeps the keys";
  frames_done = 0;
  escape_script = {false};
  g.end_after = 5;
  g.run();
  EXPECT_FALSE(g.running);
  const int after_end = buffer.clears;
  EXPECT_GE(after_end, 1) << "the end of a game empties the buffer";

  platform_seams().key_state = held_steering;
  steering_polls_left = 300;
  wait_for_steering_release();
  EXPECT_LT(steering_polls_left, 0) << "returned only once no steering key was down";
  EXPECT_EQ(buffer.clears, after_end + 1) << "and dropped the repeats typed meanwhile";
}

TEST_F(RunTest, FrameTimeIsCappedAtATenth) {
  escape_script = {false};
  g.end_after = 4;
  set_fixed_frame_time(0.75);
  g.run();
  ASSERT_EQ(g.frame_times.size(), 4u);
  for (double dt : g.frame_times) EXPECT_DOUBLE_EQ(dt, frame_time_cap);
  EXPECT_NEAR(g.play_time, 0.4, 1e-12);
  EXPECT_DOUBLE_EQ(g.frame_time, frame_time_cap);
}

TEST_F(RunTest, ResetAndTheBaseStep) {
  game plain;
  EXPECT_FALSE(plain.running);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(plain.camera.placed.m[i], matrix4_identity().m[i]);
    EXPECT_EQ(plain.camera.view.m[i], matrix4_identity().m[i]);
  }
  plain.score = 77;
  plain.play_time = 12.5;
  plain.camera.snaps = false;
  plain.reset(42);
  EXPECT_EQ(plain.score, 0);
  EXPECT_EQ(plain.play_time, 0);
  EXPECT_TRUE(plain.running);
  EXPECT_TRUE(plain.camera.snaps) << "a new game's camera starts at its target";
  EXPECT_EQ(plain.seed, 42u);
  EXPECT_EQ(plain.random, mt_generator(42)) << "the game's numbers start from its seed";
  EXPECT_EQ(plain.recording.frame_count(), 0u);

  plain.step(20000, steering_input{});
  EXPECT_EQ(plain.frame_time, 0.02);
  EXPECT_EQ(plain.play_time, 0.02);
  EXPECT_EQ(plain.recording.frame_count(), 1u);
  follow_game(plain, plain.frame_time);
  const matrix4 target = plain.camera.target;
  for (int i = 0; i < 16; ++i) EXPECT_EQ(plain.camera.placed.m[i], target.m[i]);
  point3 at = transform_point(plain.camera.view, matrix4_row(plain.camera.placed, 3));
  EXPECT_NEAR(length(at), 0, 1e-12);
}

}  // namespace
