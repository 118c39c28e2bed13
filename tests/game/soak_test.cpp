// The short soak (every mode on every surface for a few seconds of play) and what its checks catch.
#include "harness/soak.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>

#include "game/game_modes.h"
#include "harness/scripted_play.h"
#include "game/game_fixture.h"
#include "platform/input_frame.h"
#include "playfields/catalog.h"
#include "view/view_state.h"

namespace {

constexpr double short_soak_seconds = 12;
constexpr double short_game_seconds = 4; // several games per run: fed, unfed, each frame time
constexpr double short_feed_interval = 0.25; // fed worms grow long within such a game

const char* const mode_names[] = {"Traditional", "Hunt", "Blind"};

std::unique_ptr<wormgame> make_mode(int type, piece*& p) {
  if (type == game_type_hunt) {
    auto g = std::make_unique<huntgame>();
    p = &g->piece;
    return g;
  }
  std::unique_ptr<simplegame> g =
      type == game_type_blind ? std::make_unique<blindgame>() : std::make_unique<simplegame>();
  p = &g->piece;
  return g;
}

playfield* surface_by_key(const char* key) {
  for (int s = 0; s < playfield_count; ++s)
    if (playfields[s]->key && std::strcmp(playfields[s]->key, key) == 0) return playfields[s];
  return nullptr;
}

} // namespace

class soak : public game_test {
 protected:
  void SetUp() override {
    game_test::SetUp();
    catalog_init();
    ASSERT_EQ(playfield_count, catalog_size);
  }
};

TEST_F(soak, EveryModeOnEverySurfaceKeepsItsInvariants) {
  soak_options options;
  options.play_seconds = short_soak_seconds;
  options.game_seconds = short_game_seconds;
  options.feed_interval = short_feed_interval;
  int catches = 0, fed = 0, deaths = 0;
  double longest = 0;
  for (int s = 0; s < playfield_count; ++s) {
    playfield& surface = *playfields[s];
    for (int type = 0; type < game_type_count; ++type) {
      piece* p = nullptr;
      auto g = make_mode(type, p);
      const soak_report r = soak_play(*g, *p, surface, options);
      EXPECT_EQ(r.fault, nullptr) << surface.name << " " << mode_names[type] << ": " << r.fault
                                  << " in game " << r.fault_game << " at frame " << r.fault_frame;
      EXPECT_GE(r.play_time, short_soak_seconds) << surface.name << " " << mode_names[type];
      EXPECT_GE(r.games, 3) << surface.name << " " << mode_names[type];
      catches += r.catches;
      fed += r.fed_catches;
      deaths += r.games_ended;
      if (r.longest_trail > longest) longest = r.longest_trail;
    }
  }
  // The soak really played: it caught pieces by steering, grew worms and saw games end.
  EXPECT_GT(catches, playfield_count);
  EXPECT_GT(fed, playfield_count);
  EXPECT_GT(deaths, 0);
  EXPECT_GT(longest, 2.0);
}

TEST_F(soak, SteeringCatchesStandingPiecesOnTheSphere) {
  playfield* sphere = surface_by_key("sphere");
  ASSERT_NE(sphere, nullptr);
  piece* p = nullptr;
  auto g = make_mode(game_type_traditional, p);
  soak_options options;
  options.play_seconds = 60;
  options.feed_interval = 1e9; // no help: every catch is steered
  const soak_report r = soak_play(*g, *p, *sphere, options);
  EXPECT_EQ(r.fault, nullptr) << r.fault;
  EXPECT_EQ(r.fed_catches, 0);
  EXPECT_GE(r.catches, 8); // one every few seconds, not now and then by chance
}

// Steering on the flat plane: the worm at the origin heading +x, its left is +y.
class soak_steering : public game_test {
 protected:
  void SetUp() override {
    game_test::SetUp();
    g = make_game<simplegame>();
    play = std::make_unique<scripted_play>(*g, plane, 1.0 / 60);
    play->new_game();
  }
  // Keys the steering holds, read back through the game's own key reader.
  bool held(int code) const { return next_input_frame().key_down(code); }

