// The "Surface:" choice by key and by position.
#include "frame/surface_choice.h"

#include <cstdlib>
#include <cstring>

namespace {

// The key and the position of a "surfacekey" text; false when it has no key.
bool read_choice_key(const char* text, std::string& key, bool& has_position, long& position) {
  if (!text) return false;
  const char* space = std::strchr(text, ' ');
  key.assign(text, space ? static_cast<std::size_t>(space - text) : std::strlen(text));
  has_position = false;
  if (space) {
    char* end = nullptr;
    position = std::strtol(space + 1, &end, 10);
    // The number must run to the end of the text: "peanut 6" gives position 6, while "peanut 6x"
    // and "peanut " give the key alone.
    has_position = end != space + 1 && *end == '\0';
  }
  return !key.empty();
}

}  // namespace

int saved_surface_choice(const char* saved_key, int saved_position,
                         const std::vector<std::string>& keys) {
  const int random = static_cast<int>(keys.size());
  int chosen = saved_position;
  std::string key;
  bool has_position = false;
  long position = 0;
  // A saved position that differs from the number outdates the key: "peanut 6" beside 9 stays at
  // 9. A key without a position has nothing to disagree with, so it is followed.
  if (read_choice_key(saved_key, key, has_position, position) &&
      !(has_position && position != saved_position)) {
    if (key == random_surface_key) chosen = random;
    // No match leaves the saved number in place; of equal keys the last one wins.
    for (int i = 0; i < random; ++i)
      if (keys[i] == key) chosen = i;
  }
  // One past the last surface is valid here, as it stands for Random.
  return chosen >= 0 && chosen <= random ? chosen : 0;
}

std::string surface_choice_key(int position, const std::vector<std::string>& keys) {
  const int random = static_cast<int>(keys.size());
  if (position < 0 || position > random) return "";
  const std::string key = position == random ? random_surface_key : keys[position];
  return key.empty() ? "" : key + " " + std::to_string(position);
}
