// Simple leaf gadgets: rectangles, spacers, centred text and push buttons.
#pragma once

#include "gui/gadget.h"

// A box painted only by its frame; a zero inner size stretches.
class g_rectangle : public g_gadget {
public:
  int rect_w; // inner width; 0 = stretchable
  int rect_h; // inner height; 0 = stretchable

  g_rectangle(int width, int height) : rect_w(width), rect_h(height) {}
  void measure() override;
};

// Empty space between menu lines; never takes the focus.
class g_spacer : public g_rectangle {
public:
  g_spacer(int width, int height) : g_rectangle(width, height) { clear_flags(G_ENABLED); }
};

// One or more centred lines of text in its own font and colours.
class g_text : public g_gadget {
public:
  FONT* font;               // the library's current font at construction
  int normal_colour;        // colours from makecol at construction
  int focus_colour;
  int pressed_colour;
  int disabled_colour;
  int line_count = 0;
  int line_width = 0;       // the widest line, in pixels
  char** lines = nullptr;   // pointers into one owned copy of the text

  explicit g_text(const char* text);
  ~g_text() override;
  void set_text(const char* text); // null empties it

  void measure() override;
  void draw(BITMAP* bmp, int x, int y, int w, int h) override;

private:
  char* copy = nullptr;
  void free_text();
};

// A text that is clicked or given Enter to close the dialog with its code.
class g_button : public g_text {
public:
  g_button(const char* text, int return_code);
};
