// Recorded games: every game replays by the step alone to the same state, whatever was drawn or
// built meanwhile; the file is compact and every kind of bad file is refused with a reason.
#include "game/recording.h"

#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "game/game_modes.h"
#include "game/recording_file.h"
#include "game/replay.h"
#include "harness/scripted_play.h"
#include "harness/soak.h"
#include "common/recording_files.h"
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
    s.prepare(mesh_choice{4, false});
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
// A version text as long as this version's and different from it in every character.
std::string other_version() {
  std::string v = game_version;
  for (char& c : v) c = c == '9' ? '8' : c == '.' ? '-' : '9';
  return v;
}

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
  const read_recording_result r = read_recording(file.data(), file.size());
  ASSERT_TRUE(r.ok) << r.reason;
  const recording_header& h = r.recording.header();
  EXPECT_EQ(h.format, recording_format);
  EXPECT_EQ(h.rules, rules_newest);
  EXPECT_EQ(h.surface, "sphere");
  EXPECT_EQ(h.type, game_type_traditional);
  EXPECT_EQ(h.seed, 21u);
  EXPECT_EQ(h.version, game_version);
  EXPECT_TRUE(h.entry.empty()) << "no table entry yet";
  EXPECT_EQ(r.outcome.frames, 600u);
  EXPECT_EQ(r.recording.frame_count(), 600u);
  EXPECT_EQ(r.outcome.score, g->score);
  EXPECT_EQ(r.outcome.play_time, g->play_time);
  EXPECT_FALSE(r.outcome.finished);
  const replay_check c = check_recording(r.recording, s, r.outcome);
  EXPECT_TRUE(c.same) << replay_verdict(c);

  // The entry it made, once set, travels with the file, 8-bit name and all; the header alone
  // says so too.
  recording_entry entry;
  entry.name = "J\xF6rg M\xFCller";
  entry.end_time = 4102444800; // 2100: past 2038
  entry.table = "sphere";
  g->recording.set_entry(entry);
  const std::vector<std::uint8_t> entered = g->recording.file_bytes(outcome_of(*g));
  const read_recording_info_result info = read_recording_info(entered.data(), entered.size());
  ASSERT_TRUE(info.ok) << info.reason;
  EXPECT_EQ(info.info.header.entry.name, entry.name);
  EXPECT_EQ(info.info.header.entry.end_time, entry.end_time);
  EXPECT_EQ(info.info.header.entry.table, entry.table);
  EXPECT_TRUE(info.info.sealed);
  EXPECT_EQ(info.info.frame_bytes, g->recording.frame_bytes().size());
  EXPECT_EQ(info.info.outcome.score, g->score);
  const read_recording_result again = read_recording(entered.data(), entered.size());
  ASSERT_TRUE(again.ok) << again.reason;
  EXPECT_TRUE(check_recording(again.recording, s, again.outcome).same);
}

// A raced game's header names its ghost in an optional field; the files without one (every file
// before races, and format 1) read as they always did, and a field that does not read as one is
// a bad header.
TEST_F(recorded_games, ARacedGamesHeaderNamesItsGhostAndFilesWithoutOneReadAsBefore) {
  const recording_bytes plain = golden_bytes("traditional-sphere-crash");
  const read_recording_result without = read_recording(plain.data(), plain.size());
  ASSERT_TRUE(without.ok) << without.reason;
  EXPECT_TRUE(without.recording.header().ghost.empty());
  EXPECT_EQ(file_of(parts_of(plain)), plain) << "written again, byte for byte the same";
  const recording_bytes old = corpus_bytes("1.1.0", "traditional-sphere-crash");
  const read_recording_result first_format = read_recording(old.data(), old.size());
  ASSERT_TRUE(first_format.ok) << first_format.reason;
  EXPECT_TRUE(first_format.recording.header().ghost.empty());

  recording_parts raced = parts_of(plain);
  raced.header.ghost = {0x3f9a0c17e2b45d68, 0xfedcba9876543210};
  const recording_bytes named = file_of(raced);
  EXPECT_EQ(named.size(), plain.size() + 17) << "a tag, the id and the checksum";
  const read_recording_result r = read_recording(named.data(), named.size());
  ASSERT_TRUE(r.ok) << r.reason;
  EXPECT_TRUE(r.recording.header().ghost == raced.header.ghost);
  EXPECT_EQ(r.recording.header().seed, without.recording.header().seed);
  EXPECT_EQ(r.recording.header().entry.table, without.recording.header().entry.table);
  EXPECT_EQ(r.recording.frame_bytes(), without.recording.frame_bytes());
  EXPECT_EQ(r.outcome.checksum, without.outcome.checksum);
  EXPECT_EQ(r.outcome.finished, without.outcome.finished);
  EXPECT_TRUE(check_recording(r.recording, surface("sphere"), r.outcome).same);
  const read_recording_info_result info = read_recording_info(named.data(), named.size());
  ASSERT_TRUE(info.ok) << info.reason;
  EXPECT_TRUE(info.info.header.ghost == raced.header.ghost);

  // The field stands where the plain file has its finished byte.
  std::size_t at = 0;
  while (at < plain.size() && plain[at] == named[at]) ++at;
  ASSERT_EQ(named[at], 'G');
  recording_bytes unknown_tag = named;
  unknown_tag[at] = 'X';
  recording_bytes no_id = named;
  for (int i = 1; i <= 8; ++i) no_id[at + i] = 0;
  for (const recording_bytes& bad : {resealed(unknown_tag), resealed(no_id)}) {
    const read_recording_result refused = read_recording(bad.data(), bad.size());
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.reason, "damaged (bad header)");
  }
}

