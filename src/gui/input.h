// Where the toolkit reads the keyboard buffer and the mouse from: the library by default,
// a scripted source in tests.
#pragma once

// The character read_key gives for one beyond the game's 8-bit text (the euro sign, say), which
// its fonts cannot draw: a control code no keyboard types, so that a text field can show the
// player it was refused instead of dropping it unseen.
constexpr int key_char_undrawable = 0x9F;

// One source of player input for the dialog loop. Key values are (code << 8) | character with
// the game's key numbering (Left Shift is 103). Held-key state for the modifier scan is read
// through key_down() of platform/keys.h, whose own seam is in platform/test_seams.h.
class gui_input {
public:
  virtual ~gui_input() = default;
  virtual bool key_waiting();    // a key press is in the buffer
  virtual int read_key();        // takes the next buffered key press
  virtual void clear_keys();     // empties the buffer
  virtual bool shift_held();     // either shift key is down
  virtual void mouse_position(int* x, int* y);
  virtual void read_mouse(int* x, int* y, int* buttons); // polls the mouse first if it needs it
  // Between steps of an open dialog: show the screen, rest a little (never past a dialog timer).
  virtual void idle();
};

// A scripted player's source: at most one key press waits, the mouse stays at (0, 0) with no
// button down, and each dialog step begins with step(), the script's turn to press a key.
class scripted_gui_input : public gui_input {
public:
  bool key_waiting() override { return pending_ != 0; }
  int read_key() override;
  void clear_keys() override { pending_ = 0; }
  bool shift_held() override { return false; }
  void idle() override {} // no display to wait for: a script runs at full speed
  void mouse_position(int* x, int* y) override { *x = *y = 0; }
  void read_mouse(int* x, int* y, int* buttons) override;

protected:
  virtual void step() = 0;
  void press(int key) { pending_ = key; } // (code << 8) | character

private:
  int pending_ = 0;
};

gui_input& current_gui_input();
