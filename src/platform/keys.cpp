// Translation between the game's key numbering and the installed library's.
#include "platform/keys.h"

#include <allegro.h>

#include <atomic>

#include "platform/input_wake.h"
#include "platform/test_seams.h"

namespace {

// The library numbers its modifiers from here; its codes 103-114 are keys the game never had.
constexpr int library_modifiers = 115;
constexpr int modifier_count = KEY41_MAX - KEY41_MODIFIERS;

// Set by the library's input thread at each press; taken over by the next frame.
std::atomic<bool> tapped[KEY_MAX];
std::atomic<bool> taps_kept{false};
// The taps the current frame reads. Only the game's thread touches them.
bool frame_taps[KEY_MAX];

void note_tap(int scancode) {
  int index = scancode & 0x7F;
  if (!(scancode & 0x80) && index < KEY_MAX) tapped[index].store(true);
  note_input(); // presses and releases alike: a resting menu looks at the keys again
}

bool library_key_down(int code) {
  int index = key_code_to_library(code);
  return index >= 0 && (key[index] != 0 || (taps_kept.load() && frame_taps[index]));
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

int readkey_value_from_library(int value) {
  int code = key_code_from_library((value >> 8) & 0xFF);
  if (code < 0) code = 0;
  return (code << 8) | (value & 0xFF);
}

bool key_down(int code) {
  const key_state_reader reader = platform_seams().key_state;
  return reader ? reader(code) : library_key_down(code);
}

void install_key_taps() { keyboard_lowlevel_callback = note_tap; }

void keep_key_taps(bool keep) {
  for (auto& t : tapped) t.store(false);
  for (bool& t : frame_taps) t = false;
  taps_kept.store(keep);
}

// Taken in one exchange per key: a press that comes while the frame runs, after the frame has
// read its keys, is not wiped with the frame's own taps but waits for the next frame.
void take_key_taps() {
  for (int i = 0; i < KEY_MAX; ++i) frame_taps[i] = tapped[i].exchange(false);
}
