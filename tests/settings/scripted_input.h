// Scripted player input for in-process tests of the game's screens: key presses fed to the
// dialog loop one by one, with snapshots of the display taken at chosen moments.
#pragma once

#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>

#include "common/allegro_env.h"
#include "gui/dialog_timer.h"
#include "gui/input.h"
#include "gui/test_seams.h"

class scripted_input : public gui_input {
 public:
  // The dialogs' clock is the script's: it stands still but for wait().
  scripted_input() {
    gui_seams().input = this;
    clock_ms() = 0;
    gui_seams().dialog_clock = [] { return clock_ms(); };
  }
  ~scripted_input() override {
    gui_seams().input = nullptr;
    gui_seams().dialog_clock = nullptr;
  }
  void idle() override {} // scripted steps follow each other at once

  // Lets `ms` of the dialogs' clock pass before the next step, as a resting dialog would: it
  // wakes (takes a step without a key) whenever a dialog timer is due on the way, and once at
  // the end. `wakes` counts those steps.
  scripted_input& wait(int ms) {
    steps.push_back({0, nullptr, ms});
    return *this;
  }
  int wakes = 0;
  static std::int64_t& clock_ms() {
    static std::int64_t now = 0;
    return now;
  }

  // A key press: the game's key code and its character (0 for none).
  scripted_input& press(int code, int ascii = 0) {
    steps.push_back({(code << 8) | (ascii & 0xff), nullptr});
    return *this;
  }
  scripted_input& type(const char* text) {
    for (const char* c = text; *c; c++) press(0, static_cast<unsigned char>(*c));
    return *this;
  }
  // Runs `action` (e.g. a snapshot of the screen) when the script gets there: after every
  // earlier press has been handled and the display has been redrawn.
  scripted_input& then(std::function<void()> action) {
    steps.push_back({0, std::move(action)});
    return *this;
  }

  bool finished() const { return steps.empty(); }

  bool key_waiting() override {
    if (!steps.empty() && steps.front().wait_ms > 0) {
      step& w = steps.front();
      // The dialog fires what is due later in this same step.
      const int slept = ms_until_next_timer(w.wait_ms);
      clock_ms() += slept;
      w.wait_ms -= slept;
      wakes++;
      if (w.wait_ms <= 0) steps.pop_front();
      return false;
    }
    // An action waits for one idle step, so that the redraw of the last press is on screen.
    if (!steps.empty() && steps.front().action) {
      if (!idle_seen) {
        idle_seen = true;
        return false;
      }
      idle_seen = false;
      auto action = std::move(steps.front().action);
      steps.pop_front();
      action();
      return key_waiting();
    }
    if (steps.empty() && ++empty_polls > give_up_after) {
      // A dialog is still waiting for input the test never planned: fail loudly, not hang.
      std::fprintf(stderr, "scripted_input: script exhausted while a dialog still runs\n");
      std::abort();
    }
    return !steps.empty();
  }
  int read_key() override {
    if (steps.empty()) return 0;
    int k = steps.front().key;
    steps.pop_front();
    return k;
  }
  void clear_keys() override {} // a dialog opening must not throw the script away
  bool shift_held() override { return false; }
  void mouse_position(int* x, int* y) override { *x = *y = 0; }
  void read_mouse(int* x, int* y, int* buttons) override { *x = *y = *buttons = 0; }

 private:
  struct step {
    int key;
    std::function<void()> action;
    int wait_ms = 0;
  };
  std::deque<step> steps;
  bool idle_seen = false;
  long empty_polls = 0;
  static constexpr long give_up_after = 2000000;
};

// The display dialogs draw on, a cleared memory bitmap for the test's lifetime.
class test_display {
 public:
  test_display() {
    init_allegro_for_tests();
    saved = screen;
    bmp = create_bitmap(640, 480);
    clear_to_color(bmp, 0);
    screen = bmp;
  }
  ~test_display() {
    screen = saved;
    destroy_bitmap(bmp);
  }
  BITMAP* bmp;
  BITMAP* saved;
};
