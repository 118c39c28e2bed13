// Independent per-point work of a mesh build shared between this thread and one helper.
#pragma once

#include <atomic>
#include <system_error>
#include <thread>

// Points are handed out in chunks of this many; progress is reported once per finished chunk.
constexpr int parallel_chunk = 128;

// Calls work(begin, end) over [0, count) in chunks, each chunk exactly once, on this thread or on
// one helper thread, in no fixed order: work must touch only its own points and read nothing
// that changes meanwhile. progress(done) runs on this thread only (the library draws only
// there), after each chunk this thread finishes, with the number of points finished so far by
// both; done never decreases and ends at count. Without a second core, or when no thread can
// be started, everything runs here in order.
template <class Work, class Progress>
void for_each_point_chunk(int count, Work work, Progress progress) {
  std::atomic<int> next{0};
  std::atomic<int> finished{0};
  auto run_chunks = [&](bool report) {
    for (;;) {
      const int begin = next.fetch_add(parallel_chunk);
      if (begin >= count) return;
      const int end = begin + parallel_chunk < count ? begin + parallel_chunk : count;
      work(begin, end);
      const int done = finished.fetch_add(end - begin) + (end - begin);
      if (report) progress(done);
    }
  };

  std::thread helper;
  if (count > parallel_chunk && std::thread::hardware_concurrency() > 1) {
    try {
      helper = std::thread(run_chunks, false);
    } catch (const std::system_error&) {
      // no thread to be had: this thread does it all
    }
  }
  run_chunks(true);
  if (helper.joinable()) helper.join();
  progress(count);
}
