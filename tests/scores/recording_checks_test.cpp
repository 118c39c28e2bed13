// Recordings checked beside the screens: an entry stored before its game's verdict gets its
// recording once proved, loses it when it differs; a run that ends first leaves them pending and
// the next run attaches or drops them; the check steps on a surface of its own while the
// catalog's is rebuilt; and which files may be offered: damage caught at once, format 1 after
// its replay.
#include "scores/recording_checks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "common/catalog_tables.h"
#include "common/golden_game.h"
#include "common/recording_files.h"
#include "harness/scripted_play.h"
#include "harness/soak.h"
#include "game/finished_game.h"
#include "game/game_modes.h"
#include "game/recording_file.h"
#include "game/replay.h"
#include "scores/check_thread.h"
#include "scores/recording_trust.h"
#include "scores/replay_files.h"

namespace {

constexpr const char* crash_game = "traditional-sphere-crash"; // Traditional on the Sphere, ended
constexpr std::int64_t ended_at = 1700000000;

// Holds the checking thread until opened (or until the checks are stopped): the checks that come
// after it wait in their queue, as a long game's check would make them.
class check_gate {
 public:
  check_gate() {
    run_game_check([state = state_](const check_progress& progress) {
      while (!state->load() && !progress.stop->load())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      return true;
    });
  }
  ~check_gate() { open(); }
  void open() { state_->store(true); }

