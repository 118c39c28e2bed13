// The play loop: its pause and end rules, the last frame left dimmed, the steering keys waited
// for, and the view's camera going on from where a paused game left it.
#include "screens/play_loop.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "game/game_fixture.h"
#include "game/game_modes.h"
#include "game/worm.h"
#include "geometry/quaternion.h"
#include "gui/test_seams.h"
#include "harness/scripted_play.h"
#include "platform/close_request.h"
#include "platform/focus.h"
#include "platform/input_frame.h"
#include "platform/input_source.h"
#include "platform/test_seams.h"
#include "screens/steering_keys.h"
#include "screens/test_seams.h"
#include "view/dimming.h"
#include "view/view_state.h"

namespace {

// Escape as scripted per frame; frames past the script keep its last entry.
std::vector<bool> escape_script;
int frames_done = 0;
// Another key, held from the frame read after `other_key_from` steps on.
int other_key = -1;
int other_key_from = 0;
bool scripted_key(int code) {
  if (code == other_key) return frames_done >= other_key_from;
  if (code != KEY_ESC || escape_script.empty()) return false;
  if (frames_done < 1) return false;
  std::size_t i = static_cast<std::size_t>(frames_done - 1);
  return i < escape_script.size() ? escape_script[i] : escape_script.back();
}

// A Traditional game on the plane that ends by itself after a given number of frames; it may
// lose the window's focus after a given frame. Keys and the focus are read after each frame is
// shown, so the frame counted at its step is the one they see.
class counting_game : public simplegame {
 public:
  int end_after = 1000;
  int lose_focus_after = -1;
  int crash_after = -1;    // the worm runs into its trail at this step
  int close_after = -1;    // the window's close button, after this step
  std::vector<double> frame_times;

  void update(double dt, const steering_input& in) override {
    simplegame::update(dt, in);
    frame_times.push_back(frame_time);
    ++frames_done;
    if (frames_done == lose_focus_after) note_focus_loss();
    if (frames_done == crash_after) worm_die(worm, play_time, random);
    if (frames_done == close_after) note_close_request();
    if (static_cast<int>(frame_times.size()) >= end_after) running = false;
  }
};

class RunTest : public game_test {
 protected:
  void SetUp() override {
    game_test::SetUp();
    display = create_bitmap(640, 480);
    screens_seams().display = display;
    frames_done = 0;
    platform_seams().key_state = scripted_key;
    set_fixed_frame_time(0.02);
    settings->stars = 4; // grey stars all over the frame: a dimmed frame shows it
    g = make_game<counting_game>();
    g->surface = &plane;
    g->reset(scripted_seed);
  }
  void TearDown() override {
    platform_seams().key_state = nullptr;
    set_frame_clock(nullptr, 0);
    escape_script.clear();
    other_key = -1;
    forget_close_request();
    screens_seams().display = nullptr;
    destroy_bitmap(display);
    game_test::TearDown();
  }
  play_end run() { return play_game(*g, *view); }

  // The display holds the frame buffer's picture dimmed, and the dimming changed it.
  void expect_the_frame_dimmed() {
    BITMAP* expected = create_bitmap(640, 480);
    blit(screen_buffer, expected, 0, 0, 0, 0, 640, 480);
    dim_picture(expected);
    int differ = 0, dimmed = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        differ += getpixel(display, x, y) != getpixel(expected, x, y);
        dimmed += getpixel(expected, x, y) != getpixel(screen_buffer, x, y);
      }
    destroy_bitmap(expected);
    EXPECT_EQ(differ, 0) << "the shown frame, dimmed once";
    EXPECT_GT(dimmed, 100) << "a frame that dimming changes";
  }

  BITMAP* display = nullptr;
  flat_plane plane;
  std::unique_ptr<counting_game> g;
  std::unique_ptr<view_state> view = std::make_unique<view_state>();
};

TEST_F(RunTest, EscapeHeldOnEntryWaitsForARelease) {
  // Read after frames 1, 2, 3, ...: held for three frames, released, pressed again.
  escape_script = {true, true, true, false, false, true};
  EXPECT_EQ(run(), play_end::paused);
  EXPECT_TRUE(g->running);
  EXPECT_EQ(g->frame_times.size(), 6u);

  // Continuing with Escape still down: no pause until it has been let go once.
  frames_done = 0;
  escape_script = {true, true, false, true};
  EXPECT_EQ(run(), play_end::paused);
  EXPECT_TRUE(g->running);
  EXPECT_EQ(g->frame_times.size(), 6u + 4u);
}

TEST_F(RunTest, EscapeHeldThroughoutNeverPauses) {
  escape_script = {true};
  g->end_after = 25;
  EXPECT_EQ(run(), play_end::over);
  EXPECT_FALSE(g->running);
  EXPECT_EQ(g->frame_times.size(), 25u);
}

