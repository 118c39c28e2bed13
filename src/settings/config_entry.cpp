// The config entry types: constructors, the index rules and the file side (load, save).
#include "settings/config_entry.h"

#include <allegro.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "platform/keys.h"
#include "settings/config_set.h"

// Moves settings between plain variables and the configuration file the library has selected. A
// stored entry holds a key and a pointer to a variable it does not own: load fills the variable
// through that pointer and save writes it back, both in the section of the config_set passed in.
// The set selects the file before either pass and commits it after saving, so the entries never
// open or commit one. The index and range functions depend on their arguments alone; the menu side
// uses the index ones to place a line.
int choice_index(const multi_choice* choices, int count, int value, int default_value) {
  for (int i = 0; i < count; i++)
    if (choices[i].value == value) return i;
  // A second pass, so a match on the value anywhere wins over an earlier choice that equals the
  // default.
  for (int i = 0; i < count; i++)
    if (choices[i].value == default_value) return i;
  // Also the answer for an empty table, where 0 names no choice; the menu side checks the index
  // against count before using it.
  return 0;
}

// Both sides must match in one row: with 640x480 and 800x600 listed, a stored 640x600 matches
// neither and falls to the default pair.
int resolution_index(const resolution_choice* choices, int count, int width, int height,
                     int default_width, int default_height) {
  for (int i = 0; i < count; i++)
    if (choices[i].width == width && choices[i].height == height) return i;
  for (int i = 0; i < count; i++)
    if (choices[i].width == default_width && choices[i].height == default_height) return i;
  return 0;
}

// ---- config_entry: the base does nothing in any pass

config_entry::config_entry(const char* key, const char* label) : key(key), label(label) {}
config_entry::~config_entry() = default;
// Empty rather than pure, so config_set can run each pass over a mixed list and entries override
// only the steps they take part in.
void config_entry::load(config_set&) {}
void config_entry::save(config_set&) {}
void config_entry::add_to_menu(m_menu&) {}
void config_entry::take_from_menu() {}

// ---- int_entry

int_entry::int_entry(const char* key, int* value, int default_value, const char* label)
    : config_entry(key, label), value(value), default_value(default_value) {}

// Takes whatever number is stored, with no range check; multi_entry inherits this, so a value
// outside its choices can reach the variable.
void int_entry::load(config_set& owner) {
  *value = get_config_int(owner.section, key, default_value);
}

void int_entry::save(config_set& owner) { set_config_int(owner.section, key, *value); }

// ---- ranged_entry

ranged_entry::ranged_entry(const char* key, int* value, int default_value, int lowest, int highest)
    : int_entry(key, value, default_value, nullptr), lowest(lowest), highest(highest) {}

// Read as text with a null default, so a missing key and malformed text can both be told from a
// real number.
void ranged_entry::load(config_set& owner) {
  *value = ranged_value(get_config_string(owner.section, key, nullptr), lowest, highest,
                        default_value);
}

// Nothing is clamped: for 0..8 with default 2, "5 " gives 5, while "5x", "9" and "" give 2.
int ranged_value(const char* text, int lowest, int highest, int default_value) {
  if (!text) return default_value;
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  // No digits were found; without this test, empty text would pass as 0.
  if (end == text) return default_value;
  while (std::isspace(static_cast<unsigned char>(*end))) ++end;
  // Compared as a long before narrowing, so a number too big for int cannot wrap into the range.
  if (*end != 0 || v < lowest || v > highest) return default_value;
  return static_cast<int>(v);
}

// ---- key_entry

key_entry::key_entry(const char* key, int* value, int default_value, const char* label)
    : int_entry(key, value, default_value, label) {}

// The default is stored without a check of its own, so it must be a valid code.
void key_entry::load(config_set& owner) {
  int_entry::load(owner);
  // The worm reads the key state by this code: a code the keyboard lacks would read garbage.
  if (*value < 0 || *value >= KEY41_MAX) *value = default_value;
}

// ---- multi_entry

multi_entry::multi_entry(const char* key, int* value, int default_value, int count,
                         const multi_choice* choices, const char* label)
    : int_entry(key, value, default_value, label), count(count), choices(choices) {}

// ---- bool_entry

bool_entry::bool_entry(const char* key, bool* value, bool default_value, const char* label,
                       const char* true_name, const char* false_name)
    : config_entry(key, label),
      value(value),
      default_value(default_value),
      true_name(true_name),
      false_name(false_name) {}

// Any nonzero number reads as true, so a stored 7 is written back as 1.
void bool_entry::load(config_set& owner) {
  *value = get_config_int(owner.section, key, default_value ? 1 : 0) != 0;
}

void bool_entry::save(config_set& owner) { set_config_int(owner.section, key, *value ? 1 : 0); }

// ---- double_entry, string_entry: neither stored nor shown

double_entry::double_entry(const char* key, double* value, double default_value,
                           const char* label)
    : config_entry(key, label), value(value), default_value(default_value) {}

string_entry::string_entry(const char* key, char* value, const char* default_value,
                           const char* label)
    : config_entry(key, label), value(value), default_value(default_value) {}

// ---- text_entry

text_entry::text_entry(const char* key, char* value, int size)
    : config_entry(key, nullptr), value(value), size(size) {}

void text_entry::load(config_set& owner) {
  // Keeps at most size - 1 bytes plus the closing zero; going through "%s" leaves a percent sign
  // in the text literal.
  std::snprintf(value, static_cast<std::size_t>(size), "%s",
                get_config_string(owner.section, key, ""));
}

void text_entry::save(config_set& owner) { set_config_string(owner.section, key, value); }

// ---- spacer_entry

spacer_entry::spacer_entry(int height) : config_entry(nullptr, nullptr), height(height) {}

// ---- resolution_entry

namespace {
constexpr int resolution_key_size = 64; // prefixes are short literals

// Load and save both build their key names here, so the two cannot drift apart: prefix "full"
// gives "fullwidth" and "fullheight".
struct resolution_keys {
  char width[resolution_key_size];
  char height[resolution_key_size];
  explicit resolution_keys(const char* prefix) {
    // A null prefix must not reach "%s"; it yields the bare names "width" and "height".
    if (!prefix) prefix = "";
    std::snprintf(width, sizeof width, "%swidth", prefix);
    std::snprintf(height, sizeof height, "%sheight", prefix);
  }
};
}  // namespace

// The prefix travels in the base's key, which is therefore not itself a name in the file.
resolution_entry::resolution_entry(const char* prefix, int* width, int* height,
                                   int default_width, int default_height, int count,
                                   const resolution_choice* choices, const char* label)
    : config_entry(prefix, label),
      width(width),
      height(height),
      default_width(default_width),
      default_height(default_height),
      count(count),
      choices(choices) {}

void resolution_entry::load(config_set& owner) {
  resolution_keys keys(key);
  *width = get_config_int(owner.section, keys.width, default_width);
  *height = get_config_int(owner.section, keys.height, default_height);
}

void resolution_entry::save(config_set& owner) {
  resolution_keys keys(key);
  set_config_int(owner.section, keys.width, *width);
  set_config_int(owner.section, keys.height, *height);
}

