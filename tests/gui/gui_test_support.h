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
#include "gui/static_defaults.h"
#include "platform/input_source.h"
#include "platform/keys.h"
#include "platform/test_seams.h"

// Input events fed to the dialog loop step by step, as the library's keyboard reports them.
// Step 0 is "before the dialog opens"; the loop's n-th input frame brings everything scheduled
// for steps up to n. A held key goes down (and up) as an event and stays held for the frames'
// key state; a typed key is a press for the key buffer, with the modifiers held then.
class scripted_input : public input_source {
public:
  static constexpr int runaway_code = -99; // returned when a dialog would not close

  scripted_input() {
    active = this;
    platform_seams().input = this;
    platform_seams().key_state = &held_reader;
  }
  void rest(int) override {} // scripted steps follow each other at once
  ~scripted_input() override {
    platform_seams().input = nullptr;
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
  int step = 0;        // input frames made so far
  int keys_read = 0;   // events taken by the frames
  int clears = 0;      // times the events waiting were forgotten
  std::function<void(int)> on_step; // called at the start of every input frame, after its events

  int take_events(input_event* out, int room) override {
    ++step;
    apply();
    int n = 0;
    while (!waiting.empty() && n < room) {
      out[n++] = waiting.front();
      waiting.pop_front();
      ++keys_read;
    }
    if (on_step) on_step(step);
    if (step > step_limit && root) root->close(runaway_code);
    return n;
  }
  void forget_events() override {
    apply();
    waiting.clear();
    ++clears;
  }
  void read_mouse(int* x, int* y, int* buttons) override {
    apply();
    *x = mx;
    *y = my;
    *buttons = mb;
  }

private:
  enum class kind { type, hold, release, mouse };
  struct event {
    int at;
    kind what;
    int a, b, c;
  };
  std::vector<event> events;
  std::deque<input_event> waiting;
  bool held[KEY41_MAX] = {};
  int mx = 0, my = 0, mb = 0;

  static inline scripted_input* active = nullptr;
  static bool held_reader(int code) {
    if (!active || code < 0 || code >= KEY41_MAX) return false;
    active->apply();
    return active->held[code];
  }
  static bool held_now(int code) { return active->held[code]; }

  void report(input_event::kind_t what, int code, int character) {
    input_event e;
    e.kind = what;
    e.code = code;
    e.character = character;
    e.modifiers = modifiers_held(held_now);
    waiting.push_back(e);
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
        case kind::type: report(input_event::typed, e.a, e.b & 255); break;
        case kind::hold:
          held[e.a] = true;
          report(input_event::key_down, e.a, 0);
          break;
        case kind::release:
          held[e.a] = false;
          report(input_event::key_up, e.a, 0);
          break;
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
