// The checks of finished games' recordings beside the screens: what each is handed, what it does
// with its verdict (the last game's file, an entry's pending file), and the pending files a run
// leaves for the next.
#include "scores/recording_checks.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "game/finished_game.h"
#include "game/game.h"
#include "game/recording_file.h"
#include "game/replay.h"
#include "playfields/catalog.h"
#include "playfields/playfield.h"
#include "scores/check_thread.h"
#include "scores/recording_trust.h"
#include "scores/replay_files.h"
#include "scores/score_book.h"
#include "support/terminal_text.h"

// One game's check, shared by the finished game's copies and the checking thread.
struct recording_check {
  // What the check was handed; not changed once it runs.
  game_recording recording;
  recording_outcome outcome;
  std::string surface;
  std::string last_path, last_pending_path;

  // Under `lock`: the verdict, and the entry stored while it was not in.
  std::mutex lock;
  bool done = false; // the verdict is in (a stopped check never has one)
  replay_check verdict;
  bool entry_waiting = false;
  std::string entry_key;
  int entry_type = 0;
  std::uint64_t entry_id = 0;
};

namespace {

// Entries whose recording turned out to differ once stored, for settle_recording_checks.
struct dropped_entry {
  std::string key;
  int type;
  std::uint64_t id;
};
std::mutex dropped_lock;
std::vector<dropped_entry> dropped;

void drop_entry(const std::string& key, int type, std::uint64_t id) {
  std::lock_guard<std::mutex> lock(dropped_lock);
  dropped.push_back({key, type, id});
}

void remove_file(const std::string& path) {
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
}

bool is_file(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::is_regular_file(path, ignored);
}

// A pending file proved: it takes its name. Gone meanwhile (its entry was withdrawn), nothing.
void attach(const std::string& pending, const std::string& path) {
  if (std::rename(pending.c_str(), path.c_str()) != 0 && errno != ENOENT)
    note_replay_failure(path, errno);
}

// The entry stored while the check ran, once its verdict is in (under c.lock).
void settle_entry(recording_check& c) {
  if (!c.entry_waiting) return;
  c.entry_waiting = false;
  const std::string pending = entry_pending_path(c.entry_key.c_str(), c.entry_type, c.entry_id);
  if (c.verdict.same) {
    attach(pending, entry_replay_path(c.entry_key.c_str(), c.entry_type, c.entry_id));
  } else {
    remove_file(pending);
    drop_entry(c.entry_key, c.entry_type, c.entry_id);
  }
}

// The check itself, on the checking thread.
void run_check(recording_check& c, const check_progress& progress) {
  replay_check v;
  v.difference = replay_difference::interrupted;
  if (!progress.stop->load()) {
    const std::unique_ptr<playfield> own = new_surface(c.surface.c_str());
    if (own) {
      v = check_recording(c.recording, *own, c.outcome, nullptr, nullptr, &progress);
    } else {
      v.difference = replay_difference::frame;
      v.differs_at = 1;
    }
  }
  const bool stopped = v.difference == replay_difference::interrupted;
  {
    std::lock_guard<std::mutex> lock(c.lock);
    if (!stopped) {
      c.done = true;
      c.verdict = v;
      settle_entry(c);
    }
  }
  if (stopped) {
    write_replay(c.last_pending_path, c.recording.file_bytes(c.outcome)); // for the next run
  } else if (v.same) {
    write_replay(c.last_path, c.recording.file_bytes(c.outcome));
  } else {
    remove_file(c.last_path); // it no longer shows the last game
    tell_recording_not_kept(v);
  }
}

// A file the last run left pending: checked by a full replay, then given its name or removed.
// `entry_key` empty: the last game's.
check_job pending_check(const std::string& pending, const std::string& path,
                        const std::string& entry_key, int entry_type, std::uint64_t entry_id) {
  return [=](const check_progress& progress) {
    if (progress.stop->load()) return false;
    const recording_soundness s = recording_file_soundness(pending.c_str(), &progress, true);
    if (!s.intact && progress.stop->load()) return false; // stays pending for the next run
    if (s.intact) {
      attach(pending, path);
      return true;
    }
    remove_file(pending);
    if (!entry_key.empty()) drop_entry(entry_key, entry_type, entry_id);
    std::fprintf(stderr, "morli: %s: %s; it is not kept\n", terminal_text(pending).c_str(),
                 terminal_text(s.reason).c_str());
    return true;
  };
}

}  // namespace

