// Where frames come from: the library's keyboard reports, mouse and rest, or a script's turn.
#include "platform/input_source.h"

#include <allegro.h>

#include "platform/display.h"
#include "platform/keys.h"

namespace {

// The library as the source of the frames.
class library_source : public input_source {
 public:
  int take_events(input_event* out, int room) override {
    return take_library_key_reports(out, room);
  }
  void forget_events() override { forget_library_key_reports(); }
  void read_mouse(int* x, int* y, int* buttons) override {
    if (mouse_needs_poll()) poll_mouse();
    display_mouse_position(x, y);
    *buttons = mouse_b;
  }
  void rest(int most_ms) override { display_idle(most_ms); }
};

}  // namespace

input_source& library_input() {
  static library_source library;
  return library;
}

int scripted_input_source::take_events(input_event* out, int room) {
  step();
  int n = 0;
  if (went_down_ && n < room) {
    input_event e;
    e.kind = input_event::key_down;
    e.code = went_down_;
    e.modifiers = modifier_of_key(went_down_);
    out[n++] = e;
  }
  if (pending_ && n < room) {
    input_event e;
    e.kind = input_event::typed;
    e.code = pending_ >> 8;
    e.character = pending_ & 0xFF;
    out[n++] = e;
  }
  pending_ = went_down_ = 0;
  return n;
}