 private:
  std::shared_ptr<std::atomic<bool>> state_ = std::make_shared<std::atomic<bool>>(false);
};

// Until no check of either kind is left (the file checks have no waiter of their own).
void wait_for_every_check() {
  for (int i = 0; i < 20000 && recording_checks_waiting(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_FALSE(recording_checks_waiting());
}

class recording_checks_test : public catalog_tables {
 protected:
  void SetUp() override {
    catalog_tables::SetUp();
    played = golden_game(crash_game);
    ASSERT_FALSE(played->running);
    std::filesystem::create_directory("replays");
  }

  std::string entry_file(std::uint64_t id) const { return entry_replay_path("sphere", 0, id); }
  std::string pending_file(std::uint64_t id) const { return entry_pending_path("sphere", 0, id); }

  std::unique_ptr<wormgame> played;
};

TEST_F(recording_checks_test, an_entry_stored_before_its_verdict_gets_its_recording_once_proved) {
  check_gate gate;
  const finished_game f = finished_game_checked_beside(*played, ended_at, 0x51);
  EXPECT_FALSE(recording_verdict_in(f));
  ASSERT_EQ(book->enter(f, "Ann"), 0) << "the entry is stored at once";
  EXPECT_EQ(shown(*sphere)[0][0].recording, f.id);
  EXPECT_EQ(stored("morli.cfg", "sphere", "replay0").substr(0, 16), "0000000000000051");
  EXPECT_TRUE(file_exists(pending_file(f.id)));
  EXPECT_FALSE(file_exists(entry_file(f.id)));
  EXPECT_FALSE(entry_replay_offered("sphere", 0, shown(*sphere)[0][0])) << "no mark yet";
  EXPECT_FALSE(file_exists(last_replay_path()));

  gate.open();
  ASSERT_TRUE(wait_for_recording_checks());
  EXPECT_TRUE(recording_proved(f));
  EXPECT_FALSE(file_exists(pending_file(f.id)));
  EXPECT_TRUE(entry_replay_offered("sphere", 0, shown(*sphere)[0][0]));
  const opened_recording kept = open_recording_file(entry_file(f.id).c_str());
  ASSERT_TRUE(kept.ok) << kept.reason;
  EXPECT_EQ(kept.recording.header().entry.name, "Ann") << "the file names its entry";
  EXPECT_TRUE(check_recording(kept.recording, *sphere, kept.outcome).same);
  EXPECT_TRUE(open_recording_file(last_replay_path().c_str()).ok) << "and it is the last game";

  // A verdict in before the name is given: the entry's file is written as it is stored.
  const finished_game later = finished_game_checked_beside(*played, ended_at + 5, 0x52);
  ASSERT_TRUE(wait_for_recording_checks());
  ASSERT_EQ(book->enter(later, "Bo"), 1);
  EXPECT_TRUE(file_exists(entry_file(later.id)));
  EXPECT_FALSE(file_exists(pending_file(later.id)));
}

TEST_F(recording_checks_test, a_verdict_that_differs_keeps_the_entry_without_its_recording) {
  played->score += 1; // the game claims a point its recording does not play to
  for (bool stored_first : {true, false}) {
    SCOPED_TRACE(stored_first ? "stored before the verdict" : "stored after it");
    std::filesystem::remove_all("replays");
    std::filesystem::remove("morli.cfg");
    book->load();
    std::filesystem::create_directory("replays");
    write_file("replays/last.replay", "an older game's");
    testing::internal::CaptureStderr();
    std::uint64_t id;
    {
      check_gate gate;
      const finished_game f = finished_game_checked_beside(*played, ended_at, 0x61);
      id = f.id;
      if (stored_first) ASSERT_EQ(book->enter(f, "Ann"), 0);
      gate.open();
      ASSERT_TRUE(wait_for_recording_checks());
      EXPECT_FALSE(recording_proved(f));
      if (!stored_first) ASSERT_EQ(book->enter(f, "Ann"), 0);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "morli: this game's recording ends with " + std::to_string(played->score - 1) +
                  " points, not " + std::to_string(played->score) +
                  " when replayed; it is not kept\n");
    EXPECT_FALSE(file_exists(pending_file(id)));
    EXPECT_FALSE(file_exists(entry_file(id)));
    EXPECT_FALSE(file_exists(last_replay_path())) << "it no longer shows the last game";
    EXPECT_FALSE(entry_replay_offered("sphere", 0, shown(*sphere)[0][0]));
    settle_recording_checks(*book);
    EXPECT_EQ(shown(*sphere)[0][0].recording, 0u);
    EXPECT_STREQ(shown(*sphere)[0][0].name, "Ann") << "the entry stays";
    EXPECT_EQ(stored("morli.cfg", "sphere", "replay0"), "<absent>");
    EXPECT_EQ(stored("morli.cfg", "sphere", "name0"), "Ann");
  }
}

// What a run that ends at once (a signal, a give-up at quitting) leaves, and the next run.
TEST_F(recording_checks_test, checks_a_run_did_not_finish_are_done_by_the_next) {
  {
    check_gate gate;
    const finished_game first = finished_game_checked_beside(*played, ended_at, 0x71);
    const finished_game second = finished_game_checked_beside(*played, ended_at + 1, 0x73);
    ASSERT_EQ(book->enter(first, "Ann"), 0);
    // A game left paused after them, checked after them.
    std::unique_ptr<wormgame> left = golden_game(crash_game, 100);
    finished_game_checked_beside(*left, ended_at + 9, 0x72);
    stop_recording_checks();
    EXPECT_FALSE(recording_verdict_in(first));
    // Stored once the checks have ended, as a close request in the name entry would store it.
    ASSERT_EQ(book->enter(second, "Bo"), 1);
  }
  for (std::uint64_t id : {0x71, 0x73}) {
    EXPECT_TRUE(file_exists(pending_file(id))) << id;
    EXPECT_FALSE(file_exists(entry_file(id))) << id;
  }
  EXPECT_FALSE(file_exists(last_replay_path()));
  const opened_recording last = open_recording_file(last_pending_path().c_str());
  ASSERT_TRUE(last.ok) << last.reason;
  EXPECT_FALSE(last.outcome.finished) << "the last game is the paused one";

  // The next run: the pending files replay as played and take their names; the last game's too.
  score_book again(catalog_keys());
  again.load();
  check_kept_recordings(again);
  ASSERT_TRUE(wait_for_recording_checks());
  for (int p = 0; p < 2; ++p) {
    const highscore_entry& e = (*again.tables("sphere"))[0][p];
    EXPECT_FALSE(file_exists(pending_file(e.recording))) << p;
    EXPECT_TRUE(entry_replay_offered("sphere", 0, e)) << p;
  }
  EXPECT_FALSE(file_exists(last_pending_path()));
  const opened_recording kept = open_recording_file(last_replay_path().c_str());
  ASSERT_TRUE(kept.ok) << kept.reason;
  EXPECT_FALSE(kept.outcome.finished);
}

TEST_F(recording_checks_test, a_pending_recording_that_does_not_replay_is_dropped_at_the_next_start) {
  place(*sphere, 0, 0, "Ann", played->score, ended_at, 0x81);
  place(*sphere, 0, 1, "Bo", played->score - 1, ended_at, 0x82);
  ASSERT_TRUE(book->save());
  // Ann's sealed but claiming a score it does not play to; Bo's damaged.
  recording_parts p = parts_of(golden_bytes(crash_game));
  p.outcome.score += 1;
  const recording_bytes claims = file_of(p);
  write_file(entry_pending_path("sphere", 0, 0x81), std::string(claims.begin(), claims.end()));
  write_file(entry_pending_path("sphere", 0, 0x82), "damaged");
  write_file("replays/sphere.0000000000000099.pending", "no entry names it");

  testing::internal::CaptureStderr();
  check_kept_recordings(*book);
  ASSERT_TRUE(wait_for_recording_checks());
  const std::string told = testing::internal::GetCapturedStderr();
  EXPECT_NE(told.find("sphere.0000000000000081.pending: ends with " +
                      std::to_string(played->score) + " points, not " +
                      std::to_string(played->score + 1) + "; it is not kept"),
            std::string::npos)
      << told;
  EXPECT_NE(told.find("sphere.0000000000000082.pending: "), std::string::npos) << told;
  EXPECT_FALSE(file_exists(entry_pending_path("sphere", 0, 0x81)));
  EXPECT_FALSE(file_exists(entry_pending_path("sphere", 0, 0x82)));
  EXPECT_FALSE(file_exists(entry_replay_path("sphere", 0, 0x81)));
  EXPECT_TRUE(file_exists("replays/sphere.0000000000000099.pending")) << "not the game's to judge";
  settle_recording_checks(*book);
  EXPECT_EQ(shown(*sphere)[0][0].recording, 0u);
  EXPECT_EQ(shown(*sphere)[0][1].recording, 0u);
  EXPECT_EQ(stored("morli.cfg", "sphere", "replay0"), "<absent>");
  EXPECT_EQ(stored("morli.cfg", "sphere", "name1"), "Bo");
}

// The screens release and prepare the catalog's surfaces (the options change the detail level)
// while a check runs: it steps on a surface of its own (the ThreadSanitizer run would tell a
// race), and its verdict stays the game's.
TEST_F(recording_checks_test, the_check_never_touches_the_catalogs_surface) {
  // Three minutes at 120 frames a second, kept clear of its trail: long enough to rebuild in. On
  // a surface of revolution, whose preparing measures the profile its settling reads.
  playfield* peanut = surface_with_key("peanut");
  ASSERT_NE(peanut, nullptr);
  auto g = make_game(game_type_traditional);
  {
    scripted_play play(*g, *peanut, 1.0 / 120);
    play.new_game(7);
    for (int frame = 0; frame < 21600 && g->running; ++frame) {
      soak_steer(play, g->worm, g->piece.pos, false);
      play.frame();
    }
  }
  ASSERT_TRUE(g->running);
  const finished_game f = finished_game_checked_beside(*g, ended_at, 0x90);
  int rebuilt = 0;
  while (!recording_verdict_in(f)) {
    // As the options change the detail level and the look: lines and dots, coarse and fine.
    peanut->release();
    peanut->prepare(mesh_choice{rebuilt % density_table_size, rebuilt % 2 == 1});
    ++rebuilt;
  }
  EXPECT_TRUE(recording_proved(f));
  EXPECT_GT(rebuilt, 10) << "rebuilt while it ran";
}

// Damage is caught before a mark: a sealed file with any one byte changed is never offered, and
// it is known at once, without a replay.
TEST_F(recording_checks_test, no_damaged_file_gets_a_mark) {
  const recording_bytes good = golden_bytes(crash_game);
  const highscore_entry& e = place(*sphere, 0, 0, "Ann", played->score, ended_at, 0xa1);
  write_file(entry_file(e.recording), std::string(good.begin(), good.end()));
  EXPECT_TRUE(entry_replay_offered("sphere", 0, e));
  for (int i = 0; i < 200; ++i) {
    recording_bytes b = good;
    const std::size_t at = i * good.size() / 200;
    b[at] ^= static_cast<std::uint8_t>(1 + i * 53 % 255);
    write_file(entry_file(e.recording), std::string(b.begin(), b.end()));
    EXPECT_EQ(trust_recording_file(entry_file(e.recording)), recording_trust::damaged)
        << "byte " << at;
    EXPECT_FALSE(entry_replay_offered("sphere", 0, e)) << "byte " << at;
  }
  EXPECT_FALSE(recording_checks_waiting()) << "none needed a replay";
}

// A file of 1.1.0 has no checksum: its mark comes once its replay has proved it (beside the
// screens, once a session), and never for one changed where only the replay can tell.
TEST_F(recording_checks_test, a_file_of_1_1_0_is_offered_once_its_replay_proves_it) {
  const recording_bytes old = corpus_bytes("1.1.0", crash_game);
  ASSERT_EQ(old[8], 1) << "format 1";
  recording_bytes changed = old;
  changed[changed.size() - 1] ^= 0x5a; // its last frame's check
  const highscore_entry& whole = place(*sphere, 0, 0, "Old", 110, 1600000000, 0xb1);
  const highscore_entry& wrong = place(*sphere, 0, 1, "Odd", 100, 1600000000, 0xb2);
  write_file(entry_file(whole.recording), std::string(old.begin(), old.end()));
  write_file(entry_file(wrong.recording), std::string(changed.begin(), changed.end()));

  {
    check_gate gate; // the replays wait behind it: asked again, they are still under way
    EXPECT_EQ(trust_recording_file(entry_file(whole.recording)), recording_trust::checking);
    EXPECT_FALSE(entry_replay_offered("sphere", 0, whole)) << "not before its replay";
    EXPECT_FALSE(entry_replay_offered("sphere", 0, wrong));
  }
  wait_for_every_check();
  EXPECT_TRUE(entry_replay_offered("sphere", 0, whole));
  EXPECT_FALSE(entry_replay_offered("sphere", 0, wrong));
  EXPECT_EQ(trust_recording_file(entry_file(wrong.recording)), recording_trust::damaged);

  // Its replay begun before anything asked (as at the start of a run, check_kept_recordings):
  // the first ask after it already has the answer, and it is asked only once.
  const highscore_entry& early = place(*sphere, 0, 2, "Early", 90, 1600000000, 0xb3);
  write_file(entry_file(early.recording), std::string(old.begin(), old.end()));
  trust_recording_file_soon(entry_file(early.recording));
  wait_for_every_check();
  EXPECT_TRUE(entry_replay_offered("sphere", 0, early));
  EXPECT_FALSE(recording_checks_waiting()) << "no second replay";

  // Written again (changed): checked again.
  std::filesystem::remove(entry_file(whole.recording));
  write_file(entry_file(whole.recording), std::string(changed.begin(), changed.end()));
  EXPECT_FALSE(entry_replay_offered("sphere", 0, whole));
  wait_for_every_check();
  EXPECT_FALSE(entry_replay_offered("sphere", 0, whole));
}

}  // namespace
