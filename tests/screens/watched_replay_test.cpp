// Watching with states kept on the way: wherever the watcher goes (a frame, a time, a step back
// or on, another camera mode), the game and the picture are those of watching straight through
// to there; the opening checks the recording as --check-replay does; the keys do what they say
// at both ends; the time line's text.
#include "screens/watched_replay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/golden_game.h"
#include "common/sound_recorder.h"
#include "game/game_fixture.h"
#include "game/game_modes.h"
#include "game/wormgame.h"
#include "playfields/catalog.h"
#include "view/game_view.h"

namespace {

// A look far from the defaults: a lagging camera, the most stars drifting fast enough to leave
// the ball and come back at random, antialiased lines.
look busy_look(int camera_mode = camera_tracking) {
  look l;
  l.camera_mode = camera_mode;
  l.inertia = 3;
  l.tracking_angle = 2;
  l.stars = star_setting_max;
  l.star_speed = star_setting_max;
  l.antialias = true;
  return l;
}

std::uint64_t picture_hash(BITMAP* b) {
  std::uint64_t h = 14695981039346656037ull;
  for (int y = 0; y < b->h; ++y)
    for (int x = 0; x < b->w; ++x) h = (h ^ static_cast<std::uint8_t>(b->line[y][x])) * 1099511628211ull;
  return h;
}

class watched_replay_test : public golden_crash_test {
 protected:
  void SetUp() override {
    golden_crash_test::SetUp();
    sphere->prepare(mesh_choice{});
    picture = create_bitmap(640, 480);
  }
  void TearDown() override {
    destroy_bitmap(picture);
    golden_crash_test::TearDown();
  }

  // The picture the watching shows now.
  std::uint64_t shown(const watched_replay& w) {
    draw_game(picture, w.shown_look(), w.view(), w.game(), score_lines{});
    return picture_hash(picture);
  }

  // Every frame of the recording watched straight through, frame after frame as paced watching
  // plays them: the game's state, the recorded time and the picture after each.
  struct straight_frame {
    std::uint64_t checksum;
    std::int64_t micros;
    std::uint64_t picture;
  };
  std::vector<straight_frame> straight_through(const look& l) {
    replay_player player;
    EXPECT_TRUE(player.load(file.recording, *sphere, file.outcome));
    watched_replay w(player, l);
    std::vector<straight_frame> frames;
    for (;;) {
      frames.push_back({w.game().checksum(), player.micros(), shown(w)});
      if (player.done()) break;
      w.press(watch_key::step_forward);
    }
    return frames;
  }

