// What the sources of one folder of src/ reach through their includes, followed from header to
// header as the compiler does: the project's headers (written "room/file.h", found under src/)
// and the system's (in angle brackets). For tests that hold a room to what it may use.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

struct include_reach {
  // Every header reached, with the file that first included it (to say how it was reached).
  std::map<std::string, std::string> project; // "settings/game_settings.h" -> its includer
  std::map<std::string, std::string> system;  // "allegro.h" -> its includer
  std::vector<std::string> sources;           // the folder's own files, "game/worm.cpp", ...
  std::vector<std::string> unresolved;        // quoted includes found nowhere under src/
};

// The chain from one of the folder's files to a reached header, by first includers:
// "game/recording_file.cpp -> playfields/catalog.h -> playfields/playfield.h".
inline std::string include_chain(const include_reach& r, const std::string& header, bool system) {
  std::string chain = header;
  const auto& first = system ? r.system : r.project;
  auto step = first.find(header);
  if (step == first.end()) return chain;
  for (int guard = 0; guard < 64; ++guard) { // a guard against headers that include each other
    chain = step->second + " -> " + chain;
    step = r.project.find(step->second);
    if (step == r.project.end()) break;
  }
  return chain;
}

inline include_reach reach_of_folder(const std::string& src_dir, const std::string& folder) {
  namespace fs = std::filesystem;
  include_reach r;
  for (const fs::directory_entry& e : fs::directory_iterator(fs::path(src_dir) / folder)) {
    const std::string ext = e.path().extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    r.sources.push_back(folder + "/" + e.path().filename().string());
  }
  std::vector<std::string> todo = r.sources;
  const std::regex include_line(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  while (!todo.empty()) {
    const std::string file = todo.back();
    todo.pop_back();
    std::ifstream in(fs::path(src_dir) / file);
    for (std::string line; std::getline(in, line);) {
      std::smatch m;
      if (!std::regex_search(line, m, include_line)) continue;
      const std::string name = m[2];
      if (m[1] == "<") {
        r.system.emplace(name, file);
        continue;
      }
      if (!fs::exists(fs::path(src_dir) / name)) {
        r.unresolved.push_back(file + ": " + name);
        continue;
      }
      if (r.project.emplace(name, file).second) todo.push_back(name);
    }
  }
  return r;
}

// The project's headers reached in these rooms ("settings/", ...), each with its chain.
inline std::vector<std::string> reached_in(const include_reach& r,
                                           const std::vector<std::string>& rooms) {
  std::vector<std::string> found;
  for (const auto& [header, by] : r.project)
    for (const std::string& room : rooms)
      if (header.rfind(room, 0) == 0) found.push_back(include_chain(r, header, false));
  return found;
}

// The system headers reached whose names begin so ("allegro", "loadpng"), each with its chain.
inline std::vector<std::string> system_reached(const include_reach& r,
                                               const std::vector<std::string>& prefixes) {
  std::vector<std::string> found;
  for (const auto& [header, by] : r.system)
    for (const std::string& prefix : prefixes)
      if (header.rfind(prefix, 0) == 0) found.push_back(include_chain(r, header, true));
  return found;
}
