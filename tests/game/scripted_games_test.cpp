// Whole games run in-process through the scripted driver on the real surfaces, in every mode.
#include "harness/scripted_play.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "game/game_modes.h"
#include "game/game_fixture.h"
#include "geometry/random.h"
#include "playfields/catalog.h"

namespace {

constexpr double frame_time = 1.0 / 60;

// How far the surface's own projection would move p: zero for a point on the surface.
double off_surface(playfield& s, point3 p, point3 params) {
  point3 q = p, n;
  s.project(q, n, params);
  return length(sub(q, p));
}

bool unit(point3 v) { return std::fabs(length(v) - 1) < 1e-6; }

// Checks everything a frame must leave true; returns a description of the first fault or null.
// `trimmed`: the frame moved the tail and caught nothing (a catch grows trail_length after the
// move), so the kept trail must be exactly trail_length.
const char* frame_fault(wormgame& g, const piece& p, bool trimmed) {
  const worm& w = g.worm;
  if (!finite(w.pos) || !finite(w.dir) || !finite(w.normal)) return "worm not finite";
  if (!unit(w.dir) || !unit(w.normal)) return "worm heading or normal not of unit length";
  if (std::fabs(dot(w.dir, w.normal)) > 1e-6) return "worm heading not tangent";
  if (off_surface(*g.surface, w.pos, w.params) > 1e-4) return "worm off the surface";
  if (w.head == w.tail) return "empty trail";
  if (w.trail[w.head].pos.x != w.pos.x || w.trail[w.head].pos.z != w.pos.z) return "head is not the worm";
  const double kept = kept_length(w);
  if (kept > w.trail_length + 1e-9) return "trail longer than trail_length";
  if (trimmed && kept < w.trail_length - 1e-9) return "trimmed trail shorter than trail_length";
  for (int i = w.tail; ; i = trail_index(i + 1)) {
    if (!finite(w.trail[i].pos) || !(w.trail[i].seg >= 0)) return "bad trail point";
    if (i == w.head) break;
  }
  if (!finite(p.pos) || !finite(p.dir) || !unit(p.normal)) return "piece not finite";
  if (off_surface(*g.surface, p.pos, p.params) > 1e-4) return "piece off the surface";
  return nullptr;
}

// Circles tightly so that a long worm soon runs into its own trail.
void circle(scripted_play& play, int, void*) {
  play.release_all();
  play.hold(KEY_LEFT);
  play.hold(KEY_DOWN);
}

// Bursts of turning left, right, straight and faster, chosen at random.
void wander(scripted_play& play, int frame, void*) {
  if (frame % 20 != 0) return;
  play.release_all();
  const int choice = static_cast<int>(mt_random() * 5);
  if (choice == 0) play.hold(KEY_LEFT);
  if (choice == 1) play.hold(KEY_RIGHT);
  if (choice == 2) play.hold(KEY_UP);
  if (choice == 3) {
    play.hold(KEY_LEFT);
    play.hold(KEY_RIGHT);
  }
}

std::unique_ptr<wormgame> make_mode(int type) {
  if (type == game_type_hunt) return std::make_unique<huntgame>();
  if (type == game_type_blind) return std::make_unique<blindgame>();
  return std::make_unique<simplegame>();
}

const piece& piece_of(wormgame& g) {
  if (auto* h = dynamic_cast<huntgame*>(&g)) return h->piece;
  return static_cast<simplegame&>(g).piece;
}

} // namespace

class scripted_games : public game_test {
 protected:
  void SetUp() override {
    game_test::SetUp();
    catalog_init();
    ASSERT_EQ(playfield_count, catalog_size);
  }
};

TEST_F(scripted_games, EveryModeOnEverySurfacePlaysToItsEnd) {
  for (int s = 0; s < playfield_count; ++s) {
    playfield& surface = *playfields[s];
    for (int type = 0; type < game_type_count; ++type) {
      auto g = make_mode(type);
      scripted_play play(*g, surface, frame_time);
      play.new_game();
      g->worm.trail_length = 2;
      const char* fault = nullptr;
      while (!fault && g->running && play.frames() < 4000) {
        circle(play, play.frames(), nullptr);
        const int tail = g->worm.tail, score = g->score;
        play.frame();
        fault = frame_fault(*g, piece_of(*g), g->worm.tail != tail && g->score == score);
      }
      EXPECT_EQ(fault, nullptr) << surface.name << " type " << type << ": " << fault;
      EXPECT_FALSE(g->running) << surface.name << " type " << type << " still running";
      EXPECT_NE(g->worm.death_time, 0) << surface.name << " type " << type;
    }
  }
}

TEST_F(scripted_games, LongGamesStayOnTheSurfaceAndKeepTheTrailInOrder) {
  settings->antialias = true;
  const char* keys[] = {"sphere", "torus", "softcube", "spiral", "trefoil", "moebius"};
  int played = 0;
  for (const char* key : keys) {
    playfield* surface = nullptr;
    for (int s = 0; s < playfield_count; ++s)
      if (playfields[s]->key && std::strcmp(playfields[s]->key, key) == 0) surface = playfields[s];
    if (!surface) continue;
    ++played;
    surface->prepare(mesh_choice{});
    for (int type = 0; type < game_type_count; ++type) {
      auto g = make_mode(type);
      scripted_play play(*g, *surface, frame_time);
      play.new_game();
      settings->cameramode = type; // every camera mode somewhere
      int games = 1, frames = 0;
      const char* fault = nullptr;
      for (; frames < 3000 && !fault; ++frames) {
        if (!g->running) {
          play.new_game();
          ++games;
        }
        wander(play, play.frames(), nullptr);
        const int tail = g->worm.tail, score = g->score;
        play.frame(frames % 25 == 0);
        fault = frame_fault(*g, piece_of(*g), g->worm.tail != tail && g->score == score);
      }
      EXPECT_EQ(fault, nullptr) << key << " type " << type << " frame " << frames << ": " << fault;
      EXPECT_LT(games, frames / 20) << key << " type " << type; // games last longer than a moment
    }
  }
  EXPECT_EQ(played, static_cast<int>(sizeof keys / sizeof keys[0])); // every key names a surface
}