TEST_F(recorded_games, AChangedFrameDiffersWhereItWasChanged) {
  std::unique_ptr<wormgame> g;
  playfield& s = surface("sphere");
  recording_parts p = parts_of(recorded_file(s, g));
  p.frames[frame_offset(p.frames, 301)] ^= 0x03; // Turn left and Turn right flipped in frame 301
  // Sealed again, as a game that played differently would have written it: the file is whole,
  // and the frames' own checks find where the play parts from the recording.
  const std::vector<std::uint8_t> changed = file_of(p);
  const read_recording_result r = read_recording(changed.data(), changed.size());
  ASSERT_TRUE(r.ok) << r.reason;
  const replay_check c = check_recording(r.recording, s, r.outcome);
  EXPECT_FALSE(c.same);
  EXPECT_EQ(c.difference, replay_difference::frame);
  // The check byte of a frame catches it at once, or (one time in 256) a frame or two later.
  EXPECT_GE(c.differs_at, 301u);
  EXPECT_LE(c.differs_at, 303u);
  EXPECT_EQ(replay_verdict(c), "differs at frame " + std::to_string(c.differs_at));
}

// Where the header and the play part, the check says which claim the play does not give.
TEST_F(recorded_games, AHeaderThatClaimsOtherwiseIsToldWhatThePlayGives) {
  std::unique_ptr<wormgame> g;
  playfield& s = surface("sphere");
  const recording_parts good = parts_of(recorded_file(s, g));
  ASSERT_GT(good.outcome.score, 0);
  struct claim_case {
    const char* what;
    void (*change)(recording_parts&);
    replay_difference difference;
    std::string verdict;
  };
  const std::string frames = std::to_string(good.outcome.frames);
  const std::string score = std::to_string(good.outcome.score);
  const claim_case cases[] = {
      {"score", [](recording_parts& p) { p.outcome.score += 10; }, replay_difference::score,
       "ends with " + score + " points, not " + std::to_string(good.outcome.score + 10)},
      {"fewer frames", [](recording_parts& p) { p.outcome.frames -= 100; }, replay_difference::frames,
       "ends after " + frames + " frames, not " + std::to_string(good.outcome.frames - 100)},
      {"play time", [](recording_parts& p) { p.outcome.play_time += 0.1; },
       replay_difference::play_time, "ends after 10.00 s of play, not 10.10 s"},
      {"over", [](recording_parts& p) { p.outcome.finished = true; }, replay_difference::finished,
       "ends unfinished, not over"},
      {"state", [](recording_parts& p) { p.outcome.checksum ^= 1; }, replay_difference::state,
       "differs at frame " + frames},
      // One off either way, above and below what the play gives.
      {"a point more", [](recording_parts& p) { p.outcome.score += 1; }, replay_difference::score,
       "ends with " + score + " points, not " + std::to_string(good.outcome.score + 1)},
      {"a point less", [](recording_parts& p) { p.outcome.score -= 1; }, replay_difference::score,
       "ends with " + score + " points, not " + std::to_string(good.outcome.score - 1)},
      {"a frame more", [](recording_parts& p) { p.outcome.frames += 1; }, replay_difference::frames,
       "ends after " + frames + " frames, not " + std::to_string(good.outcome.frames + 1)},
      {"a frame less", [](recording_parts& p) { p.outcome.frames -= 1; }, replay_difference::frames,
       "ends after " + frames + " frames, not " + std::to_string(good.outcome.frames - 1)},
      {"less play time", [](recording_parts& p) { p.outcome.play_time -= 0.1; },
       replay_difference::play_time, "ends after 10.00 s of play, not 9.90 s"},
  };
  for (const claim_case& c : cases) {
    SCOPED_TRACE(c.what);
    recording_parts p = good;
    c.change(p);
    const std::vector<std::uint8_t> file = file_of(p);
    const read_recording_result r = read_recording(file.data(), file.size());
    ASSERT_TRUE(r.ok) << r.reason;
    const replay_check check = check_recording(r.recording, s, r.outcome);
    EXPECT_FALSE(check.same);
    EXPECT_EQ(check.difference, c.difference);
    EXPECT_EQ(replay_verdict(check), c.verdict);
  }
  // A play time a hair off is told with the decimals that show the difference.
  {
    recording_parts p = good;
    p.outcome.play_time += 1e-5;
    const std::vector<std::uint8_t> file = file_of(p);
    const read_recording_result r = read_recording(file.data(), file.size());
    const std::string verdict = replay_verdict(check_recording(r.recording, s, r.outcome));
    char expected[128];
    std::snprintf(expected, sizeof expected, "ends after %.6f s of play, not %.6f s",
                  good.outcome.play_time, p.outcome.play_time);
    EXPECT_EQ(verdict, expected);
  }
  // More frames than the header says: all are replayed, and counted.
  recording_parts fewer = good;
  fewer.outcome.frames = 100;
  const std::vector<std::uint8_t> file = file_of(fewer);
  const read_recording_result r = read_recording(file.data(), file.size());
  ASSERT_TRUE(r.ok) << r.reason;
  EXPECT_EQ(replay_verdict(check_recording(r.recording, s, r.outcome)),
            "ends after " + frames + " frames, not 100");
}

