// Recorded games: every game replays by the step alone to the same state, whatever was drawn or
// built meanwhile; the file is compact and every kind of bad file is refused with a reason.
#include "game/recording.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "game/game_modes.h"
#include "game/replay.h"
#include "harness/scripted_play.h"
#include "harness/soak.h"
#include "game/game_fixture.h"
#include "geometry/random.h"
#include "playfields/catalog.h"
#include "support/version.h"

namespace {

class recorded_games : public game_test {
 protected:
  void SetUp() override {
    game_test::SetUp();
    catalog_init();
  }
  static playfield& surface(const char* key) {
    playfield* s = surface_with_key(key);
    EXPECT_NE(s, nullptr) << key;
    return *s;
  }
};

// Plays up to `frames` frames seeking the piece, as a player might, at 60 frames a second.
void play_seeking(scripted_play& play, wormgame& g, int frames) {
  for (int f = 0; f < frames && g.running; ++f) {
    soak_steer(play, g.worm, g.piece.pos);
    play.frame();
  }
}

struct game_case {
  int type;
  const char* surface;
  std::uint32_t seed;
};
const game_case games[] = {
    {game_type_traditional, "sphere", 7},  {game_type_hunt, "peanut", 8},
    {game_type_blind, "fortress", 9},      {game_type_traditional, "klein", 10},
    {game_type_hunt, "moebius", 11},       {game_type_traditional, "thintorus", 12},
};

TEST_F(recorded_games, EveryGameReplaysToTheSameStateWhateverWasDrawnOrBuiltMeanwhile) {
  for (const game_case& c : games) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " on " << c.surface);
    playfield& s = surface(c.surface);
    std::unique_ptr<wormgame> g = make_game(c.type);
    scripted_play play(*g, s, 1.0 / 60);
    play.new_game(c.seed);
    play_seeking(play, *g, 1500);
    ASSERT_EQ(g->recording.frame_count(), static_cast<std::uint32_t>(play.frames()));

    const replay_check first = verify_game(*g);
    EXPECT_TRUE(first.same) << replay_verdict(first);
    EXPECT_EQ(first.checksum, g->checksum());
    EXPECT_EQ(first.score, g->score);

    // The shared generator drawn from and the mesh built at another detail level in between:
    // neither reaches the game.
    for (int i = 0; i < 1000; ++i) mt_random();
    settings->detaillevel = 4;
    s.release();
    s.prepare();
    const replay_check second = verify_game(*g);
    EXPECT_TRUE(second.same) << replay_verdict(second);
    EXPECT_EQ(second.checksum, first.checksum);
    s.release();
  }
}

TEST_F(recorded_games, AGameThatEndsReplaysToItsEnd) {
  auto g = make_game(game_type_traditional);
  scripted_play play(*g, surface("sphere"), 1.0 / 60);
  play.new_game(3);
  g->worm.trail_length = 2; // the tight circle meets its own trail; a length the step keeps
  play.hold(settings->key_left);
  play.hold(settings->key_down);
  play.play(5000);
  ASSERT_FALSE(g->running);
  const replay_check c = verify_game(*g);
  // The trail length was set from outside the step: the replay cannot know it and differs at
  // once. A recording proves only what the step did.
  EXPECT_FALSE(c.same);
  EXPECT_LE(c.differs_at, 3u);

  // Grown by catches, then circling into its own trail: all by the step.
  play.new_game(3);
  play.release_all();
  for (int f = 0; f < 60 * 120 && g->worm.trail_length < 0.8; ++f) {
    soak_steer(play, g->worm, g->piece.pos);
    play.frame();
  }
  ASSERT_GE(g->worm.trail_length, 0.8) << "two minutes of seeking caught too little";
  play.release_all();
  play.hold(settings->key_left);
  play.hold(settings->key_down);
  play.play(60 * 30);
  ASSERT_FALSE(g->running);
  const replay_check plain = verify_game(*g);
  EXPECT_TRUE(plain.same) << replay_verdict(plain);
  EXPECT_TRUE(plain.finished);
  EXPECT_EQ(plain.score, g->score);
}

