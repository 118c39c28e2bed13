// A fixed queue from the library's input thread to the program's own: the input thread adds
// what the keyboard reports, the program's thread takes it once per frame. Neither waits for
// the other; a report that finds the queue full is dropped (a frame that came so late has
// older reports to read first).
#pragma once

#include <atomic>
#include <cstdint>

template <class T, unsigned N>
class report_queue {
  static_assert(N > 0 && (N & (N - 1)) == 0, "the size is a power of two");

 public:
  // The input thread's side. Should the library ever report from a second thread, that one
  // waits its turn at a flag for the few instructions an add takes.
  bool add(const T& item) {
    while (adding_.test_and_set(std::memory_order_acquire)) {
    }
    const std::uint32_t end = end_.load(std::memory_order_relaxed);
    const bool room = end - start_.load(std::memory_order_acquire) < N;
    if (room) {
      items_[end % N] = item;
      end_.store(end + 1, std::memory_order_release);
    } else {
      dropped_.fetch_add(1, std::memory_order_relaxed);
    }
    adding_.clear(std::memory_order_release);
    return room;
  }

  // The program's side: the oldest reports, at most `room`; how many.
  int take(T* out, int room) {
    std::uint32_t start = start_.load(std::memory_order_relaxed);
    const std::uint32_t end = end_.load(std::memory_order_acquire);
    int n = 0;
    for (; start != end && n < room; ++start) out[n++] = items_[start % N];
    start_.store(start, std::memory_order_release);
    return n;
  }
  void clear() { start_.store(end_.load(std::memory_order_acquire), std::memory_order_release); }

  unsigned dropped() const { return dropped_.load(std::memory_order_relaxed); }

 private:
  T items_[N] = {};
  std::atomic<std::uint32_t> start_{0}; // the next to take; written by the program's thread
  std::atomic<std::uint32_t> end_{0};   // one past the last added; written by the input thread
  std::atomic<unsigned> dropped_{0};
  std::atomic_flag adding_ = ATOMIC_FLAG_INIT;
};
