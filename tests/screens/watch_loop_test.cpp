// The watching loop with keys a script presses: what the watcher reads under a watched game (the
// bar's fill, the speed), the end that stays until a key, the camera key that leaves the setting
// as it was, and the opening's bar and Escape.
#include "screens/watch_loop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <vector>
#include <memory>
#include <string>

#include "common/golden_game.h"
#include "game/game_fixture.h"
#include "game/replay_player.h"
#include "platform/keys.h"
#include "platform/test_seams.h"
#include "playfields/catalog.h"
#include "screens/game_display.h"
#include "screens/test_seams.h"
#include "screens/watched_replay.h"

namespace {

TEST(replay_watch, the_bar_fills_with_the_progress_and_stays_within_its_width) {
  struct fill_case {
    double progress;
    int filled;
  };
  const fill_case cases[] = {{0, 0}, {-0.5, 0}, {NAN, 0}, {0.001, 0}, {0.5, 100}, {0.996, 199},
                             {1, 200}, {3, 200}};
  for (const fill_case& c : cases) EXPECT_EQ(progress_fill(200, c.progress), c.filled) << c.progress;
}

TEST(replay_watch, every_speed_the_player_can_choose_has_its_own_text) {
  const std::string expected[] = {"1/4x", "1/2x", "", "2x", "4x", "8x", "16x"};
  int i = 0;
  for (double speed = replay_slowest; speed <= replay_fastest; speed *= 2)
    EXPECT_EQ(speed_text(speed), expected[i++]) << speed;
  EXPECT_EQ(i, 7);
}

// The watcher's hands, by the loop's passes: each pass reads every key once, from code 1 up.
struct script {
  const replay_player* player = nullptr;
  int pass = 0;
  int key_at_pass = -1; // this key goes down for one pass at `at_pass`
  int key = 0;
  int at_pass = 0;
  int end_passes = 0;   // passes seen at the end
  int leave_after_end = 30; // then Return, once
  BITMAP* display = nullptr;
  BITMAP* at_end = nullptr; // what the display showed at the end, before Return
};
script watcher;

bool scripted_keys(int code) {
  script& s = watcher;
  if (code == 1) {
    ++s.pass;
    if (s.player && s.player->done() && ++s.end_passes == s.leave_after_end)
      blit(s.display, s.at_end, 0, 0, 0, 0, 640, 480);
  }
  if (code == s.key && s.pass == s.at_pass) return true;
  return code == KEY_ENTER && s.end_passes == s.leave_after_end;
}

// Keys pressed at chosen passes of the loop, each down for one pass, and how the player stood
// at the pass after each.
struct pressed_key {
  int pass;
  int code;
};
struct stand {
  double speed;
  bool paused;
  std::uint32_t frame;
};
struct key_hands {
  const replay_player* player = nullptr;
  std::vector<pressed_key> presses;
  std::vector<stand> seen; // at the pass after each press
  int pass = 0;
};
key_hands hands;

bool pressing_hands(int code) {
  key_hands& h = hands;
  if (code == 1) {
    ++h.pass;
    for (const pressed_key& p : h.presses)
      if (p.pass + 1 == h.pass)
        h.seen.push_back({h.player->speed(), h.player->paused(), h.player->frame()});
  }
  for (const pressed_key& p : h.presses)
    if (p.pass == h.pass && p.code == code) return true;
  return false;
}

class watch_loop_test : public game_test {
 protected:
  void SetUp() override {
    game_test::SetUp();
    catalog_init();
    sphere = surface_with_key("sphere");
    sphere->prepare(mesh_choice{});
    display = create_bitmap(640, 480);
    at_end = create_bitmap(640, 480);
    clear_to_color(display, 0);
    screens_seams().display = display;
    platform_seams().key_state = scripted_keys;
    set_fixed_frame_time(1.0 / 60);
    watcher = script{};
    watcher.display = display;
    watcher.at_end = at_end;
  }
  void TearDown() override {
    platform_seams().key_state = nullptr;
    set_frame_clock(nullptr, 0);
    screens_seams().display = nullptr;
    destroy_bitmap(at_end);
    destroy_bitmap(display);
    game_test::TearDown();
  }
  bool load(replay_player& player, const char* golden) {
    const read_recording_result r = golden_recording(golden);
    return r.ok && player.load(r.recording, *sphere, r.outcome);
  }
  playfield* sphere = nullptr;
  BITMAP* display = nullptr;
  BITMAP* at_end = nullptr;
};

TEST_F(watch_loop_test, the_end_of_replay_stays_until_a_key_and_c_shows_another_camera_alone) {
  settings->cameramode = camera_revolving;
  replay_player player;
  ASSERT_TRUE(load(player, "traditional-sphere-crash"));
  watcher.player = &player;
  watcher.key = KEY_C;
  watcher.at_pass = 20;
  watch_view view;
  view.line = "Replay: Sphere, Traditional, 110";
  EXPECT_EQ(watch_replay(player, view), watch_end::ended);
  EXPECT_TRUE(player.done());
  EXPECT_EQ(watcher.end_passes, watcher.leave_after_end) << "the end stayed until the key";
  EXPECT_EQ(settings->cameramode, camera_revolving) << "the setting as it was";

  // What the loop showed at the end: the last frame as watching it straight through in the next
  // camera mode draws it, under "End of replay", the bar full and the whole time.
  replay_player again;
  ASSERT_TRUE(load(again, "traditional-sphere-crash"));
  look l;
  l.camera_mode = camera_tracking;
  watched_replay straight(again, l);
  while (!again.done()) straight.press(watch_key::step_forward);
  ASSERT_TRUE(straight.at_end());
  BITMAP* expected = create_bitmap(640, 480);
  score_lines lines;
  lines.player = ""; // no table, and a file that names no player: as watch_replay draws it
  draw_watch_frame(expected, straight, view, lines);
  int differing = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) differing += getpixel(expected, x, y) != getpixel(at_end, x, y);
  EXPECT_EQ(differing, 0);
  destroy_bitmap(expected);
}

