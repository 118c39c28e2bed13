// Where the input frames (platform/input_frame.h) are made from: the library's keyboard reports,
// mouse and wake-ups, or, in tests and tools, a script. Held keys are read apart, through
// key_down's seam in platform/test_seams.h, or else the library's key state.
#pragma once

// One thing the keyboard told, in the game's key numbering.
struct input_event {
  enum kind_t : unsigned char {
    key_down, // a key went down (or repeats): every key, the modifiers too
    key_up,   // a key went up
    typed,    // a press for the key buffer, with its character: every key but the modifiers
  };
  kind_t kind = typed;
  int code = 0;      // 0-114; typed: 0 for a character from a key the game numbering lacks
  int character = 0; // typed: 0 for none, key_char_undrawable for one beyond the 8-bit text
  int modifiers = 0; // key_mod_* held with it
};

class input_source {
 public:
  virtual ~input_source() = default;
  // The events since the last call, oldest first, at most `room`; how many. Called once at the
  // start of every frame: a script's turn to act.
  virtual int take_events(input_event* out, int room) = 0;
  virtual void forget_events() = 0; // those not yet taken go unseen (a dialog opening)
  virtual void read_mouse(int* x, int* y, int* buttons) = 0; // on the 640x480 picture
  // A resting loop with nothing to do: shows what changed and rests until input comes or
  // `most_ms` have passed. A script does not rest: its steps follow each other at once.
  virtual void rest(int most_ms) = 0;
};

input_source& library_input();

// A scripted player for tests and tools: at most one press and one key going down wait, the
// mouse stays at (0, 0) with no button down, and every frame begins with step(), the script's
// turn. Frames are made in play too: a script of menu keys looks whether a dialog runs.
class scripted_input_source : public input_source {
 public:
  int take_events(input_event* out, int room) override;
  void forget_events() override { pending_ = went_down_ = 0; }
  void read_mouse(int* x, int* y, int* buttons) override { *x = *y = *buttons = 0; }
  void rest(int) override {}

 protected:
  virtual void step() = 0;
  void press(int key) { pending_ = key; }          // typed: (code << 8) | character
  void key_went_down(int code) { went_down_ = code; } // a modifier, say, that the press lacks

 private:
  int pending_ = 0;
  int went_down_ = 0;
};