  // A straight piece of old trail (well past the neck) running along y through (x, y0..y1).
  void old_trail_across(double x, double y0, double y1) {
    worm& w = g->worm;
    w.tail = 0;
    const int n = 20;
    for (int i = 0; i <= n; ++i) {
      w.trail[i].pos = {x, y0 + (y1 - y0) * i / n, 0};
      w.trail[i].normal = {0, 0, 1};
      w.trail[i].seg = i ? std::fabs(y1 - y0) / n : 0;
    }
    // A long neck from the old trail to the head at the origin.
    w.trail[n + 1] = {{-1, 0, 0}, {0, 0, 1}, 2};
    w.trail[n + 2] = {{0, 0, 0}, {0, 0, 1}, 1};
    w.head = n + 2;
    w.pos = {0, 0, 0};
    w.dir = {1, 0, 0};
    w.normal = {0, 0, 1};
  }

  flat_plane plane;
  std::unique_ptr<simplegame> g;
  std::unique_ptr<scripted_play> play;
};

TEST_F(soak_steering, TurnsTowardThePieceAndRunsWhenItIsAhead) {
  struct {
    point3 target;
    bool left, right, up;
  } cases[] = {
      {{0.5, 0.3, 0}, true, false, false},   // ahead to the left
      {{0.5, -0.3, 0}, false, true, false},  // ahead to the right
      {{-0.5, 0.01, 0}, true, false, false}, // behind, a little to the left
      {{0.5, 0.01, 0}, false, false, true},  // straight ahead
  };
  for (const auto& c : cases) {
    soak_steer(*play, g->worm, c.target);
    EXPECT_EQ(held(KEY_LEFT), c.left) << c.target.x << "," << c.target.y;
    EXPECT_EQ(held(KEY_RIGHT), c.right) << c.target.x << "," << c.target.y;
    EXPECT_EQ(held(KEY_UP), c.up) << c.target.x << "," << c.target.y;
  }
  soak_steer(*play, g->worm, {0.5, 0.3, 0}, false); // not seeking: straight on, faster
  EXPECT_TRUE(held(KEY_UP));
  EXPECT_FALSE(held(KEY_LEFT) || held(KEY_RIGHT));
}

TEST_F(soak_steering, TurnsAwayFromOldTrailAheadBeforeSeeking) {
  old_trail_across(0.2, 0.05, 0.5); // ahead, mostly on the left
  soak_steer(*play, g->worm, {1, 0.4, 0}); // the piece lies beyond it, to the left
  EXPECT_TRUE(held(KEY_RIGHT));
  EXPECT_FALSE(held(KEY_LEFT));

  old_trail_across(0.08, -0.5, -0.02); // close, on the right: a fast turn left
  soak_steer(*play, g->worm, {1, -0.4, 0});
  EXPECT_TRUE(held(KEY_LEFT));
  EXPECT_TRUE(held(KEY_DOWN));

  old_trail_across(-0.2, -0.5, 0.5); // behind: no threat, so it seeks
  soak_steer(*play, g->worm, {0.5, 0.3, 0});
  EXPECT_TRUE(held(KEY_LEFT));
  EXPECT_FALSE(held(KEY_DOWN));
}

TEST_F(soak_steering, ADeadWormHoldsNoKey) {
  g->worm.death_time = 5;
  soak_steer(*play, g->worm, {0.5, 0.3, 0});
  EXPECT_FALSE(held(KEY_LEFT) || held(KEY_RIGHT) || held(KEY_UP) || held(KEY_DOWN));
}

// Each check of the soak catches its fault: a sound game after some frames, broken one way.
class soak_checks : public game_test {
 protected:
  void SetUp() override {
    game_test::SetUp();
    catalog_init();
    sphere = surface_by_key("sphere");
    ASSERT_NE(sphere, nullptr);
  }
  playfield* sphere = nullptr;
};