TEST_F(RunTest, PauseKeepsTheGameRunningAndShowsTheLastFrameDimmed) {
  escape_script = {false, false, true};
  run();
  EXPECT_TRUE(g->running);
  EXPECT_EQ(g->frame_times.size(), 3u);
  expect_the_frame_dimmed(); // the frame buffer itself is untouched

  // Continue: the same game goes on where it stopped.
  double before = g->play_time;
  frames_done = 0;
  escape_script = {false};
  g->end_after = 10;
  EXPECT_EQ(run(), play_end::over);
  EXPECT_FALSE(g->running);
  EXPECT_EQ(g->frame_times.size(), 10u);
  EXPECT_NEAR(g->play_time, before + 7 * 0.02, 1e-12);
  expect_the_frame_dimmed(); // once more at the end
}

TEST_F(RunTest, LosingTheFocusPausesAsEscapeDoes) {
  escape_script = {false};
  note_focus_loss(); // while the menu was up: no reason to pause the game about to start
  g->lose_focus_after = 4;
  EXPECT_EQ(run(), play_end::paused);
  EXPECT_TRUE(g->running) << "paused, not ended";
  EXPECT_EQ(g->frame_times.size(), 4u);
  expect_the_frame_dimmed();

  // "Continue game": the same game goes on and ends by itself; one loss pauses only once.
  frames_done = 0;
  g->lose_focus_after = -1;
  g->end_after = 10;
  run();
  EXPECT_FALSE(g->running);
  EXPECT_EQ(g->frame_times.size(), 10u);
}

// Once the worm has crashed the game is over: whatever comes in its second of sparks (Escape,
// F1, F11, a lost focus) the sparks fly on to the end, which comes as it would have; a close
// request plays that second out at once, unseen, so that the finished game can be kept.
TEST_F(RunTest, NothingPausesAGameWhoseWormHasCrashed) {
  const int crash_step = 5;
  struct what_comes {
    const char* name;
    int key;         // held from 10 steps (0.2 s) after the crash, or -1
    bool focus_lost; // then
    bool close;      // then
  };
  const what_comes cases[] = {
      {"nothing", -1, false, false},     {"Escape", KEY_ESC, false, false}, {"F1", KEY_F1, false, false},
      {"F11", KEY_F11, false, false},    {"a lost focus", -1, true, false},
      {"a close request", -1, false, true},
  };
  std::size_t untouched_steps = 0; // as the first case, with nothing, played it
  for (const what_comes& c : cases) {
    SCOPED_TRACE(c.name);
    g->reset(scripted_seed);
    g->frame_times.clear();
    frames_done = 0;
    escape_script = {false};
    note_focus_loss(); // while the menu was up: not this game's
    g->crash_after = crash_step;
    other_key = c.key == KEY_ESC ? -1 : c.key;
    other_key_from = crash_step + 10;
    if (c.key == KEY_ESC) escape_script = {false, false, false, false, false, false, false, false,
                                           false, false, false, false, false, false, false, true};
    g->lose_focus_after = c.focus_lost ? crash_step + 10 : -1;
    g->close_after = c.close ? crash_step + 10 : -1;
    EXPECT_EQ(run(), play_end::over);
    EXPECT_FALSE(g->running) << "ended, not paused";
    EXPECT_GT(g->play_time, g->worm.death_time) << "the sparks' second played out";
    if (untouched_steps == 0) untouched_steps = g->frame_times.size();
    if (!c.close) // a close plays the rest in steps of its own
      EXPECT_EQ(g->frame_times.size(), untouched_steps) << "the end came as it would have";
    EXPECT_GT(g->frame_times.size(), static_cast<std::size_t>(crash_step + 10));
    forget_close_request();
  }
}

// F1 and F11 in play pause the game for the help or the display's switch, unless a settings file
// binds one of them to steering: then it steers, as it did.
TEST_F(RunTest, F1AndF11PauseForTheHelpAndTheSwitchUnlessTheySteer) {
  struct key_case {
    int key;
    play_end expected;
  };
  for (const key_case& c : {key_case{KEY_F1, play_end::help},
                            key_case{KEY_F11, play_end::switch_display}}) {
    SCOPED_TRACE(c.key);
    frames_done = 0;
    g->frame_times.clear();
    escape_script = {false};
    other_key = c.key;
    other_key_from = 3;
    EXPECT_EQ(run(), c.expected);
    EXPECT_TRUE(g->running) << "paused, not ended";
    EXPECT_EQ(g->frame_times.size(), 3u) << "no frame steps after the key";
    expect_the_frame_dimmed();

    const int left_before = settings->key_left;
    settings->key_left = c.key; // a morli.cfg that binds it keeps it steering
    frames_done = 0;
    g->frame_times.clear();
    g->end_after = 8;
    EXPECT_EQ(run(), play_end::over);
    EXPECT_EQ(g->frame_times.size(), 8u) << "played on to its end";
    settings->key_left = left_before;
    g->end_after = 1000;
    g->reset(scripted_seed);
  }
}