TEST_F(recorded_games, BadFilesAreRefusedWithAReason) {
  std::unique_ptr<wormgame> g;
  const std::vector<std::uint8_t> good = recorded_file(surface("sphere"), g);
  const recording_parts parts = parts_of(good);
  const auto read = [](const std::vector<std::uint8_t>& bytes) {
    return read_recording(bytes.data(), bytes.size());
  };
  const auto changed = [&](void (*change)(recording_parts&)) {
    recording_parts p = parts;
    change(p);
    return file_of(p);
  };
  auto with = [&](std::size_t at, std::uint8_t value) {
    std::vector<std::uint8_t> b = good;
    b[at] = value;
    return b;
  };
  const std::string this_version = game_version;
  // Frames that add up to more than 6 hours: 100 ms each (the longest a frame can be).
  const auto six_hours_and_ten_seconds = [] {
    std::vector<std::uint8_t> frames;
    frames.push_back(0x80);                               // the frame time follows
    frames.insert(frames.end(), {0xC0, 0x9A, 0x0C});      // +100000 (zigzag 200000)
    frames.push_back(0);                                  // the check
    for (int f = 1; f < 216100; ++f) frames.insert(frames.end(), {0, 0});
    recording_parts p;
    p.header.version = "1.1.0";
    p.header.surface = "sphere";
    p.outcome.frames = 216100;
    p.frames = frames;
    return file_of(p);
  };
  struct bad_case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    std::string reason;
  } cases[] = {
      {"empty", {}, "empty file"},
      {"text", {'h', 'e', 'l', 'l', 'o', '\n'}, "not a Morli recording"},
      {"magic only", {good.begin(), good.begin() + 8}, "cut short"},
      {"cut in the header", {good.begin(), good.begin() + 30}, "cut short"},
      {"cut in the frames", {good.begin(), good.end() - 5}, "damaged (checksum)"},
      {"a byte flipped", with(good.size() / 2, good[good.size() / 2] ^ 0x10), "damaged (checksum)"},
      {"bytes after the end", resealed([&] { auto b = good; b.insert(b.end() - 4, 0); return b; }()),
       "damaged (bytes after the end)"},
      {"a later format", with(8, 3),
       "made by Morli " + this_version + " in recording format 3; this is " + this_version +
           ", which reads formats up to 2"},
      {"a much later format, no version to read", [&] {
         std::vector<std::uint8_t> b(good.begin(), good.begin() + 8);
         b.insert(b.end(), {9, 0});
         return b;
       }(), "made in recording format 9; this is " + this_version + ", which reads formats up to 2"},
      // Made by another version whose text is as long as this one's: its own is named.
      {"a later format by another version", [&] {
         std::vector<std::uint8_t> b = changed([](recording_parts& p) { p.header.version = other_version(); });
         b[8] = 3;
         return b;
       }(), "made by Morli " + other_version() + " in recording format 3; this is " + this_version +
                ", which reads formats up to 2"},
      {"newer rules by another version", changed([](recording_parts& p) {
         p.header.version = other_version();
         p.header.rules = rules_newest + 1;
       }), "made by Morli " + other_version() + " with rules " + std::to_string(rules_newest + 1) +
               "; this is " + this_version + ", which plays rules up to " + std::to_string(rules_newest)},
      {"format 0", with(8, 0), "damaged (bad header)"},
      {"newer rules", changed([](recording_parts& p) { p.header.rules = rules_newest + 1; }),
       "made by Morli " + this_version + " with rules " + std::to_string(rules_newest + 1) +
           "; this is " + this_version + ", which plays rules up to " + std::to_string(rules_newest)},
      {"rules 0", changed([](recording_parts& p) { p.header.rules = 0; }), "damaged (bad header)"},
      {"no version", changed([](recording_parts& p) { p.header.version.clear(); }),
       "damaged (no version)"},
      {"a control character in the version", changed([](recording_parts& p) { p.header.version = "1.\n1"; }),
       "damaged (no version)"},
      {"an escape in the surface", changed([](recording_parts& p) { p.header.surface = "\x1b[2J"; }),
       "damaged (bad header)"},
      {"an unknown game type", changed([](recording_parts& p) { p.header.type = 7; }),
       "unknown game type 7"},
      {"a play time past 6 hours", changed([](recording_parts& p) { p.outcome.play_time = 21602.5; }),
       "longer than 6 hours of play (6:00:02)"},
      {"a play time beyond any clock", changed([](recording_parts& p) { p.outcome.play_time = 1e300; }),
       "longer than 6 hours of play (1e+300 s)"},
      {"a negative play time", changed([](recording_parts& p) { p.outcome.play_time = -1; }),
       "damaged (bad header)"},
      {"a play time that is no number",
       changed([](recording_parts& p) { p.outcome.play_time = std::nan(""); }),
       "damaged (bad header)"},
      {"more frames than 6 hours hold",
       changed([](recording_parts& p) { p.outcome.frames = recording_max_frames + 1; }),
       "more frames than 6 hours of play can have (21600001)"},
      {"more frames than bytes", changed([](recording_parts& p) { p.outcome.frames = 100000; }),
       "damaged (frame count)"},
      {"a frame that does not parse", changed([](recording_parts& p) {
         p.frames[frame_offset(p.frames, 42)] = 0x40; // a stick position with no stick
       }), "damaged (frame 42)"},
      {"frames of more than 6 hours", six_hours_and_ten_seconds(), "longer than 6 hours of play (6:00:10)"},
  };
  for (const bad_case& c : cases) {
    const read_recording_result r = read(c.bytes);
    EXPECT_FALSE(r.ok) << c.what;
    EXPECT_EQ(r.reason, c.reason) << c.what;
    EXPECT_EQ(r.reason.find('\n'), std::string::npos) << c.what;
  }
  // Every shorter file is refused, never read past its end.
  for (std::size_t n = 0; n < good.size(); ++n) {
    const std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
    ASSERT_FALSE(read(cut).ok) << n << " bytes";
  }
  // Larger than any game: refused before anything is read.
  const std::vector<std::uint8_t> huge(recording_max_bytes + 1, 0);
  EXPECT_EQ(read(huge).reason, "too large to be a recording");
}