TEST_F(soak_checks, EachBrokenInvariantIsReported) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct breakage {
    const char* what;
    const char* reported; // a part of the expected report
    std::function<void(wormgame&, piece&)> apply;
  } cases[] = {
      {"worm position NaN", "worm not finite", [&](wormgame& g, piece&) { g.worm.pos.x = nan; }},
      {"normal too long", "worm normal", [](wormgame& g, piece&) { g.worm.normal = scale(g.worm.normal, 1.01); }},
      {"heading too short", "worm heading not of unit", [](wormgame& g, piece&) { g.worm.dir = scale(g.worm.dir, 0.99); }},
      {"heading not tangent", "worm heading not tangent", [](wormgame& g, piece&) {
         g.worm.dir = normalise(add(g.worm.dir, scale(g.worm.normal, 0.1)));
       }},
      {"worm off the sphere", "worm off the surface", [](wormgame& g, piece&) {
         g.worm.pos = scale(g.worm.pos, 1.1);
         g.worm.trail[g.worm.head].pos = g.worm.pos;
       }},
      {"head not the worm", "head is not the worm", [](wormgame& g, piece&) { g.worm.trail[g.worm.head].pos.y += 0.01; }},
      {"empty ring", "empty trail", [](wormgame& g, piece&) { g.worm.tail = g.worm.head; }},
      {"head out of the ring", "out of the ring", [](wormgame& g, piece&) { g.worm.head = trail_size; }},
      {"segment length wrong", "segment length", [](wormgame& g, piece&) { g.worm.trail[g.worm.head].seg += 1e-3; }},
      {"trail point NaN", "trail point not finite", [&](wormgame& g, piece&) { g.worm.trail[trail_index(g.worm.head - 3)].pos.z = nan; }},
      {"trail over its length", "longer than", [](wormgame& g, piece&) { g.worm.trail_length *= 0.5; }},
      {"piece value out of range", "piece value", [](wormgame&, piece& p) { p.value = 43; }},
      {"piece off the surface", "piece off the surface", [](wormgame&, piece& p) { p.pos = scale(p.pos, 0.9); }},
      {"piece heading NaN", "piece not finite", [&](wormgame&, piece& p) { p.dir.y = nan; }},
      {"play time infinite", "not finite", [](wormgame& g, piece&) { g.play_time = HUGE_VAL; }},
  };
  for (const breakage& c : cases) {
    auto g = make_game<simplegame>();
    scripted_play play(*g, *sphere, 1.0 / 60);
    play.new_game();
    soak_checker checker;
    checker.new_game();
    for (int i = 0; i < 60; ++i) {
      soak_steer(play, g->worm, g->piece.pos);
      play.frame();
      ASSERT_EQ(checker.fault(*g, g->piece), nullptr) << c.what << ": the sound game at frame " << i;
    }
    c.apply(*g, g->piece);
    const char* fault = checker.fault(*g, g->piece);
    ASSERT_NE(fault, nullptr) << c.what;
    EXPECT_NE(std::strstr(fault, c.reported), nullptr) << c.what << ": " << fault;
  }
}

TEST_F(soak_checks, ABrokenCameraIsReported) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct breakage {
    const char* what;
    const char* reported;
    std::function<void(camera_rig&)> apply;
  } cases[] = {
      {"camera NaN", "camera not finite", [&](camera_rig& c) { c.placed.m[13] = nan; }},
      {"view not the inverse", "inverse", [](camera_rig& c) { c.view.m[12] += 0.01; }},
  };
  for (const breakage& c : cases) {
    auto g = make_game<simplegame>();
    scripted_play play(*g, *sphere, 1.0 / 60);
    play.new_game();
    for (int i = 0; i < 60; ++i) {
      soak_steer(play, g->worm, g->piece.pos);
      play.frame();
      ASSERT_EQ(camera_fault(play.view().camera), nullptr) << c.what << ": the sound camera at frame " << i;
    }
    c.apply(play.view().camera);
    const char* fault = camera_fault(play.view().camera);
    ASSERT_NE(fault, nullptr) << c.what;
    EXPECT_NE(std::strstr(fault, c.reported), nullptr) << c.what << ": " << fault;
  }
}

TEST_F(soak_checks, ATrailThatShrinksAfterReachingItsLengthIsReported) {
  auto g = make_game<simplegame>();
  scripted_play play(*g, *sphere, 1.0 / 60);
  play.new_game();
  soak_checker checker;
  checker.new_game();
  // 0.3 units at 0.6 per second: reached within a second.
  for (int i = 0; i < 90; ++i) {
    play.frame();
    ASSERT_EQ(checker.fault(*g, g->piece), nullptr) << "frame " << i;
  }
  ASSERT_TRUE(checker.reached);
  // Drop the oldest segment: a shorter trail with trail_length unchanged.
  worm& w = g->worm;
  w.tail = trail_index(w.tail + 1);
  const char* fault = checker.fault(*g, g->piece);
  ASSERT_NE(fault, nullptr);
  EXPECT_NE(std::strstr(fault, "shorter"), nullptr) << fault;

  // The same shorter trail is fine right after trail_length grows (a catch).
  soak_checker after_catch = checker;
  after_catch.reached = true;
  w.trail_length += 0.1;
  EXPECT_EQ(after_catch.fault(*g, g->piece), nullptr);
}