  BITMAP* picture = nullptr;
};

TEST_F(watched_replay_test, every_frame_gone_to_shows_what_watching_straight_through_shows) {
  const look l = busy_look();
  const std::vector<straight_frame> straight = straight_through(l);
  ASSERT_EQ(straight.size(), file.outcome.frames + 1u);

  // Opened with a state kept every 32 frames, within a budget of five states: thinned on the
  // way, so that seeks start from states kept at several spacings.
  replay_player player;
  ASSERT_TRUE(player.load(file.recording, *sphere, file.outcome));
  constexpr std::size_t budget = 5 * 400000;
  watched_replay w(player, l, 32, budget);
  const replay_check opened = w.open();
  EXPECT_TRUE(opened.same) << replay_verdict(opened);
  EXPECT_EQ(player.frame(), 0u) << "back at the start";
  EXPECT_EQ(shown(w), straight[0].picture);
  EXPECT_GT(w.keyframe_spacing(), 32u);
  EXPECT_LE(w.keyframe_bytes(), budget);
  EXPECT_GE(w.keyframe_count(), 2u);

  // Every frame, in a scrambled order: by frame, then a step back and one on from there.
  const std::uint32_t last = file.outcome.frames;
  mt_generator order(3);
  for (std::uint32_t n = 0; n <= last; ++n) {
    const std::uint32_t target = order.next32() % (last + 1);
    w.seek_frame(target);
    ASSERT_EQ(player.frame(), target);
    ASSERT_EQ(w.game().checksum(), straight[target].checksum) << "frame " << target;
    ASSERT_EQ(shown(w), straight[target].picture) << "frame " << target;
    w.press(watch_key::step_back);
    const std::uint32_t back = target > 0 ? target - 1 : 0;
    ASSERT_EQ(player.frame(), back);
    ASSERT_EQ(shown(w), straight[back].picture) << "a frame back from " << target;
    w.press(watch_key::step_forward);
    w.press(watch_key::step_forward);
    const std::uint32_t on = std::min(back + 2, last);
    ASSERT_EQ(player.frame(), on);
    ASSERT_EQ(shown(w), straight[on].picture) << "two frames on from " << back;
  }
  // By time: the last frame that ends at the time or before.
  for (int n = 0; n < 100; ++n) {
    const std::int64_t t = order.next32() % (straight.back().micros + 20000);
    w.seek_micros(t);
    const std::uint32_t f = player.frame();
    ASSERT_LE(straight[f].micros, t);
    if (f < last) ASSERT_GT(straight[f + 1].micros, t);
    ASSERT_EQ(shown(w), straight[f].picture) << "at " << t << " us";
  }
  // The end, the crash's sparks long gone: as straight watching ends.
  w.seek_frame(last);
  EXPECT_TRUE(w.at_end());
  EXPECT_EQ(shown(w), straight[last].picture);
}

// A raced game watched with its ghost: wherever a seek lands, the ghost stands where watching
// straight through puts it (where its recording's game stood at that play time), and the
// picture with it is that of straight watching; H hides it and shows it again.
TEST_F(watched_replay_test, a_raced_games_ghost_stands_wherever_a_seek_lands_as_straight_through) {
  const read_recording_result raced = golden_recording("traditional-sphere-outlives");
  ASSERT_TRUE(raced.ok) << raced.reason;
  const look l = busy_look();
  struct with_ghost {
    std::uint64_t ghost;
    std::uint64_t picture;
  };
  auto picture_of = [&](const watched_replay& w) {
    score_lines lines;
    lines.ghost = w.ghost_shown();
    draw_game(picture, w.shown_look(), w.view(), w.game(), lines);
    return picture_hash(picture);
  };
  std::vector<with_ghost> straight;
  {
    replay_player player;
    ASSERT_TRUE(player.load(raced.recording, *sphere, raced.outcome));
    ghost g;
    ASSERT_TRUE(g.load(file.recording, *sphere, file.outcome, 1));
    watched_replay w(player, l);
    w.race(g);
    for (;;) {
      straight.push_back({g.game().checksum(), picture_of(w)});
      if (player.done()) break;
      w.press(watch_key::step_forward);
    }
    EXPECT_TRUE(g.gone()) << "the crash game's ghost went first";
    EXPECT_EQ(g.game().checksum(), file.outcome.checksum);
  }
  replay_player player;
  ASSERT_TRUE(player.load(raced.recording, *sphere, raced.outcome));
  ghost g;
  ASSERT_TRUE(g.load(file.recording, *sphere, file.outcome, 1));
  watched_replay w(player, l, 64);
  w.race(g);
  ASSERT_TRUE(w.open().same);
  EXPECT_EQ(g.game().play_time, 0) << "back at the start with the watched game";
  mt_generator order(5);
  const std::uint32_t last = raced.outcome.frames;
  for (int n = 0; n < 120; ++n) {
    const std::uint32_t target = order.next32() % (last + 1);
    w.seek_frame(target);
    ASSERT_EQ(g.game().checksum(), straight[target].ghost) << "frame " << target;
    ASSERT_EQ(picture_of(w), straight[target].picture) << "frame " << target;
  }
  w.seek_frame(200);
  EXPECT_TRUE(w.ghost_shown().drawn());
  w.press(watch_key::ghost);
  EXPECT_TRUE(w.ghost_shown().hidden);
  EXPECT_NE(picture_of(w), straight[200].picture);
  w.press(watch_key::ghost);
  EXPECT_EQ(picture_of(w), straight[200].picture);
}

TEST_F(watched_replay_test, another_camera_mode_shows_what_a_watching_in_that_mode_shows) {
  const std::vector<straight_frame> in_mode[] = {straight_through(busy_look(camera_revolving)),
                                                 straight_through(busy_look(camera_tracking)),
                                                 straight_through(busy_look(camera_sliding))};
  replay_player player;
  ASSERT_TRUE(player.load(file.recording, *sphere, file.outcome));
  watched_replay w(player, busy_look(camera_tracking), 64);
  ASSERT_TRUE(w.open().same);
  const int expected_modes[] = {camera_sliding, camera_revolving, camera_tracking, camera_sliding};
  const std::uint32_t frames[] = {50, 300, 390, 426};
  for (int i = 0; i < 4; ++i) {
    w.seek_frame(frames[i] - 10);
    w.press(watch_key::camera); // ten frames before: the mode shown changes, the view goes on
    EXPECT_EQ(w.camera_mode(), expected_modes[i]);
    EXPECT_EQ(w.shown_look().camera_mode, expected_modes[i]);
    EXPECT_EQ(shown(w), in_mode[expected_modes[i]][frames[i] - 10].picture);
    w.seek_frame(frames[i]);
    EXPECT_EQ(shown(w), in_mode[expected_modes[i]][frames[i]].picture) << frames[i];
  }
}

TEST_F(watched_replay_test, the_opening_checks_the_frames_and_the_end_as_the_check_does) {
  // Every frame's check but the 200th's as recorded.
  const game_recording changed = with_check_changed(file.recording, 200, 4);
  recording_outcome claims = file.outcome;
  claims.score += 10;

  struct opening_case {
    const char* what;
    const game_recording* recording;
    const recording_outcome* claimed;
  } cases[] = {
      {"as recorded", &file.recording, &file.outcome},
      {"a frame's check changed", &changed, &file.outcome},
      {"a score it did not make", &file.recording, &claims},
  };
  for (const opening_case& c : cases) {
    SCOPED_TRACE(c.what);
    const replay_check checked = check_recording(*c.recording, *sphere, *c.claimed);
    replay_player player;
    ASSERT_TRUE(player.load(*c.recording, *sphere, *c.claimed));
    watched_replay w(player, look{});
    const replay_check opened = w.open();
    EXPECT_EQ(opened.same, checked.same);
    EXPECT_EQ(replay_verdict(opened), replay_verdict(checked));
    EXPECT_EQ(player.frame(), 0u);
  }
}

TEST_F(watched_replay_test, an_opening_told_to_stop_stops_and_is_back_at_the_start) {
  // A recording long enough to be asked about: 3000 frames straight on.
  std::unique_ptr<wormgame> g = make_game(game_type_traditional);
  g->surface = sphere;
  g->reset(7);
  for (int n = 0; n < 3000; ++n) g->step(8333, steering_input{});
  replay_player player;
  ASSERT_TRUE(player.load(g->recording, *sphere, outcome_of(*g)));
  watched_replay w(player, look{});
  std::vector<double> told;
  const replay_check opened = w.open(
      [](double done, void* context) {
        auto& shares = *static_cast<std::vector<double>*>(context);
        shares.push_back(done);
        return shares.size() < 2;
      },
      &told);
  EXPECT_EQ(opened.difference, replay_difference::interrupted);
  EXPECT_FALSE(opened.same);
  ASSERT_EQ(told.size(), 2u);
  EXPECT_DOUBLE_EQ(told[0], watch_opening_look_frames / 3000.0);
  EXPECT_DOUBLE_EQ(told[1], 2 * watch_opening_look_frames / 3000.0);
  EXPECT_EQ(player.frame(), 0u);
  EXPECT_TRUE(w.open().same) << "opened again, to its end";
}

TEST_F(watched_replay_test, each_key_does_what_it_says_at_both_ends) {
  // A game of 2 s, shorter than the 3 s that End goes back from its end.
  std::unique_ptr<wormgame> short_game = make_game(game_type_traditional);
  short_game->surface = sphere;
  short_game->reset(9);
  for (int n = 0; n < 120; ++n) short_game->step(16667, steering_input{});

  struct key_case {
    const char* what;
    bool short_recording;
    double from_seconds; // where the watcher stands (< 0: the end)
    watch_key key;
    // Where it lands: the last frame ending at this time or before (< 0: the end), or, for the
    // frame steps, this many frames from where it stood (within the recording).
    double lands_at_seconds;
    int frames_on;
    bool paused_after;
  };
  const double end = -1;
  const key_case cases[] = {
      {"Up within the first 10 s: the start", false, 5, watch_key::back, 0, 0, false},
      {"Down within the last 10 s: the end", false, 5, watch_key::forward, end, 0, false},
      {"Up from the end of a 7 s recording: the start", false, end, watch_key::back, 0, 0, false},
      {"Home", false, 5, watch_key::home, 0, 0, false},
      {"End: 3 s before the end", false, 1, watch_key::end, 7.100142 - 3, 0, false},
      {"End on a recording shorter than 3 s: the start", true, 1.5, watch_key::end, 0, 0, false},
      {"a frame on at the end: still the end", false, end, watch_key::step_forward, 0, 1, true},
      {"a frame back at the start: still the start", false, 0, watch_key::step_back, 0, -1, true},
      {"a frame back from the end", false, end, watch_key::step_back, 0, -1, true},
      {"a frame on from the start", true, 0, watch_key::step_forward, 0, 1, true},
      {"a frame on from the middle", false, 2, watch_key::step_forward, 0, 1, true},
      {"a pause where it stands", false, 2, watch_key::pause, 0, 0, true},
  };
  for (const key_case& c : cases) {
    SCOPED_TRACE(c.what);
    replay_player player;
    if (c.short_recording)
      ASSERT_TRUE(player.load(short_game->recording, *sphere, outcome_of(*short_game)));
    else
      ASSERT_TRUE(player.load(file.recording, *sphere, file.outcome));
    watched_replay w(player, look{});
    ASSERT_TRUE(w.open().same);
    const auto micros_of = [&](double s) {
      return s < 0 ? player.total_micros() : static_cast<std::int64_t>(s * 1e6);
    };
    w.seek_micros(micros_of(c.from_seconds));
    const std::int64_t from = player.frame();
    w.press(c.key);
    if (c.frames_on != 0 || c.key == watch_key::pause) {
      const std::int64_t expected = std::clamp<std::int64_t>(from + c.frames_on, 0, player.frames());
      EXPECT_EQ(player.frame(), expected);
    } else if (c.lands_at_seconds < 0) {
      EXPECT_TRUE(w.at_end());
      EXPECT_EQ(player.micros(), player.total_micros());
    } else {
      const std::int64_t t = micros_of(c.lands_at_seconds);
      EXPECT_FALSE(w.at_end());
      EXPECT_LE(player.micros(), t);
      EXPECT_GT(player.micros() + player.next_micros(), t);
    }
    EXPECT_EQ(player.paused(), c.paused_after);
  }
}

TEST_F(watched_replay_test, the_speed_keys_halve_and_double_within_their_bounds_and_a_pause_holds) {
  replay_player player;
  ASSERT_TRUE(player.load(file.recording, *sphere, file.outcome));
  watched_replay w(player, look{});
  ASSERT_TRUE(w.open().same);
  const double slower[] = {0.5, 0.25, 0.25};
  for (double s : slower) {
    w.press(watch_key::slower);
    EXPECT_EQ(player.speed(), s);
  }
  for (double s : {0.5, 1.0, 2.0, 4.0, 8.0, 16.0, 16.0}) {
    w.press(watch_key::faster);
    EXPECT_EQ(player.speed(), s);
  }
  w.press(watch_key::pause);
  w.advance(1, false);
  EXPECT_EQ(player.frame(), 0u) << "paused: time passes, nothing moves";
  w.press(watch_key::pause);
  w.advance(0.1, false);
  EXPECT_EQ(player.frame(), 95u) << "16 times 0.1 s: 95 frames of 1/60 s fit";
}

// Each speed from 1/4x to 16x, reached key by key from 1x: watching time passes at that speed
// (0.4 s watched plays the frames that end within 0.4 s times the speed), and a pause holds it
// there until Space again goes on at the same speed.
TEST_F(watched_replay_test, each_speed_step_plays_that_many_times_the_time_and_a_pause_holds_it) {
  struct speed_case {
    int presses; // of Right, or of Left when negative
    double speed;
  };
  const speed_case cases[] = {{-2, 0.25}, {-1, 0.5}, {0, 1}, {1, 2}, {2, 4}, {3, 8}, {4, 16}};
  for (const speed_case& c : cases) {
    SCOPED_TRACE(c.speed);
    replay_player player;
    ASSERT_TRUE(player.load(file.recording, *sphere, file.outcome));
    watched_replay w(player, look{});
    ASSERT_TRUE(w.open().same);
    for (int i = 0; i < std::abs(c.presses); ++i)
      w.press(c.presses < 0 ? watch_key::slower : watch_key::faster);
    ASSERT_EQ(player.speed(), c.speed);
    const auto expect_played = [&](std::int64_t micros) {
      EXPECT_LE(player.micros(), micros);
      EXPECT_GT(player.micros() + player.next_micros(), micros);
    };
    w.advance(0.4, false);
    const std::int64_t played = static_cast<std::int64_t>(0.4 * c.speed * 1e6);
    expect_played(played);
    w.press(watch_key::pause);
    EXPECT_TRUE(player.paused());
    const std::uint32_t held = player.frame();
    w.advance(2, false);
    EXPECT_EQ(player.frame(), held) << "paused";
    w.press(watch_key::pause);
    EXPECT_FALSE(player.paused());
    EXPECT_EQ(player.speed(), c.speed) << "goes on at its speed";
    w.advance(0.025, false);
    expect_played(played + static_cast<std::int64_t>(0.025 * c.speed * 1e6));
  }
}

// The game's sounds play while watching at up to twice the speed, the same sounds as at 1x;
// from 4x on none do.
TEST_F(watched_replay_test, sounds_play_up_to_twice_the_speed_and_not_beyond) {
  sound_recorder heard;
  const auto sounds_at = [&](int faster_presses, int slower_presses) {
    heard.sounds.clear();
    replay_player player;
    EXPECT_TRUE(player.load(file.recording, *sphere, file.outcome));
    watched_replay w(player, look{});
    EXPECT_TRUE(w.open().same);
    for (int i = 0; i < faster_presses; ++i) w.press(watch_key::faster);
    for (int i = 0; i < slower_presses; ++i) w.press(watch_key::slower);
    while (!w.at_end()) w.advance(0.05, true);
    std::vector<int> ids;
    for (const played_sound& p : heard.sounds) ids.push_back(p.id);
    return ids;
  };
  const std::vector<int> at_1x = sounds_at(0, 0);
  ASSERT_FALSE(at_1x.empty()) << "the game makes sounds: its catches and its crash";
  EXPECT_EQ(sounds_at(0, 2), at_1x) << "1/4x";
  EXPECT_EQ(sounds_at(0, 1), at_1x) << "1/2x";
  EXPECT_EQ(sounds_at(1, 0), at_1x) << "2x";
  EXPECT_TRUE(sounds_at(2, 0).empty()) << "4x";
  EXPECT_TRUE(sounds_at(3, 0).empty()) << "8x";
  EXPECT_TRUE(sounds_at(4, 0).empty()) << "16x";
}

TEST(watch_time, the_time_line_tells_whole_seconds_and_hours_once_there_are_any) {
  struct time_case {
    double at, total; // seconds
    const char* text;
  };
  const time_case cases[] = {
      {0, 0, "0:00 / 0:00"},          {0, 300, "0:00 / 5:00"},
      {59.99, 300, "0:59 / 5:00"},    {60, 300, "1:00 / 5:00"},
      {83, 300, "1:23 / 5:00"},       {600, 600, "10:00 / 10:00"},
      {-1, 7.1, "0:00 / 0:07"},       {1799.5, 3600, "0:29:59 / 1:00:00"},
      {3600, 3600, "1:00:00 / 1:00:00"}, {21600, 21600, "6:00:00 / 6:00:00"},
  };
  for (const time_case& c : cases) {
    char text[64];
    format_watch_time(static_cast<std::int64_t>(c.at * 1e6), static_cast<std::int64_t>(c.total * 1e6),
                      text, sizeof text);
    EXPECT_STREQ(text, c.text) << c.at << " of " << c.total;
  }
}

}  // namespace
