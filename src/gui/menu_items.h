// Menu items: choices, labels, caption-and-value lines, multiple choice, key binding, typing.
#pragma once

#include <functional>

#include "gui/dialog_timer.h"
#include "gui/gadget.h"
#include "gui/menu_style.h"

// The base of all items: a gadget drawn in a shared text style (not owned).
class m_menuet : public g_gadget {
public:
  m_style* style; // never null: the default style when the constructor got none

  m_menuet(int return_code, m_style* text_style);

protected:
  FONT* item_font() const { return style->font ? style->font : ::font; }
  int item_colour() const { return style_colour(style, flags); }
  int text_width(const char* text) const { return text ? text_length(item_font(), text) : 0; }
};

// A centred choice that returns its code.
class m_text : public m_menuet {
public:
  char* text; // owned copy

  m_text(const char* label, int return_code, m_style* text_style);
  ~m_text() override;
  void set_text(const char* label); // a copy, measured: centred in the same box from now on
  void measure() override;
  void draw(BITMAP* bmp, int x, int y, int w, int h) override;
};

// A line of text that cannot be chosen and never takes the focus.
class m_label : public m_text {
public:
  m_label(const char* label, m_style* text_style);
};

// A caption on the left and a value on the right.
class m_dual : public m_menuet {
public:
  char* caption;              // owned
  const char* value;          // the text drawn on the right; subclasses point it elsewhere
  char* value_copy;           // owned copy of the constructor's value, or null
  int gap = 2;                // pixels between caption and value column
  int value_width = 0;        // reserved width of the value column; 0 = the current value's

  m_dual(const char* caption_text, const char* value_text, m_style* text_style);
  ~m_dual() override;
  void measure() override;
  void draw(BITMAP* bmp, int x, int y, int w, int h) override;
};

// A caption and one of a list of named values, stepped with Left/Right, Enter or a click.
class m_multi : public m_dual {
public:
  int choice_count = 0;
  int index = 0;            // the current choice; callers read and write it
  char** choices = nullptr; // owned copies of the names
  std::function<void(int)> on_change; // if set, called with the new index after each step

  m_multi(const char* caption_text, m_style* text_style, int capacity);
  // m_multi(caption, style, "first", "second", ..., nullptr): the names up to the first null.
  template <class... More>
  m_multi(const char* caption_text, m_style* text_style, const char* first, More... more)
      : m_multi(caption_text, text_style, static_cast<int>(1 + sizeof...(more))) {
    const char* names[] = {first, static_cast<const char*>(more)..., nullptr};
    for (const char* const* n = names; *n; ++n) add_choice(*n);
  }
  ~m_multi() override;

  void add_choice(const char* name); // ignored once the capacity is full
  void next_choice();
  void prev_choice();

  void draw(BITMAP* bmp, int x, int y, int w, int h) override;
  bool key(int ascii, int scancode) override;
  void activate(int how) override;

private:
  int capacity;
};

// What a key line shows while it waits for a key.
constexpr const char* key_prompt = "press a key, Escape cancels";

// A caption and a key binding; activating it captures the next key pressed, whatever it is but
// Escape, which cancels and keeps the old key, and F1 and F11, which are the help's and the
// window switch's everywhere (the line waits on). A key another key line of the same menu holds
// is swapped: that line takes this one's old key, so no two lines share a key.
class m_key : public m_dual {
public:
  int scancode;         // the bound key code, 0-114; callers read it after the dialog
  bool waiting = false; // between activation and the next key

  m_key(const char* caption_text, int bound_code, m_style* text_style);

  void draw(BITMAP* bmp, int x, int y, int w, int h) override;
  bool key(int ascii, int code) override;
  void activate(int how) override;
};

// A caption and a line of text the player types, starting right after the caption, with a
// blinking caret at its end (the insertion point is always there). A dim line under the field
// shows the room there is. The whole text may be selected (set_text): a typed character then
// replaces it, Backspace empties it, Enter keeps it. A character it cannot take (the field is
// full, or the fonts cannot draw it) makes the caret flash instead.
class m_string : public m_menuet {
public:
  int field_width;  // pixels reserved for the text and the caret
  int max_len;      // most characters the text may hold
  int length = 0;
  int gap = 2;      // pixels between caption and field
  char* caption;    // owned
  char* buffer;     // owned, max_len + 1 characters, always terminated
  bool selected = false;

  m_string(const char* caption_text, int field_pixels, int most_chars, int return_code,
           m_style* text_style);
  ~m_string() override;

  void set_text(const char* text, bool select); // cut to max_len characters

  // The field_width that holds `chars` of the font's widest typeable characters and the caret,
  // so that a full field never cuts a glyph.
  static int width_for(FONT* f, int chars);

  bool caret_shown() const { return caret_on_ && has_flags(G_FOCUS); }
  bool caret_flashing() const { return flashing_; }

  void measure() override;
  void draw(BITMAP* bmp, int x, int y, int w, int h) override;
  bool key(int ascii, int scancode) override;
  void focus_gained() override;
  void focus_lost() override;

private:
  void refuse();        // the caret flashes for a moment
  void caret_changed(); // after a key: the caret shows at once and blinks from now
  void caret_timer_due();
  dialog_timer caret_timer_;
  bool caret_on_ = false;
  bool flashing_ = false;
};
