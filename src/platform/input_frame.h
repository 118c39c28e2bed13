// One input frame per loop pass: what the player did since the last pass, read once at the edge
// and handed to the loop that asked (play, watching, a dialog, the crash screen), which reads
// nothing else. Nothing outside platform/ looks at the library's keys, mouse or joystick.
#pragma once

#include <bitset>

#include "platform/keys.h"

// A press with its character: from the key buffer (repeats included), or a modifier going down.
struct key_press {
  int code = 0;      // the game's key code; 0 for a character from a key the game lacks
  int character = 0; // 0 for none; key_char_undrawable for one beyond the 8-bit text
  int modifiers = 0; // key_mod_* held with it
};

constexpr int frame_presses_max = 64;

struct input_frame {
  // Held as the frame was made, or pressed since the last frame even if already up again (a tap
  // shorter than a frame still counts, once).
  bool down[KEY41_MAX] = {};
  bool down_before[KEY41_MAX] = {}; // `down` of the previous frame
  key_press presses[frame_presses_max] = {}; // since the last frame, oldest first
  int press_count = 0;
  int modifiers = 0; // key_mod_* held as the frame was made
  int mouse_x = 0, mouse_y = 0; // the pointer on the 640x480 picture
  int mouse_buttons = 0;        // bit 0 left, 1 right, 2 middle, as the library has them
  bool stick = false;           // the first joystick is there and calibrated: it can steer
  int stick_x = 0;              // its first axis, -128 (left) .. 128
  bool stick_button = false;    // one of its buttons is held
  bool focus_lost = false;      // the window lost the focus since the last frame (once a loss)
  bool close_requested = false; // the desktop asks the program to end (until it is forgotten)
  bool anything_before = false; // anything_down() of the previous frame

  bool key_down(int code) const { return code >= 0 && code < KEY41_MAX && down[code]; }
  // Down now and not in the previous frame: a key pressed anew (a held one does not repeat).
  bool went_down(int code) const { return key_down(code) && !down_before[code]; }
  bool any_key_down() const;          // codes 1-114
  bool anything_down() const;         // a key, a mouse button or a joystick button
  // Something is down now and nothing was in the previous frame: everything let go, then a press.
  bool anything_went_down() const { return anything_down() && !anything_before; }
};

// Makes the frame of this loop pass: reads the keyboard's reports, the held keys, the mouse, the
// joystick, the focus and a close request. The frame stays valid until the next call.
const input_frame& next_input_frame();

// A loop of its own begins (play, watching, the crash screen): reports from before are forgotten
// (taps, presses, a lost focus), nothing is swallowed any more, and what is held now counts as
// down in the previous frame, so that it does not go down in the first.
void begin_input_frames();

// The presses reported so far go unread: a dialog opening, or play ending with keys that filled
// the buffer with repeats.
void forget_presses();
// Changes whenever presses are forgotten: a loop handing out a frame's presses stops when a
// dialog opened by one of them has forgotten the rest.
unsigned presses_epoch();
// Presses a loop did not get to (its dialog closed) wait for the next frame, oldest first.
void unread_presses(const key_press* presses, int count);

// The keys of a set, by game code.
using key_set = std::bitset<KEY41_MAX>;
key_set all_keys();

// The one way to keep held keys from acting: each key of `keys` held now (and, with `buttons`,
// each mouse and joystick button held now) is swallowed until it is let go. While any is held,
// the frames read as if nothing were pressed: no key down, no press, no button; once the last
// is let go, the presses made meanwhile (the repeats of the held keys) are forgotten. With
// nothing held the presses so far are forgotten at once.
void swallow_held_keys(const key_set& keys, bool buttons = false);
bool swallowing_keys();
// Swallows, then makes frames, resting between them, until everything swallowed is let go, or
// a close request comes (the keys stay swallowed).
void wait_for_let_go(const key_set& keys, bool buttons = false);

// A resting loop's pause: shows what changed and rests until input comes or `most_ms` pass.
void rest_for_input(int most_ms);
// Where the pointer is now, on the picture: a dialog opening takes it as its starting point.
void pointer_now(int* x, int* y);