// Steering of every kind, straight into the step: keys in every combination (both turn keys
// wobble from the game's own numbers), and the joystick's stick and buttons.
TEST_F(recorded_games, KeysAndTheJoystickReplayExactly) {
  auto g = make_game(game_type_hunt);
  g->surface = &surface("torus");
  g->reset(99);
  mt_generator script(5);
  steering_input in;
  for (int f = 0; f < 3000 && g->running; ++f) {
    if (f % 37 == 0) { // a new hold now and then, as a player changes keys
      const std::uint32_t r = script.next32();
      in = steering_input{};
      in.by_stick = (r >> 8) % 3 == 0;
      if (in.by_stick) {
        in.stick = static_cast<int>(r % 257) - 128;
        in.stick_button = r & 16;
      } else {
        in.left = r & 1, in.right = r & 2, in.accelerate = r & 4, in.fast_turn = r & 8;
      }
    } else if (in.by_stick && f % 5 == 0) {
      in.stick = static_cast<int>(script.next32() % 257) - 128; // the stick moves on its own
    }
    g->step(8000 + static_cast<int>(script.next32() % 9000), in); // uneven frames
  }
  const replay_check c = verify_game(*g);
  EXPECT_TRUE(c.same) << replay_verdict(c);
  EXPECT_EQ(c.frames, g->recording.frame_count());
}

TEST_F(recorded_games, AFrameLikeTheOneBeforeCostsTwoBytes) {
  auto g = make_game(game_type_traditional);
  g->surface = &surface("sphere");
  g->reset(1);
  steering_input left;
  left.left = true;
  g->step(8333, left);
  const std::size_t after_first = g->recording.frame_bytes().size();
  EXPECT_EQ(after_first, 5u) << "flags, the frame time in full (3 bytes), the check";
  for (int f = 0; f < 1000; ++f) g->step(8333, left);
  EXPECT_EQ(g->recording.frame_bytes().size() - after_first, 2000u);
  // A real clock's frames differ by a few microseconds: one byte more.
  for (int f = 0; f < 1000; ++f) g->step(8333 + (f % 2 ? 20 : -20), left);
  EXPECT_LE(g->recording.frame_bytes().size() - after_first - 2000, 3000u);
}

// A recording written out and read back, for the file tests.
std::vector<std::uint8_t> recorded_file(playfield& s, std::unique_ptr<wormgame>& g) {
  g = make_game(game_type_traditional);
  scripted_play play(*g, s, 1.0 / 60);
  play.new_game(21);
  play_seeking(play, *g, 600);
  return g->recording.file_bytes(outcome_of(*g));
}

TEST_F(recorded_games, AFileReadBackReplaysAsTheGameWas) {
  std::unique_ptr<wormgame> g;
  playfield& s = surface("sphere");
  const std::vector<std::uint8_t> file = recorded_file(s, g);
  const read_recording_result r = read_recording(file.data(), file.size(), game_version);
  ASSERT_TRUE(r.ok) << r.reason;
  EXPECT_EQ(r.recording.header().surface, "sphere");
  EXPECT_EQ(r.recording.header().type, game_type_traditional);
  EXPECT_EQ(r.recording.header().seed, 21u);
  EXPECT_EQ(r.recording.header().version, game_version);
  EXPECT_EQ(r.outcome.frames, 600u);
  EXPECT_EQ(r.outcome.score, g->score);
  EXPECT_EQ(r.outcome.play_time, g->play_time);
  EXPECT_FALSE(r.outcome.finished);
  const replay_check c = check_recording(r.recording, s, r.outcome);
  EXPECT_TRUE(c.same) << replay_verdict(c);
}

