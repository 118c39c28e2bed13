// Races: a race changes nothing of the game played beside it but the header field naming its
// ghost; H hides the ghost and not when it steers; the file a race opens, or the one line why it
// cannot; the ghost the options choose; a race asked for; the ghost a raced recording names.
#include "screens/ghost_race.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/catalog_tables.h"
#include "common/golden_game.h"
#include "common/recording_files.h"
#include "common/sound_recorder.h"
#include "game/game_fixture.h"
#include "game/replay.h"
#include "geometry/random.h"
#include "platform/test_seams.h"
#include "scores/replay_files.h"
#include "screens/play_loop.h"
#include "screens/test_seams.h"
#include "support/version.h"
#include "view/view_state.h"

namespace {

constexpr const char* crash_game = "traditional-sphere-crash";

// The played game steers as the golden game that outlives the crash game did (from the same seed,
// it seeks longer, then circles into its trail), frame by frame through the keys; H goes down
// once, at `ghost_key_at` seconds of play.
const wormgame* steered = nullptr;
std::vector<recorded_frame> outliving;
double ghost_key_at = -1;
bool race_keys(int code) {
  if (!steered) return false;
  const std::size_t n = steered->recording.frame_count();
  const steering_input in = n < outliving.size() ? outliving[n].input : steering_input{};
  const double t = steered->play_time;
  if (code == ghost_key && ghost_key_at >= 0 && t >= ghost_key_at && t < ghost_key_at + 0.05)
    return true;
  const setting_values& s = settings_or_defaults();
  return (code == s.key_left && in.left) || (code == s.key_right && in.right) ||
         (code == s.key_up && in.accelerate) || (code == s.key_down && in.fast_turn);
}

class ghost_race_test : public catalog_tables {
 protected:
  void SetUp() override {
    catalog_tables::SetUp();
    set_program_test_state();
    display = create_bitmap(640, 480);
    screens_seams().display = display;
    set_fixed_frame_time(0.016667); // the golden games' frames, to the microsecond
    platform_seams().key_state = race_keys;
    golden = golden_path(crash_game);
    const read_recording_result steering = golden_recording("traditional-sphere-outlives");
    ASSERT_TRUE(steering.ok) << steering.reason;
    frame_reader frames(steering.recording.frame_bytes());
    outliving.clear();
    for (recorded_frame f; frames.next(f);) outliving.push_back(f);
  }
  void TearDown() override {
    platform_seams().key_state = nullptr;
    set_frame_clock(nullptr, 0);
    screens_seams().display = nullptr;
    destroy_bitmap(display);
    steered = nullptr;
    ghost_key_at = -1;
    catalog_tables::TearDown();
  }
  static void set_program_test_state() {
    init_allegro_for_tests();
    install_test_colour_map();
    if (!settings) settings = new game_settings();
    settings->stars = star_setting_max; // the view's numbers drawn every frame
    settings->starspeed = star_setting_max;
    settings->maxfps = 0;
  }

  // A game on the Sphere from the ghost's seed played to its end through the play loop, with or
  // without a race against the golden crash; the shared generator's state after it.
  struct played_game {
    std::unique_ptr<wormgame> g;
    std::unique_ptr<ghost_race> race;
    mt_snapshot shared;
    std::vector<played_sound> heard;
  };
  played_game play(bool racing, const mt_snapshot& start) {
    played_game p;
    mt_restore(start);
    p.g = make_game(game_type_traditional);
    p.g->surface = sphere;
    race_file f = open_race_file(golden.c_str(), 77);
    EXPECT_TRUE(f.ok) << f.reason;
    p.race = start_race(f);
    EXPECT_NE(p.race, nullptr);
    if (racing) {
      begin_race(*p.g, *p.race);
    } else {
      p.g->reset(p.race->runner.game().seed);
    }
    steered = p.g.get();
    const auto view = std::make_unique<view_state>();
    view->camera.snaps = true;
    sound_recorder sounds;
    EXPECT_EQ(play_game(*p.g, *view, {}, racing ? p.race.get() : nullptr), play_end::over);
    p.shared = mt_save();
    p.heard = sounds.sounds;
    return p;
  }

