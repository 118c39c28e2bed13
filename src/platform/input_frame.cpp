// The input frame: the keyboard's reports, the held keys, the mouse, the joystick, the focus and
// a close request, read once per loop pass; and the swallowing of held keys.
#include "platform/input_frame.h"

#include <allegro.h>

#include <algorithm>

#include "platform/close_request.h"
#include "platform/display_loss.h"
#include "platform/focus.h"
#include "platform/input_source.h"
#include "platform/test_seams.h"

namespace {

constexpr int events_per_frame = 256;
constexpr int let_go_rest_ms = 10; // a wait for keys to be let go looks again at least this often

struct frame_maker {
  input_frame frame;
  key_press unread[frame_presses_max];
  int unread_count = 0;
  unsigned epoch = 0;
  // Modifiers seen going down and not yet up, so that a repeat is no new press.
  bool modifier_down[KEY41_MAX] = {};
  key_set swallowed;
  bool buttons_swallowed = false;
  bool swallowing = false;
};

frame_maker maker;

input_source& source() {
  input_source* const scripted = platform_seams().input;
  return scripted ? *scripted : library_input();
}

bool held(int code) {
  const key_state_reader reader = platform_seams().key_state;
  return reader ? reader(code) : library_key_held(code);
}

void add_press(input_frame& f, const key_press& p) {
  if (f.press_count < frame_presses_max) f.presses[f.press_count++] = p;
}

// The first joystick, polled.
void read_stick(input_frame& f) {
  f.stick = f.stick_button = false;
  f.stick_x = 0;
  if (num_joysticks <= 0) return;
  poll_joystick();
  const JOYSTICK_INFO& stick = joy[0];
  for (int b = 0; b < stick.num_buttons && b < MAX_JOYSTICK_BUTTONS; ++b)
    f.stick_button = f.stick_button || stick.button[b].b;
  f.stick = !(stick.flags & JOYFLAG_CALIBRATE);
  if (f.stick && stick.num_sticks > 0) f.stick_x = stick.stick[0].axis[0].pos;
}

// The keyboard's events of this frame: taps, and the presses in the order they came.
void read_events(input_frame& f, bool* tapped) {
  input_event events[events_per_frame];
  const int n = source().take_events(events, events_per_frame);
  for (int i = 0; i < n; ++i) {
    const input_event& e = events[i];
    if (e.code < 0 || e.code >= KEY41_MAX) continue;
    switch (e.kind) {
      case input_event::key_down:
        tapped[e.code] = true;
        // Modifiers never reach the key buffer: their going down is their press.
        if (e.code >= KEY41_MODIFIERS && !maker.modifier_down[e.code])
          add_press(f, {e.code, 0, e.modifiers});
        maker.modifier_down[e.code] = true;
        break;
      case input_event::key_up: maker.modifier_down[e.code] = false; break;
      case input_event::typed: add_press(f, {e.code, e.character, e.modifiers}); break;
    }
  }
}

// While keys are swallowed the frame reads as if nothing were pressed; the last one let go ends
// it, and what was pressed meanwhile goes unread.
void swallow(input_frame& f, const bool* held_now) {
  for (int c = 0; c < KEY41_MAX; ++c)
    if (maker.swallowed[c] && !held_now[c]) maker.swallowed.reset(c);
  if (maker.buttons_swallowed && f.mouse_buttons == 0 && !f.stick_button)
    maker.buttons_swallowed = false;
  if (maker.swallowed.none() && !maker.buttons_swallowed) {
    maker.swallowing = false;
    forget_presses();
    f.press_count = 0;
    return;
  }
  std::fill(std::begin(f.down), std::end(f.down), false);
  f.press_count = 0;
  f.modifiers = 0;
  if (maker.buttons_swallowed) {
    f.mouse_buttons = 0;
    f.stick_button = false;
  }
}

// A mouse or joystick button held now: read into the frame, which the next frame reads anew.
bool buttons_held_now() {
  input_frame& f = maker.frame;
  source().read_mouse(&f.mouse_x, &f.mouse_y, &f.mouse_buttons);
  read_stick(f);
  return f.mouse_buttons != 0 || f.stick_button;
}

}  // namespace

bool input_frame::any_key_down() const {
  return std::any_of(std::begin(down) + 1, std::end(down), [](bool d) { return d; });
}

bool input_frame::anything_down() const {
  return any_key_down() || mouse_buttons != 0 || stick_button;
}

const input_frame& next_input_frame() {
  end_if_display_lost(); // every loop passes here: a safe place to end
  input_frame& f = maker.frame;
  std::copy(std::begin(f.down), std::end(f.down), std::begin(f.down_before));
  f.anything_before = f.anything_down();
  f.press_count = 0;
  for (int i = 0; i < maker.unread_count; ++i) add_press(f, maker.unread[i]);
  maker.unread_count = 0;

  bool tapped[KEY41_MAX] = {};
  read_events(f, tapped);
  bool held_now[KEY41_MAX];
  for (int c = 0; c < KEY41_MAX; ++c) {
    held_now[c] = held(c);
    f.down[c] = held_now[c] || tapped[c];
    // A release the reports missed (the window lost the keyboard, say) is healed here.
    if (!held_now[c]) maker.modifier_down[c] = false;
  }
  f.modifiers = 0;
  for (int c = KEY41_MODIFIERS; c < KEY41_MAX; ++c)
    if (held_now[c]) f.modifiers |= modifier_of_key(c);
  source().read_mouse(&f.mouse_x, &f.mouse_y, &f.mouse_buttons);
  read_stick(f);
  f.focus_lost = take_focus_loss();
  f.close_requested = close_requested();
  if (maker.swallowing) swallow(f, held_now);
  return f;
}

void begin_input_frames() {
  forget_presses();
  forget_focus_loss();
  maker.swallowed.reset();
  maker.buttons_swallowed = maker.swallowing = false;
  input_frame& f = maker.frame;
  for (int c = 0; c < KEY41_MAX; ++c) f.down[c] = held(c);
  source().read_mouse(&f.mouse_x, &f.mouse_y, &f.mouse_buttons);
  read_stick(f);
}

void forget_presses() {
  source().forget_events();
  maker.unread_count = 0;
  ++maker.epoch;
}

unsigned presses_epoch() { return maker.epoch; }

void unread_presses(const key_press* presses, int count) {
  for (int i = 0; i < count && maker.unread_count < frame_presses_max; ++i)
    maker.unread[maker.unread_count++] = presses[i];
}

key_set all_keys() { return key_set().set(); }

void swallow_held_keys(const key_set& keys, bool buttons) {
  for (int c = 0; c < KEY41_MAX; ++c)
    if (keys[c] && held(c)) maker.swallowed.set(c);
  if (buttons && buttons_held_now()) maker.buttons_swallowed = true;
  maker.swallowing = maker.swallowed.any() || maker.buttons_swallowed;
  if (!maker.swallowing) forget_presses();
}

bool swallowing_keys() { return maker.swallowing; }

void wait_for_let_go(const key_set& keys, bool buttons) {
  swallow_held_keys(keys, buttons);
  while (maker.swallowing) {
    rest_for_input(let_go_rest_ms);
    if (next_input_frame().close_requested) return; // the screens are being left: no waiting
  }
}

void rest_for_input(int most_ms) { source().rest(most_ms); }

void pointer_now(int* x, int* y) {
  int buttons;
  source().read_mouse(x, y, &buttons);
}
