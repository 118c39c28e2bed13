// Translation between the game's key numbering and the installed library's, and the library's
// keyboard reports as the frames read them.
#include "platform/keys.h"

#include <allegro.h>

#include "platform/input_source.h"
#include "platform/input_wake.h"
#include "platform/report_queue.h"

namespace {

// The library numbers its modifiers from here; its codes 103-114 are keys the game never had.
constexpr int library_modifiers = 115;
constexpr int modifier_count = KEY41_MAX - KEY41_MODIFIERS;

// Room for the reports of a few seconds of fast typing with every key let go: frames come much
// more often than that, except while a surface is being prepared, and what is typed then is
// forgotten as the next dialog opens.
report_queue<input_event, 512> reports;

int modifiers_of_flags(int shift_flags) {
  return ((shift_flags & KB_SHIFT_FLAG) ? key_mod_shift : 0) |
         ((shift_flags & KB_CTRL_FLAG) ? key_mod_ctrl : 0) |
         ((shift_flags & KB_ALT_FLAG) ? key_mod_alt : 0);
}

// On the library's input thread: every press and release, in the order they come.
void note_key(int scancode) {
  const input_event e = key_report_from_library(scancode, key_shifts);
  if (e.code >= 0) reports.add(e);
  note_input(); // presses and releases alike: a resting menu looks at the keys again
}

// On the library's input thread: a press on its way to the key buffer. It reaches the frames
// instead; the library's buffer stays empty (a scancode of 0 with a character of 0 drops it).
int note_typed(int character, int* scancode) {
  reports.add(typed_report_from_library(character, *scancode, key_shifts));
  note_input();
  *scancode = 0;
  return 0;
}

}  // namespace

static_assert(KEY_MAX == library_modifiers + modifier_count,
              "the installed library numbers its keys differently than expected");

int key_code_from_library(int library_code) {
  if (library_code >= 0 && library_code < KEY41_MODIFIERS) return library_code;
  if (library_code >= library_modifiers && library_code < library_modifiers + modifier_count)
    return library_code - library_modifiers + KEY41_MODIFIERS;
  return -1;
}

int key_code_to_library(int code) {
  if (code >= 0 && code < KEY41_MODIFIERS) return code;
  if (code >= KEY41_MODIFIERS && code < KEY41_MAX)
    return code - KEY41_MODIFIERS + library_modifiers;
  return -1;
}

int modifier_of_key(int code) {
  switch (code) {
    case KEY41_LSHIFT:
    case KEY41_RSHIFT: return key_mod_shift;
    case KEY41_LCONTROL:
    case KEY41_RCONTROL: return key_mod_ctrl;
    case KEY41_ALT: return key_mod_alt;
    default: return 0;
  }
}

int modifiers_held(bool (*held)(int code)) {
  int flags = 0;
  for (int code = KEY41_MODIFIERS; code < KEY41_MAX; ++code)
    if (held(code)) flags |= modifier_of_key(code);
  return flags;
}

input_event key_report_from_library(int library_scancode, int shift_flags) {
  input_event e;
  e.kind = (library_scancode & 0x80) ? input_event::key_up : input_event::key_down;
  e.code = key_code_from_library(library_scancode & 0x7F);
  // A modifier going down is held with itself, whether or not the library counted it yet.
  e.modifiers = modifiers_of_flags(shift_flags) |
                (e.kind == input_event::key_down ? modifier_of_key(e.code) : 0);
  return e;
}

input_event typed_report_from_library(int character, int library_scancode, int shift_flags) {
  input_event e;
  e.kind = input_event::typed;
  e.code = key_code_from_library(library_scancode);
  if (e.code < 0) e.code = 0; // a key the game never had: its character still counts
  // The game's text is 8-bit Latin-1: a character beyond it (the euro sign, say) comes as the
  // mark for one the fonts cannot draw, not cut to its low byte, which would be another letter.
  e.character = character > 0xFF ? key_char_undrawable : character < 0 ? 0 : character;
  e.modifiers = modifiers_of_flags(shift_flags);
  return e;
}

void install_key_reports() {
  keyboard_lowlevel_callback = note_key;
  keyboard_ucallback = note_typed;
}

void hand_keyboard_to_library() {
  keyboard_ucallback = nullptr;
  clear_keybuf();
}

bool library_key_held(int code) {
  const int index = key_code_to_library(code);
  return index >= 0 && key[index] != 0;
}

int take_library_key_reports(input_event* out, int room) { return reports.take(out, room); }

void forget_library_key_reports() { reports.clear(); }
