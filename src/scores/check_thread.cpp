// The checking thread: two queues under one lock, games first, and the thread that empties them.
#include "scores/check_thread.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "game/replay.h"

namespace {

class checker {
 public:
  ~checker() { stop(); }

  void add(check_job job, bool game) {
    std::lock_guard<std::mutex> lock(m_);
    if (game) {
      games_.push_back(std::move(job));
      yield_ = true; // a file check under way gives way, and runs again after
    } else {
      files_.push_back(std::move(job));
    }
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    wake_.notify_one();
  }

  bool games_waiting() {
    std::lock_guard<std::mutex> lock(m_);
    return !games_.empty() || game_running_;
  }

  bool any_waiting() {
    std::lock_guard<std::mutex> lock(m_);
    return !games_.empty() || !files_.empty() || game_running_ || file_running_;
  }

  bool wait_for_games(int most_ms) {
    std::unique_lock<std::mutex> lock(m_);
    const auto none = [this] { return games_.empty() && !game_running_; };
    if (most_ms < 0) {
      ended_.wait(lock, none);
      return true;
    }
    return ended_.wait_for(lock, std::chrono::milliseconds(most_ms), none);
  }

  double progress() const { return progress_.load(); }
  std::uint64_t ended_count() const { return ended_count_.load(); }

  void stop() {
    {
      std::lock_guard<std::mutex> lock(m_);
      if (!thread_.joinable()) return;
      ending_ = true;
      stopping_ = true;
      yield_ = true;
      files_.clear();
      wake_.notify_one();
    }
    thread_.join();
    std::lock_guard<std::mutex> lock(m_);
    thread_ = std::thread();
    ending_ = false;
    stopping_ = false;
    yield_ = false;
  }

 private:
  static void report(double done, void* context) {
    static_cast<std::atomic<double>*>(context)->store(done);
  }

  void run() {
    std::unique_lock<std::mutex> lock(m_);
    for (;;) {
      if (!games_.empty()) {
        check_job job = std::move(games_.front());
        games_.pop_front();
        game_running_ = true;
        progress_ = 0;
        lock.unlock();
        check_progress p;
        p.report = report;
        p.context = &progress_;
        p.stop = &stopping_;
        job(p);
        job = nullptr; // what it held goes before the waiters hear of its end
        lock.lock();
        game_running_ = false;
        progress_ = 0;
        ++ended_count_;
        ended_.notify_all();
        continue;
      }
      if (ending_) return; // the file checks were dropped
      if (!files_.empty()) {
        check_job job = std::move(files_.front());
        files_.pop_front();
        file_running_ = true;
        yield_ = false;
        lock.unlock();
        check_progress p;
        p.stop = &yield_;
        const bool done = job(p);
        lock.lock();
        file_running_ = false;
        if (!done && !ending_) files_.push_front(std::move(job)); // it gave way to a game's
        ++ended_count_;
        continue;
      }
      wake_.wait(lock);
    }
  }

  std::mutex m_;
  std::condition_variable wake_;  // the thread: something to do, or the end
  std::condition_variable ended_; // the waiters: a game check ended
  std::deque<check_job> games_, files_;
  bool game_running_ = false, file_running_ = false;
  bool ending_ = false; // the thread runs the game checks left, stopped, then ends
  std::atomic<bool> stopping_{false}; // the game checks' stop
  std::atomic<bool> yield_{false};    // the file checks': a game check came, or the end
  std::atomic<double> progress_{0};
  std::atomic<std::uint64_t> ended_count_{0};
  std::thread thread_;
};

checker& the_checker() {
  static checker c; // stopped and joined at exit, should the program end without stop_checks
  return c;
}

}  // namespace

void run_game_check(check_job job) { the_checker().add(std::move(job), true); }
void run_file_check(check_job job) { the_checker().add(std::move(job), false); }
bool game_checks_waiting() { return the_checker().games_waiting(); }
double game_check_progress() { return the_checker().progress(); }
bool wait_for_game_checks(int most_ms) { return the_checker().wait_for_games(most_ms); }
std::uint64_t checks_ended() { return the_checker().ended_count(); }
bool checks_waiting() { return the_checker().any_waiting(); }
void stop_checks() { the_checker().stop(); }