TEST_F(recorded_games, AChangedFrameDiffersWhereItWasChanged) {
  std::unique_ptr<wormgame> g;
  playfield& s = surface("sphere");
  const std::vector<std::uint8_t> good = recorded_file(s, g);
  const std::size_t frames_start = good.size() - g->recording.frame_bytes().size();
  // Where frame 301 begins: the first 300 frames written again take exactly their bytes.
  game_recording first_300;
  first_300.begin(g->recording.header());
  frame_reader redo(g->recording.frame_bytes());
  recorded_frame f;
  for (int n = 0; n < 300; ++n) {
    ASSERT_TRUE(redo.next(f));
    first_300.add_frame(f.micros, f.input, f.check);
  }
  const std::size_t at = first_300.frame_bytes().size();
  std::vector<std::uint8_t> changed = good;
  changed[frames_start + at] ^= 0x03; // Turn left and Turn right flipped in frame 301
  const read_recording_result r = read_recording(changed.data(), changed.size(), game_version);
  ASSERT_TRUE(r.ok) << r.reason;
  const replay_check c = check_recording(r.recording, s, r.outcome);
  EXPECT_FALSE(c.same);
  // The check byte of a frame catches it at once, or (one time in 256) a frame or two later.
  EXPECT_GE(c.differs_at, 301u);
  EXPECT_LE(c.differs_at, 303u);
  EXPECT_EQ(replay_verdict(c), "differs at frame " + std::to_string(c.differs_at));
}

TEST_F(recorded_games, BadFilesAreRefusedWithAReason) {
  std::unique_ptr<wormgame> g;
  const std::vector<std::uint8_t> good = recorded_file(surface("sphere"), g);
  const auto read = [](const std::vector<std::uint8_t>& bytes, const std::string& version = game_version) {
    return read_recording(bytes.data(), bytes.size(), version);
  };
  auto with = [&](std::size_t at, std::uint8_t value) {
    std::vector<std::uint8_t> b = good;
    b[at] = value;
    return b;
  };
  const std::size_t version_at = 8 + 2; // after the magic and the format
  struct bad_case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    std::string reason;
  } cases[] = {
      {"empty", {}, "empty file"},
      {"text", {'h', 'e', 'l', 'l', 'o', '\n'}, "not a Morli recording"},
      {"magic only", {good.begin(), good.begin() + 8}, "cut short"},
      {"cut in the header", {good.begin(), good.begin() + 30}, "cut short"},
      {"cut in the frames", {good.begin(), good.end() - 5}, "cut short"},
      {"bytes after the end", [&] { auto b = good; b.push_back(0); return b; }(),
       "damaged (bytes after the end)"},
      {"a later format", with(8, 9), "recording format 9 is not known to this version"},
      {"no version", with(version_at, 0), "damaged (no version)"},
      {"an unknown game type", [&] {
         auto b = good;
         const std::size_t surface_at = version_at + 1 + b[version_at];
         b[surface_at + 1 + b[surface_at]] = 7;
         return b;
       }(), "unknown game type 7"},
  };
  for (const bad_case& c : cases) {
    const read_recording_result r = read(c.bytes);
    EXPECT_FALSE(r.ok) << c.what;
    EXPECT_EQ(r.reason, c.reason) << c.what;
  }
  // Every shorter file is refused, never read past its end.
  for (std::size_t n = 0; n < good.size(); ++n) {
    const std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
    ASSERT_FALSE(read(cut).ok) << n << " bytes";
  }
  // Another version's recording names the version that made it.
  const read_recording_result other = read(good, "0.9");
  EXPECT_FALSE(other.ok);
  EXPECT_EQ(other.reason, std::string("made by Morli ") + game_version + ", this is 0.9");
  // Larger than any game: refused before anything is read.
  const std::vector<std::uint8_t> huge(recording_max_bytes + 1, 0);
  EXPECT_EQ(read(huge).reason, "too large to be a recording");
}

}  // namespace
