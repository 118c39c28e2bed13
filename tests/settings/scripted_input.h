// Scripted player input for in-process tests of the game's screens: key presses fed to the
// dialogs one per frame, with snapshots of the display taken at chosen moments. Frames of play
// (or of a wait for keys to be let go) take nothing: the script is the menus'.
#pragma once

#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>

#include "common/allegro_env.h"
#include "gui/dialog.h"
#include "gui/dialog_timer.h"
#include "gui/test_seams.h"
#include "platform/input_source.h"
#include "platform/test_seams.h"

class scripted_input : public input_source {
 public:
  // The dialogs' clock is the script's: it stands still but for wait().
  scripted_input() {
    platform_seams().input = this;
    clock_ms() = 0;
    gui_seams().dialog_clock = [] { return clock_ms(); };
  }
  ~scripted_input() override {
    platform_seams().input = nullptr;
    gui_seams().dialog_clock = nullptr;
  }
  void rest(int) override {} // scripted steps follow each other at once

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

  // A dialog's frame: the next key press of the script, if it is there yet.
  int take_events(input_event* out, int room) override {
    if (room < 1 || !running_dialog() || !key_waiting()) return 0;
    const int k = read_key();
    out[0].kind = input_event::typed;
    out[0].code = k >> 8;
    out[0].character = k & 0xff;
    out[0].modifiers = 0;
    return 1;
  }
  void forget_events() override {} // a dialog opening must not throw the script away
  void read_mouse(int* x, int* y, int* buttons) override { *x = *y = *buttons = 0; }

 private:
  bool key_waiting() {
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
  int read_key() {
    if (steps.empty()) return 0;
    int k = steps.front().key;
    steps.pop_front();
    return k;
  }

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