// Keyboard reports that count how often the waiting ones are forgotten.
class counting_input : public input_source {
 public:
  counting_input() { platform_seams().input = this; }
  ~counting_input() override { platform_seams().input = nullptr; }
  int take_events(input_event*, int) override { return 0; }
  void forget_events() override { ++clears; }
  void read_mouse(int* x, int* y, int* buttons) override { *x = *y = *buttons = 0; }
  void rest(int) override {}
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
  run();
  EXPECT_TRUE(g->running);
  const int after_pause = buffer.clears;
  EXPECT_EQ(after_pause, 1) << "only play's start forgot presses from before; a pause keeps them";
  frames_done = 0;
  escape_script = {false};
  g->end_after = 5;
  run();
  EXPECT_FALSE(g->running);
  const int after_end = buffer.clears;
  EXPECT_EQ(after_end, after_pause + 2) << "the start of play and the end of the game";

  platform_seams().key_state = held_steering;
  steering_polls_left = 300;
  wait_for_let_go(steering_keys());
  EXPECT_LT(steering_polls_left, 0) << "returned only once no steering key was down";
  EXPECT_EQ(buffer.clears, after_end + 1) << "and dropped the repeats typed meanwhile";
}

TEST_F(RunTest, FrameTimeIsCappedAtATenth) {
  escape_script = {false};
  g->end_after = 4;
  set_fixed_frame_time(0.75);
  run();
  ASSERT_EQ(g->frame_times.size(), 4u);
  for (double dt : g->frame_times) EXPECT_DOUBLE_EQ(dt, frame_time_cap);
  EXPECT_NEAR(g->play_time, 0.4, 1e-12);
  EXPECT_DOUBLE_EQ(g->frame_time, frame_time_cap);
}

// ---- new game and continued game through the real loop ------------------------------------

bool same_bits(const matrix4& a, const matrix4& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

double angle_gap(const matrix4& a, const matrix4& b) {
  return rotation_angle(quaternion_from_axes(a), quaternion_from_axes(b));
}

// A Traditional game that remembers the view's camera after the first frame of each run (seen
// at the second step, before anything else moves it) and pauses itself.
class pausing_game : public simplegame {
 public:
  const view_state* seen = nullptr;
  int updates = 0;     // frames since the latest run began
  int pause_after = 2; // Escape goes down once this many frames have run
  matrix4 first_camera, first_target;

  void update(double dt, const steering_input& in) override {
    if (++updates == 2) {
      first_camera = seen->camera.placed;
      first_target = seen->camera.target;
    }
    simplegame::update(dt, in);
  }

  void play(view_state& view, int frames) { // until it pauses after `frames` frames
    seen = &view;
    updates = 0;
    pause_after = frames;
    play_game(*this, view);
  }
};

pausing_game* playing = nullptr;

// Circling left all the time, so that the target keeps turning; Escape as the game asks.
bool circling_keys(int code) {
  if (code == KEY_LEFT) return true;
  return code == KEY_ESC && playing && playing->updates >= playing->pause_after;
}

TEST_F(RunTest, ANewGameSnapsTheCameraAndAContinuedGameGoesOnFromWhereItWas) {
  struct camera_case {
    int mode, angle;
  };
  const camera_case cases[] = {{camera_revolving, 1}, {camera_tracking, 0}, {camera_tracking, 1},
                               {camera_tracking, 2},  {camera_tracking, 3}, {camera_sliding, 1}};
  platform_seams().key_state = circling_keys;
  set_fixed_frame_time(1.0 / 60);
  settings->smoothing = 3; // "High"
  for (const camera_case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " angle " << c.angle);
    settings->cameramode = c.mode;
    settings->trackingangle = c.angle;
    auto p = make_game<pausing_game>();
    playing = p.get();
    current_game = p.get();
    p->surface = &plane;

    // "New game", as the main menu starts one: reset, and the view's camera snaps.
    p->reset(scripted_seed);
    view->camera.snaps = true;
    p->play(*view, 40);
    ASSERT_TRUE(p->running); // paused, not over
    EXPECT_TRUE(same_bits(p->first_camera, p->first_target));
    const matrix4 paused = view->camera.placed, paused_target = view->camera.target;
    const double behind = angle_gap(paused, paused_target);
    EXPECT_GT(behind, 0.3); // a quarter second of circling leaves "High" well behind

    // "Continue game": the first frame moves the camera only a little way toward its target.
    p->play(*view, 2);
    ASSERT_TRUE(p->running);
    EXPECT_FALSE(same_bits(p->first_camera, p->first_target));
    EXPECT_LT(angle_gap(p->first_camera, paused), 0.2 * behind);
    EXPECT_GT(angle_gap(p->first_camera, p->first_target), 0.8 * behind);

    // "New game" after that pause: no swoop from where the camera was.
    p->reset(scripted_seed);
    view->camera.snaps = true;
    p->play(*view, 2);
    EXPECT_TRUE(same_bits(p->first_camera, p->first_target));
    EXPECT_GT(angle_gap(paused, p->first_target), 0.5);
  }
  playing = nullptr;
}

}  // namespace
