// Text styles shared by menu items: a font and the four colours of the item states.
#pragma once

#include <allegro.h>

struct m_style {
  FONT* font;
  int normal_colour;   // enabled, without focus
  int focus_colour;    // with the focus
  int pressed_colour;  // drawn pressed
  int disabled_colour; // disabled, and labels
};

// The program-wide styles. default_style serves every item built without a style; it holds the
// library's font and colour 0 until the main menu gives all four their values.
extern m_style default_style;
extern m_style label_style;
extern m_style highlight_style;
extern m_style small_style;

// Gives the four styles the values the program's screens use: hud_font for the first three,
// gui_font for small print; colours 1 text, 2 highlight, 3 disabled.
void set_program_styles(FONT* hud, FONT* gui);

// The colour for an item in this style with these gadget flags.
int style_colour(const m_style* style, int flags);