// The file checksum catches any one byte changed anywhere, before a frame is replayed: none of
// 200 changes spread over the file opens, let alone replays as "ok".
TEST_F(recorded_games, EveryOneByteChangeIsCaughtBeforeAnyReplay) {
  std::unique_ptr<wormgame> g;
  const std::vector<std::uint8_t> good = recorded_file(surface("sphere"), g);
  ASSERT_GT(good.size(), 1000u);
  for (int i = 0; i < 200; ++i) {
    std::vector<std::uint8_t> b = good;
    const std::size_t at = i * good.size() / 200;
    b[at] ^= static_cast<std::uint8_t>(1 + i * 37 % 255); // never 0: always a change
    const read_recording_result r = read_recording(b.data(), b.size());
    EXPECT_FALSE(r.ok) << "byte " << at << " changed, and the file still opens";
    // The magic and the format number are read before the checksum: they say other things.
    if (at < 8) {
      EXPECT_EQ(r.reason, "not a Morli recording");
    } else if (at >= 10) {
      EXPECT_EQ(r.reason, "damaged (checksum)") << "byte " << at;
    }
  }
}

// A long check tells how far it went, now and then, and stops when asked to.
TEST_F(recorded_games, ALongCheckTellsItsProgressAndCanBeStopped) {
  auto g = make_game(game_type_traditional);
  g->surface = &surface("sphere");
  g->reset(5);
  const steering_input none;
  constexpr std::uint32_t frames = 5 * check_progress_frames + 100;
  for (std::uint32_t f = 0; f < frames && g->running; ++f) g->step(1000, none); // straight on
  ASSERT_EQ(g->recording.frame_count(), frames);
  struct seen {
    std::vector<double> done;
    std::atomic<bool> stop{false};
    std::size_t stop_after = 0; // reports
  };
  const auto report = [](double done, void* context) {
    auto& s = *static_cast<seen*>(context);
    s.done.push_back(done);
    if (s.done.size() == s.stop_after) s.stop = true;
  };

  seen all;
  check_progress whole{report, &all, &all.stop};
  const replay_check c = check_recording(g->recording, *g->surface, outcome_of(*g), nullptr,
                                         nullptr, &whole);
  EXPECT_TRUE(c.same) << replay_verdict(c);
  ASSERT_EQ(all.done.size(), 5u);
  for (std::size_t i = 0; i < all.done.size(); ++i)
    EXPECT_DOUBLE_EQ(all.done[i], (i + 1.0) * check_progress_frames / frames);

  seen some;
  some.stop_after = 2;
  check_progress stopping{report, &some, &some.stop};
  const replay_check stopped = check_recording(g->recording, *g->surface, outcome_of(*g),
                                               nullptr, nullptr, &stopping);
  EXPECT_FALSE(stopped.same);
  EXPECT_EQ(stopped.difference, replay_difference::interrupted);
  EXPECT_EQ(stopped.frames, 3 * check_progress_frames) << "stopped at the next look";
  EXPECT_EQ(replay_verdict(stopped), "interrupted");
}

