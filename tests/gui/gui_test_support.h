// Test helpers for the toolkit: a scripted player at the keyboard and mouse, a screen made of
// a memory bitmap, and a gadget that records what reaches it.
#pragma once

#include <allegro.h>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "common/allegro_env.h"
#include "gui/dialog.h"
#include "gui/input.h"
#include "gui/static_defaults.h"
#include "gui/test_seams.h"
#include "platform/keys.h"
#include "platform/test_seams.h"

// Input events fed to the dialog loop step by step. Step 0 is "before the dialog opens"; the
// loop's n-th input step sees everything scheduled for steps up to n. Held keys go through
// key_down's seam, buffered key presses and the mouse through the toolkit's input seam.
class scripted_input : public gui_input {
public:
  static constexpr int runaway_code = -99; // returned when a dialog would not close

  scripted_input() {
    active = this;
    gui_seams().input = this;
    platform_seams().key_state = &held_reader;
  }
  void idle() override {} // scripted steps follow each other at once
  ~scripted_input() override {
    gui_seams().input = nullptr;
    platform_seams().key_state = nullptr;
    active = nullptr;
  }

  void type(int at_step, int code, int ascii = 0) { events.push_back({at_step, kind::type, code, ascii, 0}); }
  void hold(int at_step, int code) { events.push_back({at_step, kind::hold, code, 0, 0}); }
  void release(int at_step, int code) { events.push_back({at_step, kind::release, code, 0, 0}); }
  void mouse(int at_step, int mx, int my, int buttons) {
    events.push_back({at_step, kind::mouse, mx, my, buttons});
  }

  // The dialog being run, closed with runaway_code if it is still open after step_limit steps.
  g_gadget* root = nullptr;
  int step_limit = 500;
  int step = 0;        // input steps seen so far
  int keys_read = 0;   // key presses taken from the buffer
  int clears = 0;      // times the buffer was emptied
  std::function<void(int)> on_step; // called at the start of every input step, after its events

  bool key_waiting() override {
    apply();
    return !buffer.empty();
  }
  int read_key() override {
    apply();
    if (buffer.empty()) return 0;
    int k = buffer.front();
    buffer.pop_front();
    ++keys_read;
    return k;
  }
  void clear_keys() override {
    apply();
    buffer.clear();
    ++clears;
  }
  bool shift_held() override {
    apply();
    return held[KEY41_LSHIFT] || held[KEY41_RSHIFT]; }
  void mouse_position(int* x, int* y) override {
    apply();
    *x = mx;
    *y = my;
  }
  void read_mouse(int* x, int* y, int* buttons) override {
    ++step;
    apply();
    *x = mx;
    *y = my;
    *buttons = mb;
    if (on_step) on_step(step);
    if (step > step_limit && root) root->close(runaway_code);
  }

private:
  enum class kind { type, hold, release, mouse };
  struct event {
    int at;
    kind what;
    int a, b, c;
  };
  std::vector<event> events;
  std::deque<int> buffer;
  bool held[KEY41_MAX] = {};
  int mx = 0, my = 0, mb = 0;

  static inline scripted_input* active = nullptr;
  static bool held_reader(int code) {
    if (!active || code < 0 || code >= KEY41_MAX) return false;
    active->apply();
    return active->held[code];
  }

  // Applies, in order, every event due by the current step.
  void apply() {
    std::vector<event> later;
    for (const event& e : events) {
      if (e.at > step) {
        later.push_back(e);
        continue;
      }
      switch (e.what) {
        case kind::type: buffer.push_back(e.a << 8 | (e.b & 255)); break;
        case kind::hold: held[e.a] = true; break;
        case kind::release: held[e.a] = false; break;
        case kind::mouse: mx = e.a; my = e.b; mb = e.c; break;
      }
    }
    events.swap(later);
  }
};

// The library up, the toolkit's defaults set, and the screen pointed at a 640x480 memory
// bitmap filled with a pattern, so that a dialog's traces on it can be seen.
class gui_screen_test : public ::testing::Test {
protected:
  BITMAP* display = nullptr;
  BITMAP* saved_screen = nullptr;

  void SetUp() override {
    init_allegro_for_tests();
    gui_static_init();
    display = create_bitmap(640, 480);
    ASSERT_NE(display, nullptr);
    for (int y = 0; y < display->h; ++y)
      for (int x = 0; x < display->w; ++x) putpixel(display, x, y, (x * 7 + y * 13) & 255);
    saved_screen = screen;
    screen = display;
  }
  void TearDown() override {
    screen = saved_screen;
    destroy_bitmap(display);
  }

  // A copy of the current screen, to compare with later.
  BITMAP* copy_screen() {
    BITMAP* copy = create_bitmap(display->w, display->h);
    blit(display, copy, 0, 0, 0, 0, display->w, display->h);
    return copy;
  }
  static int differing_pixels(BITMAP* a, BITMAP* b) {
    int diff = 0;
    for (int y = 0; y < a->h; ++y)
      for (int x = 0; x < a->w; ++x) diff += getpixel(a, x, y) != getpixel(b, x, y);
    return diff;
  }

  int run(scripted_input& input, g_gadget* root, int x = 0, int y = 0) {
    input.root = root;
    return do_dialog(root, x, y);
  }
};

// A leaf gadget of a fixed size that records the events that reach it, with the step number.
class probe_gadget : public g_gadget {
public:
  std::vector<std::string> log;
  scripted_input* input = nullptr;
  bool eat_keys = false; // handle every key itself

  probe_gadget(int width, int height, int return_code = 0) {
    fixed_w = width;
    fixed_h = height;
    code = return_code;
  }
  int step() const { return input ? input->step : 0; }
  void note(const std::string& what) { log.push_back(std::to_string(step()) + ":" + what); }

  bool key(int ascii, int scancode) override {
    note("key " + std::to_string(scancode) + "/" + std::to_string(ascii));
    return eat_keys ? true : g_gadget::key(ascii, scancode);
  }
  bool mouse_down(int mx, int my, int buttons, int pressed) override {
    note("down " + std::to_string(mx) + "," + std::to_string(my) + " b" + std::to_string(buttons) +
         " p" + std::to_string(pressed));
    return g_gadget::mouse_down(mx, my, buttons, pressed);
  }
  bool mouse_up(int mx, int my, int buttons, int released) override {
    note("up b" + std::to_string(buttons) + " r" + std::to_string(released));
    return g_gadget::mouse_up(mx, my, buttons, released);
  }
  void mouse_move(int mx, int my) override { note("move " + std::to_string(mx) + "," + std::to_string(my)); }
  void activate(int how) override {
    note("activate " + std::to_string(how));
    g_gadget::activate(how);
  }
  void focus_enter(int direction) override { note("enter " + std::to_string(direction)); }
  void draw(BITMAP* bmp, int dx, int dy, int dw, int dh) override {
    rectfill(bmp, dx, dy, dx + dw - 1, dy + dh - 1, has_flags(G_FOCUS) ? 200 : 100);
  }
};