finished_game finished_game_checked_beside(const game& g, std::int64_t end_time,
                                           std::uint64_t id) {
  finished_game f = finished_game_of(g, end_time, id, false);
  if (f.surface.empty() || !g.surface || g.recording.overflowed()) {
    // Nothing whole to replay, or no surface of the catalog: known at once, and not kept. The
    // last game's file goes in turn, after the checks before it.
    f.verdict = verify_game(g);
    const std::string last = last_replay_path();
    run_game_check([last](const check_progress&) {
      remove_file(last);
      return true;
    });
    return f;
  }
  auto c = std::make_shared<recording_check>();
  c->recording = f.recording;
  c->outcome = f.outcome;
  c->surface = f.surface;
  c->last_path = last_replay_path();
  c->last_pending_path = last_pending_path();
  f.check = c;
  run_game_check([c](const check_progress& progress) {
    run_check(*c, progress);
    return true;
  });
  return f;
}

bool store_entry_recording(const char* key, int type, const finished_game& g,
                           const highscore_entry& e) {
  if (!key || !g.over() || g.id == 0 || g.surface.empty()) return false;
  if (!g.check) return write_entry_replay(key, type, g, e);
  const std::vector<std::uint8_t> bytes = entry_replay_bytes(key, type, g, e);
  recording_check& c = *g.check;
  // Under the check's lock: its verdict comes either before (the file is written as kept) or
  // after (it finds the pending file and settles it), never in between.
  std::lock_guard<std::mutex> lock(c.lock);
  if (c.done) return c.verdict.same && write_replay(entry_replay_path(key, type, g.id), bytes);
  if (!write_replay(entry_pending_path(key, type, g.id), bytes)) return false;
  c.entry_waiting = true;
  c.entry_key = key;
  c.entry_type = type;
  c.entry_id = g.id;
  return true;
}

bool recording_verdict_in(const finished_game& g) {
  if (!g.check) return true;
  std::lock_guard<std::mutex> lock(g.check->lock);
  return g.check->done;
}

void tell_recording_not_kept(const replay_check& v) {
  std::fprintf(stderr, "morli: this game's recording %s when replayed; it is not kept\n",
               replay_verdict(v).c_str());
}

bool recording_proved(const finished_game& g) {
  if (!g.check) return g.recording_kept();
  std::lock_guard<std::mutex> lock(g.check->lock);
  return g.check->done && g.check->verdict.same;
}

void settle_recording_checks(score_book& book) {
  std::vector<dropped_entry> taken;
  {
    std::lock_guard<std::mutex> lock(dropped_lock);
    taken.swap(dropped);
  }
  bool any = false;
  for (const dropped_entry& d : taken) {
    const score_tables* shown = book.tables(d.key.c_str());
    if (!shown || d.type < 0 || d.type >= game_type_count) continue;
    for (int p = 0; p < highscore_places; ++p) {
      if ((*shown)[d.type][p].recording != d.id) continue;
      (*book.change(d.key.c_str()))[d.type][p].recording = 0;
      any = true;
    }
  }
  if (any) book.save();
}

void check_kept_recordings(const score_book& book) {
  for (const std::string& key : book.keys()) {
    const score_tables& tables = *book.tables(key.c_str());
    for (int type = 0; type < game_type_count; ++type)
      for (const highscore_entry& e : tables[type]) {
        if (e.recording == 0) continue;
        const std::string path = entry_replay_path(key.c_str(), type, e.recording);
        const std::string pending = entry_pending_path(key.c_str(), type, e.recording);
        if (is_file(path))
          trust_recording_file_soon(path);
        else if (is_file(pending))
          run_game_check(pending_check(pending, path, key, type, e.recording));
      }
  }
  if (is_file(last_pending_path()))
    run_game_check(pending_check(last_pending_path(), last_replay_path(), "", 0, 0));
}

bool recording_checks_running() { return game_checks_waiting(); }
double recording_check_progress() { return game_check_progress(); }
bool wait_for_recording_checks(int most_ms) { return wait_for_game_checks(most_ms); }

void stop_recording_checks() {
  stop_checks();
  forget_unfinished_trust();
}