// The watcher's keys one by one, as the loop reads them: Space pauses and goes on, Left and Right
// step the speed from 1x down to 1/4x and up to 16x, no further either way, and Escape leaves.
TEST_F(watch_loop_test, space_left_and_right_pause_and_step_the_speed_key_by_key) {
  replay_player player;
  ASSERT_TRUE(load(player, "traditional-sphere-crash"));
  hands = key_hands{};
  hands.player = &player;
  platform_seams().key_state = pressing_hands;
  struct step {
    int code;
    double speed;
    bool paused;
  };
  const step steps[] = {
      {KEY_SPACE, 1, true},  {KEY_SPACE, 1, false}, {KEY_LEFT, 0.5, false},
      {KEY_LEFT, 0.25, false}, {KEY_LEFT, 0.25, false}, {KEY_RIGHT, 0.5, false},
      {KEY_RIGHT, 1, false}, {KEY_RIGHT, 2, false},  {KEY_RIGHT, 4, false},
      {KEY_SPACE, 4, true},  {KEY_RIGHT, 8, true},   {KEY_RIGHT, 16, true},
      {KEY_RIGHT, 16, true}, {KEY_SPACE, 16, false},
  };
  int pass = 10;
  for (const step& s : steps) {
    hands.presses.push_back({pass, s.code});
    pass += 4; // down for one pass, up for the next three
  }
  hands.presses.push_back({pass + 40, KEY_ESC});
  EXPECT_EQ(watch_replay(player, watch_view{}), watch_end::escaped);
  ASSERT_EQ(hands.seen.size(), std::size(steps)) << "and then Escape";
  std::uint32_t frame = 0;
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(hands.seen[i].speed, steps[i].speed);
    EXPECT_EQ(hands.seen[i].paused, steps[i].paused);
    // Between two presses a paused watching stands still, a running one goes on.
    if (i > 0 && steps[i - 1].paused && steps[i].paused)
      EXPECT_EQ(hands.seen[i].frame, frame);
    else if (i > 0 && !steps[i - 1].paused)
      EXPECT_GT(hands.seen[i].frame, frame);
    frame = hands.seen[i].frame;
  }
}

TEST_F(watch_loop_test, an_opening_that_takes_a_while_shows_its_bar_and_escape_stops_it) {
  // 40000 frames straight on: the opening asks 39 times whether to go on, a tenth of a second
  // apart on the test's clock.
  std::unique_ptr<wormgame> g = make_game(game_type_traditional);
  g->surface = sphere;
  g->reset(7);
  for (int n = 0; n < 40000; ++n) g->step(8333, steering_input{});
  set_fixed_frame_time(0.1);
  replay_player player;
  ASSERT_TRUE(player.load(g->recording, *sphere, outcome_of(*g)));
  watcher.key = KEY_ESC;
  watcher.at_pass = 14; // the first look is the loop's own; the opening asks from the second on
  EXPECT_EQ(watch_replay(player, watch_view{}), watch_end::escaped);
  EXPECT_EQ(player.frame(), 0u);
  // The bar over what was on the display, as the last look before Escape left it, 12 * 1024
  // frames in: the box and its fill, with the line above it and the hint below.
  const int box_top = 241, box_left = 120, box_width = 400;
  int lit = 0;
  for (int x = box_left; x < box_left + box_width; ++x) lit += getpixel(display, x, box_top + 6) == 1;
  EXPECT_EQ(lit, 2 + progress_fill(box_width - 4, 12 * 1024 / 40000.0)) << "the sides and the fill";
  int line = 0, hint = 0;
  for (int x = 0; x < 640; ++x)
    for (int y = 0; y < 8; ++y) {
      line += getpixel(display, x, box_top - 12 + y) == 1;
      hint += getpixel(display, x, box_top + 16 + y) == 1;
    }
  EXPECT_GT(line, 50) << "Opening the replay...";
  EXPECT_GT(hint, 30) << "Escape stops";
}

}  // namespace
