// Rectangles, spacers, text and buttons: measuring and drawing.
#include "gui/basic_gadgets.h"

#include <cstring>

// The base call comes first because the lines below override its limits. In a stretchable
// direction the minimum it leaves stays, and just the maximum is opened.
void g_rectangle::measure() {
  g_gadget::measure();
  if (rect_w != 0) min_w = max_w = insets_w() + rect_w;
  else max_w = INT_MAX;
  if (rect_h != 0) min_h = max_h = insets_h() + rect_h;
  else max_h = INT_MAX;
}

g_text::g_text(const char* text)
    : font(::font),
      normal_colour(makecol(0, 0, 0)),
      focus_colour(makecol(255, 255, 255)),
      pressed_colour(makecol(255, 255, 255)),
      disabled_colour(makecol(127, 127, 127)) {
  // Comes last because measuring the lines needs font to be set.
  set_text(text);
}

g_text::~g_text() { free_text(); }

void g_text::free_text() {
  delete[] lines;
  delete[] copy;
  lines = nullptr;
  copy = nullptr;
  line_count = line_width = 0;
}

// The old text is freed before the new is read, so text must not point into this gadget's own
// copy. Each newline becomes a terminator and starts another line, so a trailing one adds an empty
// last line. Widths are taken in the current font; after a font change, call this again.
void g_text::set_text(const char* text) {
  free_text();
  if (!text) return;
  line_count = 1;
  for (const char* p = text; *p; ++p) line_count += *p == '\n';
  copy = new char[std::strlen(text) + 1];
  std::strcpy(copy, text);
  lines = new char*[line_count];
  int i = 0;
  lines[i++] = copy;
  for (char* p = copy; *p; ++p) {
    if (*p == '\n') {
      *p = '\0';
      lines[i++] = p + 1;
    }
  }
  for (i = 0; i < line_count; ++i) {
    int width = text_length(font, lines[i]);
    if (width > line_width) line_width = width;
  }
}

void g_text::measure() {
  min_w = insets_w() + line_width;
  max_w = INT_MAX;
  min_h = max_h = insets_h() + line_count * text_height(font);
}

void g_text::draw(BITMAP* bmp, int dx, int dy, int dw, int dh) {
  draw_frame(bmp, dx, dy, dw, dh);
  int colour = (flags & G_PRESSED)  ? pressed_colour
               : (flags & G_FOCUS)  ? focus_colour
               : (flags & G_ENABLED) ? normal_colour
                                     : disabled_colour;
  // The middle of the space inside the insets: with dw 100, inset_left 6 and insets_w() 10, it is
  // dx + 51.
  int cx = dx + frame->inset_left + (dw - insets_w()) / 2;
  int ly = dy + frame->inset_top;
  for (int i = 0; i < line_count; ++i, ly += text_height(font))
    textout_centre_ex(bmp, font, lines[i], cx, ly, colour, -1);
}

g_button::g_button(const char* text, int return_code) : g_text(text) {
  code = return_code;
  set_flags(G_CLICKABLE);
}
