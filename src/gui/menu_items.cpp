// Menu items: measuring, drawing and the keys each kind handles.
#include "gui/menu_items.h"

#include <algorithm>
#include <cstring>

#include "gui/dialog.h"
#include "gui/group.h"
#include "gui/key_names.h"
#include "platform/keys.h"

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
  measure(); // draw() centres by the width measured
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
  // The help and the window's switch are every screen's: no new binding takes them, and they do
  // what they always do while the line waits on.
  if (code == KEY_F1 || code == KEY_F11) return false;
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

namespace {
constexpr int caret_blink_ms = 530; // the caret is shown this long, then hidden as long
constexpr int caret_flash_ms = 300; // a refused character: the caret is a block this long
constexpr int caret_width = 2;
constexpr int room_line_gap = 1;    // pixels between the text and the line under the field

int widest_typeable(FONT* f) {
  int widest = 0;
  char one[2] = {0, 0};
  for (int c = 0; c <= 0xFF; ++c) {
    if (!typeable(c)) continue;
    one[0] = static_cast<char>(c);
    widest = std::max(widest, text_length(f, one));
  }
  return widest;
}
}  // namespace

m_string::m_string(const char* caption_text, int field_pixels, int most_chars, int return_code,
                   m_style* text_style)
    : m_menuet(return_code, text_style),
      field_width(field_pixels),
      max_len(most_chars > 0 ? most_chars : 0),
      caption(copy_of(caption_text ? caption_text : "")),
      buffer(new char[max_len + 1]),
      caret_timer_([this] { caret_timer_due(); }) {
  buffer[0] = '\0';
}

m_string::~m_string() {
  delete[] caption;
  delete[] buffer;
}

void m_string::set_text(const char* text, bool select) {
  length = 0;
  for (const char* c = text ? text : ""; *c && length < max_len; ++c) buffer[length++] = *c;
  buffer[length] = '\0';
  selected = select && length > 0;
  caret_changed();
}

int m_string::width_for(FONT* f, int chars) {
  return chars * widest_typeable(f) + 1 + caret_width;
}

void m_string::measure() {
  min_w = insets_w() + text_width(caption) + gap + field_width;
  max_w = INT_MAX;
  min_h = max_h = insets_h() + text_height(item_font()) + room_line_gap + 1;
}

void m_string::draw(BITMAP* bmp, int dx, int dy, int dw, int dh) {
  draw_frame(bmp, dx, dy, dw, dh);
  FONT* f = item_font();
  const int colour = item_colour();
  const int dim = style->disabled_colour;
  const int left = dx + frame->inset_left;
  const int top = dy + frame->inset_top;
  const int th = text_height(f);
  textout_ex(bmp, f, caption, left, top, colour, -1);
  const int field = left + text_width(caption) + gap;
  // The room: a dotted line under the whole field, which no wire of a surface behind looks like.
  for (int x = field; x < field + field_width; x += 2) putpixel(bmp, x, top + th + room_line_gap, colour);

  // A text too long for the field (only a field made narrower than its limit has one) shows its
  // end, and loses whole characters at the start: never a glyph cut in half.
  const int room = field_width - 1 - caret_width;
  const char* shown = buffer;
  while (*shown && text_width(shown) > room) ++shown;
  const int tw = text_width(shown);
  if (selected && tw > 0) rectfill(bmp, field, top, field + tw, top + th - 1, dim);
  textout_ex(bmp, f, shown, field, top, colour, -1);

  if (flashing_) {
    rectfill(bmp, field + tw + 1, top, field + tw + widest_typeable(f), top + th - 1, colour);
  } else if (caret_shown()) {
    rectfill(bmp, field + tw + 1, top, field + tw + caret_width, top + th - 1, colour);
  }
}

bool m_string::key(int ascii, int scancode) {
  if (scancode == KEY_ENTER) return m_menuet::key(ascii, scancode);
  if (scancode == KEY_BACKSPACE) {
    if (selected) length = 0;
    else if (length > 0) --length;
    buffer[length] = '\0';
    selected = false;
    caret_changed();
    return true;
  }
  if (scancode == KEY_LEFT || scancode == KEY_RIGHT || scancode == KEY_HOME ||
      scancode == KEY_END) {
    if (!selected) return false;
    selected = false; // the text stays, to be added to
    caret_changed();
    return true;
  }
  if (ascii == key_char_undrawable) {
    refuse();
    return true;
  }
  if (!typeable(ascii)) return false;
  if (selected) length = 0;
  selected = false;
  if (length >= max_len) {
    refuse();
    return true;
  }
  buffer[length++] = static_cast<char>(ascii);
  buffer[length] = '\0';
  caret_changed();
  return true;
}

void m_string::focus_gained() {
  m_menuet::focus_gained();
  caret_changed();
}

void m_string::focus_lost() {
  m_menuet::focus_lost();
  caret_timer_.stop();
  caret_on_ = flashing_ = false;
}

void m_string::refuse() {
  flashing_ = true;
  caret_on_ = true;
  caret_timer_.start(caret_flash_ms);
  redraw();
}

void m_string::caret_changed() {
  flashing_ = false;
  caret_on_ = true;
  if (has_flags(G_FOCUS)) caret_timer_.start(caret_blink_ms);
  redraw();
}

void m_string::caret_timer_due() {
  if (!has_flags(G_FOCUS)) return;
  if (flashing_) flashing_ = false; // back to the caret, shown, blinking on from here
  else caret_on_ = !caret_on_;
  caret_timer_.start(caret_blink_ms);
  redraw();
}
