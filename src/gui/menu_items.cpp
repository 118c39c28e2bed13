// Menu items: measuring, drawing and the keys each kind handles.
#include "gui/menu_items.h"

#include <cstring>

#include "gui/dialog.h"
#include "gui/group.h"
#include "gui/key_names.h"

namespace {

char* copy_of(const char* text) {
  if (!text) return nullptr;
  char* c = new char[std::strlen(text) + 1];
  std::strcpy(c, text);
  return c;
}

// What a text field takes: printable ASCII, and the printable Latin-1 range (no-break space to
// ÿ) that the game's fonts draw, so "Jörg" can be typed. 127-159 are control codes.
bool typeable(int c) { return (c >= 32 && c <= 126) || (c >= 0xA0 && c <= 0xFF); }

}  // namespace

m_menuet::m_menuet(int return_code, m_style* text_style)
    : style(text_style ? text_style : &default_style) {
  code = return_code;
}

// --- m_text, m_label

m_text::m_text(const char* label, int return_code, m_style* text_style)
    : m_menuet(return_code, text_style), text(copy_of(label ? label : "")) {
  set_flags(G_CLICKABLE);
}

m_text::~m_text() { delete[] text; }

void m_text::set_text(const char* label) {
  char* old = text;
  text = copy_of(label ? label : "");
  delete[] old;
  redraw();
}

void m_text::measure() {
  min_w = insets_w() + text_width(text);
  max_w = INT_MAX;
  min_h = max_h = insets_h() + text_height(item_font());
}

void m_text::draw(BITMAP* bmp, int dx, int dy, int dw, int dh) {
  draw_frame(bmp, dx, dy, dw, dh);
  textout_ex(bmp, item_font(), text, dx + frame->inset_left + (dw - min_w) / 2, dy + frame->inset_top,
             item_colour(), -1);
}

m_label::m_label(const char* label, m_style* text_style) : m_text(label, 0, text_style) {
  clear_flags(G_ENABLED);
}

// --- m_dual

m_dual::m_dual(const char* caption_text, const char* value_text, m_style* text_style)
    : m_menuet(0, text_style),
      caption(copy_of(caption_text ? caption_text : "")),
      value(nullptr),
      value_copy(copy_of(value_text)) {
  value = value_copy;
}

m_dual::~m_dual() {
  delete[] caption;
  delete[] value_copy;
}

void m_dual::measure() {
  int column = 0;
  if (value_width != 0) column = value_width + gap;
  else if (value) column = text_width(value) + gap;
  min_w = insets_w() + text_width(caption) + column;
  max_w = INT_MAX;
  min_h = max_h = insets_h() + text_height(item_font());
}

void m_dual::draw(BITMAP* bmp, int dx, int dy, int dw, int dh) {
  draw_frame(bmp, dx, dy, dw, dh);
  int colour = item_colour();
  int ty = dy + frame->inset_top;
  textout_ex(bmp, item_font(), caption, dx + frame->inset_left, ty, colour, -1);
  // The library's right edge is one past the last pixel drawn.
  if (value)
    textout_right_ex(bmp, item_font(), value, dx + frame->inset_left + dw - frame->inset_right, ty,
                     colour, -1);
}

// --- m_multi

m_multi::m_multi(const char* caption_text, m_style* text_style, int room)
    : m_dual(caption_text, nullptr, text_style), capacity(room > 0 ? room : 0) {
  set_flags(G_CLICKABLE);
  choices = new char*[capacity > 0 ? capacity : 1];
}

m_multi::~m_multi() {
  for (int i = 0; i < choice_count; ++i) delete[] choices[i];
  delete[] choices;
}

void m_multi::add_choice(const char* name) {
  if (choice_count >= capacity) return;
  choices[choice_count++] = copy_of(name ? name : "");
  int width = text_width(choices[choice_count - 1]);
  if (width > value_width) value_width = width;
}

void m_multi::next_choice() {
  if (choice_count > 0) index = (index + 1) % choice_count;
  if (on_change) on_change(index);
  redraw();
}

