// The four program-wide text styles.
#include "gui/menu_style.h"

#include "gui/gadget.h"

// Holds the shared styles. Items keep a pointer to theirs, so new values from set_program_styles
// reach items already built.
m_style default_style = {nullptr, 0, 0, 0, 0};
m_style label_style = {nullptr, 0, 0, 0, 0};
m_style highlight_style = {nullptr, 0, 0, 0, 0};
m_style small_style = {nullptr, 0, 0, 0, 0};

void set_program_styles(FONT* hud, FONT* gui) {
  default_style = {hud, 1, 2, 3, 3};
  label_style = {hud, 1, 2, 1, 1};
  highlight_style = {hud, 2, 1, 2, 2};
  small_style = {gui, 1, 2, 1, 1};
}

int style_colour(const m_style* style, int flags) {
  // Order decides when flags overlap: an item both pressed and focused gets pressed_colour.
  if (flags & G_PRESSED) return style->pressed_colour;
  if (flags & G_FOCUS) return style->focus_colour;
  if (flags & G_ENABLED) return style->normal_colour;
  return style->disabled_colour;
}