// The bounds as stated: 6 hours, 21,600,000 frames (6 hours at 1000 a second) and files of at
// most 151,202,639 bytes (the longest header, with a ghost, and 6 hours of the largest frames),
// each taken at its edge and refused one past it.
TEST_F(recorded_games, EachBoundTakesItsEdgeAndRefusesOnePast) {
  EXPECT_EQ(recording_max_micros, 21600000000);
  EXPECT_EQ(recording_max_frames, 21600000u);
  EXPECT_EQ(recording_max_bytes, 151202639u);

  // Size: known before anything is read, in memory and on disk alike.
  struct size_case {
    std::size_t size;
    const char* reason;
  };
  const size_case sizes[] = {{151202638, "not a Morli recording"},
                             {151202639, "not a Morli recording"},
                             {151202640, "too large to be a recording"}};
  for (const size_case& c : sizes) {
    const std::vector<std::uint8_t> zeros(c.size, 0);
    EXPECT_EQ(read_recording(zeros.data(), zeros.size()).reason, c.reason) << c.size;
    std::FILE* f = std::fopen("edge.replay", "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(ftruncate(fileno(f), static_cast<off_t>(c.size)), 0);
    std::fclose(f);
    EXPECT_EQ(read_recording_info_file("edge.replay").reason, c.reason) << c.size << " on disk";
    std::remove("edge.replay");
  }

  // Time: frames of 100 ms that add up to 6 hours exactly, and a microsecond more; the header's
  // play time is let a second past them (a game's clock rounds), and no more.
  const auto frames_of_six_hours = [](bool and_a_microsecond) {
    recording_parts p;
    p.header.version = game_version;
    p.header.surface = "sphere";
    p.outcome.frames = and_a_microsecond ? 216001 : 216000;
    p.outcome.play_time = 21600;
    p.frames = {0x80, 0xC0, 0x9A, 0x0C, 0}; // 100 ms (zigzag 200000), then the check
    for (int f = 1; f < 216000; ++f) p.frames.insert(p.frames.end(), {0, 0});
    // A frame of 1 us: the time changes by -99999 (zigzag 199997).
    if (and_a_microsecond) p.frames.insert(p.frames.end(), {0x80, 0xBD, 0x9A, 0x0C, 0});
    return p;
  };
  const auto read_parts = [](const recording_parts& p) {
    const std::vector<std::uint8_t> file = file_of(p);
    return read_recording(file.data(), file.size());
  };
  read_recording_result r = read_parts(frames_of_six_hours(false));
  EXPECT_TRUE(r.ok) << r.reason;
  EXPECT_EQ(r.recording.frame_count(), 216000u);
  EXPECT_EQ(read_parts(frames_of_six_hours(true)).reason, "longer than 6 hours of play (6:00:00)");
  recording_parts claims = frames_of_six_hours(false);
  claims.outcome.play_time = 21601;
  r = read_parts(claims);
  EXPECT_TRUE(r.ok) << r.reason;
  claims.outcome.play_time = 21601.001;
  EXPECT_EQ(read_parts(claims).reason, "longer than 6 hours of play (6:00:01)");
}

// A recording is bounded by 6 hours of play and 6 hours of frames at the highest frame limit;
// the recorder stops there, and the largest file it can make is within the size bound.
TEST_F(recorded_games, ARecordingStopsAtItsBounds) {
  steering_input none;
  game_recording hours;
  hours.begin({});
  for (int f = 0; f < 216000; ++f) hours.add_frame(100000, none, 0); // 6 hours exactly
  EXPECT_FALSE(hours.overflowed());
  hours.add_frame(1, none, 0);
  EXPECT_TRUE(hours.overflowed()) << "a microsecond past 6 hours";
  EXPECT_EQ(hours.frame_count(), 216000u);

  game_recording frames;
  frames.begin({});
  for (std::uint32_t f = 0; f < recording_max_frames; ++f) frames.add_frame(1, none, 0);
  EXPECT_FALSE(frames.overflowed());
  frames.add_frame(1, none, 0);
  EXPECT_TRUE(frames.overflowed()) << "a frame past the bound";
  recording_outcome end;
  end.frames = recording_max_frames;
  end.play_time = recording_max_frames / 1e6;
  recording_header h;
  h.version = game_version;
  h.surface = "sphere";
  frames.adopt(h, frames.frame_bytes(), recording_max_frames);
  const std::vector<std::uint8_t> file = frames.file_bytes(end);
  const read_recording_result r = read_recording(file.data(), file.size());
  EXPECT_TRUE(r.ok) << r.reason;
  EXPECT_EQ(r.recording.frame_count(), recording_max_frames);

  // The longest header, every text at its longest, is the one the size bound counts.
  recording_header longest;
  longest.version = std::string(recording_max_text, 'v');
  longest.surface = std::string(recording_max_text, 's');
  longest.entry.name = std::string(recording_max_entry_text + 10, 'n'); // cut to the longest
  longest.entry.table = std::string(recording_max_entry_text, 't');
  longest.ghost = {1, 2};
  game_recording empty;
  empty.begin(longest);
  EXPECT_EQ(empty.file_bytes({}).size(), recording_max_header_bytes + 4) << "and the checksum";
  // Read back whole: every text at its longest is taken.
  const std::vector<std::uint8_t> longest_file = empty.file_bytes({});
  const read_recording_info_result longest_read =
      read_recording_info(longest_file.data(), longest_file.size());
  ASSERT_TRUE(longest_read.ok) << longest_read.reason;
  EXPECT_EQ(longest_read.info.header.version, longest.version);
  EXPECT_EQ(longest_read.info.header.surface, longest.surface);
  EXPECT_EQ(longest_read.info.header.entry.name, std::string(recording_max_entry_text, 'n'));
  EXPECT_EQ(longest_read.info.header.entry.table, longest.entry.table);
  EXPECT_EQ(recording_max_text, 255u);
  EXPECT_EQ(recording_max_entry_text, 1023u);
  // Seven bytes at most a frame: a frame time change of 100 ms and a stick at its far end.
  game_recording widest;
  widest.begin({});
  steering_input stick;
  stick.by_stick = true;
  for (int f = 1; f <= 10; ++f) { // every frame's time and stick change, by all they can
    stick.stick = f % 2 ? stick_limit : -stick_limit;
    widest.add_frame(f % 2 ? frame_micros_cap : 0, stick, 0);
  }
  EXPECT_EQ(widest.frame_bytes().size(), 10 * recording_max_frame_bytes);
}

}  // namespace
