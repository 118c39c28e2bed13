// Time in dialogs: a gadget whose look or state changes with time (a blinking caret, a line shown
// for a moment, a notice that closes by itself) keeps a dialog_timer. The dialog loop fires the
// timers that are due at every step and rests no longer than until the next one is due, so a
// resting dialog wakes once per change and never polls.
#pragma once

#include <cstdint>
#include <functional>

std::int64_t dialog_clock_ms(); // milliseconds on a steady clock, or on the test's clock

class dialog_timer {
 public:
  explicit dialog_timer(std::function<void()> action); // stopped until started
  ~dialog_timer();
  dialog_timer(const dialog_timer&) = delete;
  dialog_timer& operator=(const dialog_timer&) = delete;

  void start(int delay_ms); // due delay_ms from now; a running timer is moved
  void stop();
  bool running() const { return running_; }
  std::int64_t due() const { return due_; }

 private:
  friend void fire_due_timers();
  std::function<void()> action_;
  std::int64_t due_ = 0;
  bool running_ = false;
};

// The dialog loop's part. fire_due_timers runs the action of every timer that is due, once (an
// action may start its timer again); ms_until_next_timer tells how long the loop may rest: 0 when
// one is due, at most `most_ms`.
void fire_due_timers();
int ms_until_next_timer(int most_ms);
