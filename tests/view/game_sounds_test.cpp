// What a game sounds like, heard through the seam over play_sample: a catch sound on every
// catch in each mode, the death burst once per death, and the level the player chose.
#include <vector>

#include "common/sound_recorder.h"
#include "game/game_modes.h"
#include "harness/scripted_play.h"
#include "geometry/camera.h"
#include "game/game_fixture.h"
#include "playfields/catalog.h"
#include "view/view_state.h"

namespace {

class game_sounds : public game_test {
 protected:
  flat_plane plane;
};

piece& piece_of(wormgame& g) {
  if (auto* h = dynamic_cast<huntgame*>(&g)) return h->piece;
  return static_cast<simplegame&>(g).piece;
}

// Out of the worm's way: a new piece on the plane lands at the origin, where the worm starts.
void park_piece(wormgame& g) {
  piece_of(g).pos = {5, 5, 0};
  piece_of(g).speed = 0;
}

// Lays the piece just ahead of the head with this value, so that the next frame catches it.
void piece_ahead(wormgame& g, int value) {
  piece& p = piece_of(g);
  p.pos = add(g.worm.pos, scale(g.worm.dir, 0.01));
  p.speed = 0;
  p.value = value;
}

// A new game with the piece parked and the worm one frame away from the origin.
void start(scripted_play& play, wormgame& g) {
  play.new_game();
  park_piece(g);
  play.frame();
}

}  // namespace

TEST_F(game_sounds, every_catch_sounds_once_in_its_mode_and_higher_for_higher_values) {
  struct mode_case {
    std::unique_ptr<wormgame> g;
    sound_id expected;
  };
  mode_case modes[3];
  modes[0] = {make_game<simplegame>(), sound_catch};
  modes[1] = {make_game<huntgame>(), sound_hunt_catch};
  modes[2] = {make_game<blindgame>(), sound_catch};
  for (mode_case& m : modes) {
    SCOPED_TRACE(m.g->type);
    sound_recorder heard;
    scripted_play play(*m.g, plane, 0.01);
    start(play, *m.g);
    play.frame();
    EXPECT_TRUE(heard.sounds.empty()) << "nothing caught, nothing heard";
    const int values[] = {14, 28, 42};
    for (int k = 0; k < 3; k++) {
      piece_ahead(*m.g, values[k]);
      const int score = m.g->score;
      play.frame();
      ASSERT_EQ(m.g->score, score + values[k]) << "caught";
      park_piece(*m.g);
      ASSERT_EQ(heard.sounds.size(), k + 1u) << "one sound in the frame of the catch";
      EXPECT_EQ(heard.sounds[k].id, m.expected);
      EXPECT_EQ(heard.sounds[k].volume, sound_volume(default_sound_level));
      EXPECT_GE(heard.sounds[k].pan, 0);
      EXPECT_LE(heard.sounds[k].pan, 255);
    }
    if (m.expected == sound_catch) {
      EXPECT_EQ(heard.sounds[0].rate, 1000) << "the lowest value: the sample as made";
      EXPECT_GT(heard.sounds[1].rate, heard.sounds[0].rate);
      EXPECT_EQ(heard.sounds[2].rate, 2000) << "42: an octave up";
    }
  }
}

TEST_F(game_sounds, a_catch_is_panned_to_where_the_piece_shows) {
  sound_recorder heard;
  auto g = make_game<simplegame>();
  scripted_play play(*g, plane, 0.01);
  start(play, *g);
  int sx, sy;
  piece_ahead(*g, 20);
  ASSERT_GE(project_point(play.view().camera, 640, 480, g->piece.pos, point3{}, sx, sy, true), 0);
  play.frame();
  ASSERT_EQ(heard.sounds.size(), 1u);
  EXPECT_NEAR(heard.sounds[0].pan, sx * 255 / (screen_buffer->w - 1), 1);
}

TEST_F(game_sounds, the_death_burst_sounds_once_per_death_on_a_real_surface) {
  catalog_init();
  ASSERT_GT(playfield_count, 0);
  sound_recorder heard;
  for (int type = 0; type < game_type_count; ++type) {
    std::unique_ptr<wormgame> g;
    if (type == game_type_hunt) g = make_game<huntgame>();
    else if (type == game_type_blind) g = make_game<blindgame>();
    else g = make_game<simplegame>();
    scripted_play play(*g, *playfields[0], 1.0 / 60);
    for (int round = 1; round <= 2; ++round) {
      play.new_game();
      g->worm.trail_length = 2;
      int deaths_seen = 0, frame_of_death = -1;
      while (g->running && play.frames() < 4000) {
        play.release_all();
        play.hold(KEY_LEFT);
        play.hold(KEY_DOWN); // a tight circle into the trail
        const int before = heard.count(sound_death);
        play.frame();
        if (heard.count(sound_death) != before) {
          ++deaths_seen;
          frame_of_death = play.frames();
          EXPECT_NE(g->worm.death_time, 0) << "the burst starts in the frame of the crash";
        }
      }
      EXPECT_FALSE(g->running);
      EXPECT_EQ(deaths_seen, 1) << "type " << type << " round " << round;
      EXPECT_NEAR(play.frames() - frame_of_death, death_delay * 60, 2) << "the game ends as the burst does";
    }
  }
  EXPECT_EQ(heard.count(sound_death), 2 * game_type_count);
}

TEST_F(game_sounds, the_level_sets_the_volume_and_off_plays_nothing) {
  int last_volume = 0;
  for (int level = 0; level < sound_level_count; ++level) {
    sound_recorder heard(level);
    auto g = make_game<simplegame>();
    scripted_play play(*g, plane, 0.01);
    start(play, *g);
    piece_ahead(*g, 20);
    play.frame();
    g->events = step_events{};
    g->events.died = true; // as a step that ran into the trail leaves it
    play_step_sounds(*g, play.view().camera);
    ASSERT_EQ(g->score, 20);
    if (level == 0) {
      EXPECT_TRUE(heard.sounds.empty()) << "Off";
      continue;
    }
    ASSERT_EQ(heard.sounds.size(), 2u) << level;
    EXPECT_EQ(heard.sounds[0].volume, heard.sounds[1].volume);
    EXPECT_GT(heard.sounds[0].volume, last_volume) << level;
    EXPECT_LE(heard.sounds[0].volume, 255);
    last_volume = heard.sounds[0].volume;
  }
  EXPECT_EQ(last_volume, 255) << "Loud is the library's full volume";
  EXPECT_EQ(sound_volume(7), sound_volume(default_sound_level)) << "a bad level is Normal";
}
