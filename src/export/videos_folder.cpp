// The videos folder from the user's dirs file, and the saved files' names.
#include "export/videos_folder.h"

#include <cctype>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>

#include "game/recording.h"
#include "support/game_types.h"

namespace {

// Chooses a directory for saved files and builds their name stem. videos_folder() reads the
// environment and the dirs file, then passes the text to videos_dir_in(), which parses it without
// touching either. An empty result there leads to the default under the home. Unset and empty
// variables count alike, as env() returns "" for both.
std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

std::string lowered(const std::string& s) {
  std::string out;
  for (char c : s) {
    // std::isalnum is undefined for negative char values, hence the cast.
    const unsigned char u = static_cast<unsigned char>(c);
    out += std::isalnum(u) ? static_cast<char>(std::tolower(u)) : '-';
  }
  return out;
}

}  // namespace

std::string videos_dir_in(const std::string& text, const std::string& home) {
  std::istringstream lines(text);
  std::string line, found;
  const std::string key = "XDG_VIDEOS_DIR=";
  while (std::getline(lines, line)) {
    std::size_t at = line.find_first_not_of(" \t");
    // Leading blanks are allowed; a line starting with '#' fails the comparison.
    if (at == std::string::npos || line.compare(at, key.size(), key) != 0) continue;
    std::string value = line.substr(at + key.size());
    if (value.size() < 2 || value.front() != '"') continue;
    const std::size_t close = value.find('"', 1);
    if (close == std::string::npos) continue;
    value = value.substr(1, close - 1);
    if (value.rfind("$HOME", 0) == 0) {
      if (home.empty()) continue;
      // With home "/home/me", "$HOME/Films/" becomes "/home/me/Films/", and the loop below drops
      // the final slash.
      value = home + value.substr(5);
    } else if (value.empty() || value[0] != '/') {
      continue; // only "$HOME/..." or an absolute path, as the format says
    }
    while (value.size() > 1 && value.back() == '/') value.pop_back();
    std::string bare_home = home;
    while (bare_home.size() > 1 && bare_home.back() == '/') bare_home.pop_back();
    // Naming the home also clears a folder found on an earlier line.
    found = value == bare_home ? "" : value; // the last line that names it holds
  }
  return found;
}

std::string videos_folder() {
  const std::string home = env("HOME");
  std::string config = env("XDG_CONFIG_HOME");
  if (config.empty() || config[0] != '/') config = home.empty() ? "" : home + "/.config";
  if (!config.empty()) {
    std::ifstream in(config + "/user-dirs.dirs");
    // A file that can't be opened yields empty text, so the default applies.
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    const std::string named = videos_dir_in(text, home);
    if (!named.empty()) return named;
  }
  return home.empty() ? "" : home + "/Videos";
}

std::string shared_file_stem(const recording_header& h, int score) {
  std::string stem = "morli-" + lowered(h.surface.empty() ? "game" : h.surface) + "-" +
                     lowered(game_type_name(h.type)) + "-" + std::to_string(score);
  if (h.entry.end_time > 0) {
    const std::time_t t = static_cast<std::time_t>(h.entry.end_time);
    std::tm parts{};
    char date[32];
    // If either call fails, the stem simply goes without its date.
    if (localtime_r(&t, &parts) && std::strftime(date, sizeof date, "-%Y-%m-%d-%H%M", &parts))
      stem += date;
  }
  return stem;
}