  BITMAP* display = nullptr;
  std::string golden;
};

TEST_F(ghost_race_test, a_race_changes_nothing_of_the_game_played_beside_it_but_the_ghosts_name) {
  const mt_snapshot start = mt_save();
  const played_game alone = play(false, start);
  const played_game raced = play(true, start);
  ASSERT_GT(alone.g->play_time, 7.5) << "the game outlives the ghost's";
  EXPECT_EQ(outcome_of(*alone.g).checksum, golden_recording("traditional-sphere-outlives").outcome.checksum)
      << "it is the golden game that outlives it";
  EXPECT_TRUE(raced.race->runner.gone()) << "the ghost burst and went before the game ended";

  const game_recording& a = alone.g->recording;
  const game_recording& r = raced.g->recording;
  EXPECT_EQ(a.frame_bytes(), r.frame_bytes()) << "every frame as without a ghost";
  EXPECT_EQ(a.frame_count(), r.frame_count());
  const recording_outcome oa = outcome_of(*alone.g), orr = outcome_of(*raced.g);
  EXPECT_EQ(oa.score, orr.score);
  EXPECT_EQ(oa.play_time, orr.play_time);
  EXPECT_EQ(oa.checksum, orr.checksum);
  EXPECT_EQ(oa.finished, orr.finished);
  EXPECT_TRUE(verify_game(*raced.g).same);
  EXPECT_EQ(std::memcmp(&alone.shared, &raced.shared, sizeof alone.shared), 0)
      << "and the view drew the same numbers from the shared generator";
  // The ghost is never heard: the same sounds as without it, one crash (the player's).
  ASSERT_EQ(raced.heard.size(), alone.heard.size());
  for (std::size_t i = 0; i < alone.heard.size(); ++i) {
    EXPECT_EQ(raced.heard[i].id, alone.heard[i].id) << i;
    EXPECT_EQ(raced.heard[i].pan, alone.heard[i].pan) << i;
    EXPECT_EQ(raced.heard[i].rate, alone.heard[i].rate) << i;
  }
  int crashes = 0;
  for (const played_sound& h : raced.heard) crashes += h.id == sound_death;
  EXPECT_EQ(crashes, 1);
  EXPECT_GE(raced.heard.size(), 4u) << "the catches were heard";
  // The headers differ in the ghost alone.
  EXPECT_TRUE(a.header().ghost.empty());
  EXPECT_EQ(r.header().ghost.id, 77u);
  EXPECT_EQ(r.header().ghost.checksum, golden_recording(crash_game).outcome.checksum);
  recording_header unnamed = r.header();
  unnamed.ghost = {};
  game_recording same;
  same.adopt(unnamed, r.frame_bytes(), r.frame_count());
  EXPECT_EQ(same.file_bytes(oa), a.file_bytes(oa));
  // The race's first piece stood where the ghost's did: both games began from its seed.
  EXPECT_EQ(r.header().seed, golden_recording(crash_game).recording.header().seed);
  // The ghost ended as its recording did, and stayed there.
  EXPECT_EQ(raced.race->runner.score(), golden_recording(crash_game).outcome.score);
  EXPECT_EQ(raced.race->runner.game().checksum(), golden_recording(crash_game).outcome.checksum);
}

TEST_F(ghost_race_test, h_hides_the_ghost_and_shows_it_again_unless_it_steers) {
  const mt_snapshot start = mt_save();
  ghost_key_at = 2;
  EXPECT_TRUE(play(true, start).race->hidden) << "H once: hidden";
  settings->key_up = ghost_key; // H accelerates: it is no key of the ghost's then
  const played_game steering_h = play(true, start);
  settings->key_up = KEY_UP;
  EXPECT_FALSE(steering_h.race->hidden);
}

TEST_F(ghost_race_test, a_file_that_cannot_be_raced_is_refused_in_one_line_as_a_check_words_it) {
  const recording_bytes good = golden_bytes(crash_game);
  recording_bytes damaged = good;
  damaged[damaged.size() / 2] ^= 1;
  const struct {
    const char* name;
    recording_bytes bytes;
    std::string reason;
  } cases[] = {
      {"damaged.replay", damaged, "damaged (checksum)"},
      {"text.replay", {'h', 'i', '\n'}, "not a Morli recording"},
      {"newer-rules.replay",
       golden_changed(crash_game, [](recording_parts& p) { p.header.rules = rules_newest + 1; }),
       "made by Morli " + std::string(game_version) + " with rules " +
           std::to_string(rules_newest + 1) + "; this is " + game_version +
           ", which plays rules up to " + std::to_string(rules_newest)},
      {"newer-format.replay", [&] { recording_bytes b = good; b[8] = 3; return b; }(),
       "made by Morli " + std::string(game_version) + " in recording format 3; this is " +
           game_version + ", which reads formats up to 2"},
      {"elsewhere.replay",
       golden_changed(crash_game, [](recording_parts& p) { p.header.surface = "pretzel"; }),
       "unknown surface \"pretzel\""},
      // 1.1.0's files carry no checksum: one that does not play as it says is no ghost.
      {"old-changed.replay", [] {
         recording_bytes b = corpus_bytes("1.1.0", crash_game);
         b.back() ^= 0x10; // the last frame's check
         return b;
       }(), "differs at frame 426"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    write_file(c.name, std::string(c.bytes.begin(), c.bytes.end()));
    const race_file f = open_race_file(c.name);
    EXPECT_FALSE(f.ok);
    EXPECT_EQ(f.reason, c.reason);
    EXPECT_EQ(f.reason.find('\n'), std::string::npos);
  }
  EXPECT_EQ(open_race_file("missing.replay").reason, "not found");

  // A good one, of either format; a file from elsewhere gets an id made from its bytes, the same
  // every time, and a table's file keeps its entry's.
  write_file("friend.replay", std::string(good.begin(), good.end()));
  const recording_bytes old = corpus_bytes("1.1.0", crash_game);
  write_file("old.replay", std::string(old.begin(), old.end()));
  const race_file friends = open_race_file("friend.replay");
  ASSERT_TRUE(friends.ok) << friends.reason;
  EXPECT_NE(friends.id, 0u);
  EXPECT_EQ(open_race_file("friend.replay").id, friends.id);
  EXPECT_NE(open_race_file("old.replay").id, friends.id);
  EXPECT_TRUE(open_race_file("old.replay").ok);
  EXPECT_EQ(open_race_file("friend.replay", 1234).id, 1234u);
}

TEST_F(ghost_race_test, a_race_keeps_a_file_from_elsewhere_so_that_its_game_shows_the_ghost_later) {
  const recording_bytes good = golden_bytes(crash_game);
  write_file("friend.replay", std::string(good.begin(), good.end()));
  race_file f = open_race_file("friend.replay");
  const std::uint64_t id = f.id;
  const std::unique_ptr<ghost_race> race = start_race(f);
  ASSERT_NE(race, nullptr);
  const std::string kept = entry_replay_path("sphere", game_type_traditional, id);
  EXPECT_EQ(read_file(kept), std::string(good.begin(), good.end()));
  std::filesystem::remove("friend.replay"); // gone meanwhile: the race goes on as it was
  race->follow(3000000);
  EXPECT_GT(race->runner.game().play_time, 2.9);

  // A game that raced it names it; its watching finds it there, and only the same game.
  auto g = make_game(game_type_traditional);
  g->surface = sphere;
  begin_race(*g, *race);
  ghost found;
  ASSERT_TRUE(open_named_ghost(g->recording.header(), found));
  EXPECT_EQ(found.name().id, id);
  EXPECT_EQ(found.game().play_time, 0) << "at its start";
  recording_header other = g->recording.header();
  other.ghost.checksum ^= 1;
  EXPECT_FALSE(open_named_ghost(other, found)) << "another game under that id";
  other = g->recording.header();
  other.type = game_type_hunt;
  EXPECT_FALSE(open_named_ghost(other, found)) << "looked for in the Hunt table";
  std::filesystem::remove(kept);
  EXPECT_FALSE(open_named_ghost(g->recording.header(), found)) << "its file gone";
  recording_header unraced = g->recording.header();
  unraced.ghost = {};
  EXPECT_FALSE(open_named_ghost(unraced, found));
}

TEST_F(ghost_race_test, the_options_race_the_best_entry_of_the_table_that_opens_as_a_ghost) {
  const recording_bytes good = golden_bytes(crash_game);
  recording_bytes damaged = good;
  damaged[100] ^= 1;
  std::filesystem::create_directory("replays");
  // Bob's best is damaged; Ann's two games, the better one first; Cid's has no file.
  struct row {
    const char* name;
    int score;
    std::uint64_t id;
    const recording_bytes* file;
  } rows[] = {{"Cid", 900, 5, nullptr}, {"Bob", 800, 4, &damaged}, {"Ann", 700, 3, &good},
              {"Bob", 600, 2, &good},   {"Ann", 500, 1, &good}};
  for (int p = 0; p < 5; ++p) {
    const row& r = rows[p];
    place(*sphere, game_type_traditional, p, r.name, r.score, 1700000000 + p, r.id);
    if (r.file)
      write_file(entry_replay_path("sphere", 0, r.id), std::string(r.file->begin(), r.file->end()));
  }
  const struct {
    int choice;
    const char* lastname;
    std::uint64_t raced; // 0: none
  } cases[] = {
      {ghost_table_best, "", 3},   {ghost_table_best, "Zed", 3}, {ghost_your_best, "Ann", 3},
      {ghost_your_best, "Bob", 2}, {ghost_your_best, "Cid", 0},  {ghost_your_best, "ann", 0},
      {ghost_your_best, "", 0},    {ghost_off, "Ann", 0},        {7, "Ann", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.choice << " " << c.lastname);
    race_file f;
    EXPECT_EQ(chosen_race(*book, "sphere", game_type_traditional, c.choice, c.lastname, f),
              c.raced != 0);
    if (c.raced) {
      EXPECT_TRUE(f.ok);
      EXPECT_EQ(f.id, c.raced);
    }
  }
  race_file f;
  EXPECT_FALSE(chosen_race(*book, "sphere", game_type_hunt, ghost_table_best, "", f))
      << "an empty table";
  EXPECT_FALSE(chosen_race(*book, "nowhere", 0, ghost_table_best, "", f));
}

TEST_F(ghost_race_test, a_race_asked_for_is_taken_once) {
  race_file f;
  EXPECT_FALSE(race_requested());
  EXPECT_FALSE(take_requested_race(f));
  request_race(open_race_file("missing.replay"));
  EXPECT_FALSE(race_requested()) << "a file that cannot be raced asks for nothing";
  request_race(open_race_file(golden.c_str(), 9));
  EXPECT_TRUE(race_requested());
  ASSERT_TRUE(take_requested_race(f));
  EXPECT_EQ(f.id, 9u);
  EXPECT_TRUE(f.ok);
  EXPECT_FALSE(race_requested());
  EXPECT_FALSE(take_requested_race(f));
}

}  // namespace