void m_multi::prev_choice() {
  if (choice_count > 0) index = (index + choice_count - 1) % choice_count;
  if (on_change) on_change(index);
  redraw();
}

void m_multi::draw(BITMAP* bmp, int dx, int dy, int dw, int dh) {
  value = index >= 0 && index < choice_count ? choices[index] : nullptr;
  m_dual::draw(bmp, dx, dy, dw, dh);
}

bool m_multi::key(int ascii, int scancode) {
  if (scancode == KEY_LEFT || scancode == KEY_PGUP) {
    prev_choice();
    return true;
  }
  if (scancode == KEY_RIGHT || scancode == KEY_PGDN) {
    next_choice();
    return true;
  }
  return m_dual::key(ascii, scancode);
}

void m_multi::activate(int) { next_choice(); }

// --- m_key

m_key::m_key(const char* caption_text, int bound_code, m_style* text_style)
    : m_dual(caption_text, nullptr, text_style), scancode(bound_code) {
  set_flags(G_CLICKABLE);
  build_key_names();
  gap = text_width(" "); // the prompt fills the value column: a space keeps it off the caption
  value_width = text_width(key_prompt);
  for (const char* name : key_names) {
    int width = text_width(name);
    if (width > value_width) value_width = width;
  }
}

void m_key::draw(BITMAP* bmp, int dx, int dy, int dw, int dh) {
  value = waiting ? key_prompt : key_name(scancode);
  m_dual::draw(bmp, dx, dy, dw, dh);
}

bool m_key::key(int ascii, int code) {
  if (!waiting) return m_dual::key(ascii, code);
  waiting = false;
  redraw();
  if (code == KEY_ESC) return true; // cancelled: the old key stays
  // The line that holds the new key takes this one's old key.
  if (auto* menu = dynamic_cast<g_group*>(parent)) {
    node_iterator<g_gadget> it(&menu->children);
    while (g_gadget* c = it.next()) {
      auto* other = dynamic_cast<m_key*>(c);
      if (other && other != this && other->scancode == code) other->scancode = scancode;
    }
  }
  scancode = code;
  return true;
}

void m_key::activate(int) {
  waiting = true;
  redraw();
}

// --- m_string

m_string::m_string(const char* caption_text, int field_pixels, int most_chars, int return_code,
                   m_style* text_style)
    : m_menuet(return_code, text_style),
      field_width(field_pixels),
      max_len(most_chars > 0 ? most_chars : 0),
      caption(copy_of(caption_text ? caption_text : "")),
      buffer(new char[max_len + 1]) {
  buffer[0] = '\0';
}

m_string::~m_string() {
  delete[] caption;
  delete[] buffer;
}

void m_string::measure() {
  min_w = insets_w() + text_width(caption) + gap + field_width;
  max_w = INT_MAX;
  min_h = max_h = insets_h() + text_height(item_font());
}

void m_string::draw(BITMAP* bmp, int dx, int dy, int dw, int dh) {
  draw_frame(bmp, dx, dy, dw, dh);
  int colour = item_colour();
  int left = dx + frame->inset_left;
  int top = dy + frame->inset_top;
  textout_ex(bmp, item_font(), caption, left, top, colour, -1);
  // A text wider than the field shows its end and loses its beginning at the caption's edge.
  clip_saver clip(bmp);
  clip.clip_to(left + text_width(caption), top, left + dw - 1, top + dh - 1);
  textout_right_ex(bmp, item_font(), buffer, left + dw - frame->inset_right, top, colour, -1);
  clip.restore();
}

bool m_string::key(int ascii, int scancode) {
  if (scancode == KEY_BACKSPACE && length > 0) {
    buffer[--length] = '\0';
    redraw();
    return true;
  }
  if (scancode == KEY_ENTER) return m_menuet::key(ascii, scancode);
  if (length < max_len && typeable(ascii)) {
    buffer[length++] = static_cast<char>(ascii);
    buffer[length] = '\0';
    redraw();
    return true;
  }
  return false;
}
