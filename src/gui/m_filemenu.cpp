// The file menu: one line per file below a folder, and the path of the line chosen.
#include "gui/m_filemenu.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "gui/menu_items.h"
#include "platform/directory.h"

namespace {

constexpr char folder_separator = '\\'; // between folder names in a line's text

struct folder_walk {
  std::vector<std::string> lines;
  std::vector<folder_id> open_folders; // the folders being listed, outermost first
};

bool can_read(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "r");
  if (!f) return false;
  std::fclose(f);
  return true;
}

// Adds the files below path, each as prefix + its relative path.
void list_folder(folder_walk& walk, const std::string& path, const std::string& prefix) {
  if ((int)walk.lines.size() >= FILEMENU_MAX_LINES) return;
  folder_id id;
  if (!identify_folder(path.c_str(), &id)) return;
  // A link back into a folder that is being listed would repeat it without end.
  for (const folder_id& open : walk.open_folders)
    if (open == id) return;

  directory_listing* listing = open_directory(path.c_str());
  if (!listing) return;
  walk.open_folders.push_back(id);
  directory_entry entry;
  while ((int)walk.lines.size() < FILEMENU_MAX_LINES && read_directory(listing, &entry)) {
    if (entry.name[0] == '.') continue; // hidden names, and the folder and its parent
    const std::string text = prefix + entry.name;
    if ((int)text.size() >= FILEMENU_PATH_SIZE) continue; // could not be handed back
    const std::string full = path + "/" + entry.name;
    if (entry.kind == entry_kind::file) {
      if (can_read(full)) walk.lines.push_back(text);
    } else if (entry.kind == entry_kind::folder) {
      list_folder(walk, full, text + folder_separator);
    }
    // Anything else (pipes, devices, broken links) is neither a file to open nor a folder.
  }
  walk.open_folders.pop_back();
  close_directory(listing);
}

// Files directly in the folder before those in subfolders, then byte order.
bool line_before(const std::string& a, const std::string& b) {
  const bool a_nested = a.find(folder_separator) != std::string::npos;
  const bool b_nested = b.find(folder_separator) != std::string::npos;
  if (a_nested != b_nested) return b_nested;
  return std::strcmp(a.c_str(), b.c_str()) < 0;
}

} // namespace

std::vector<std::string> filemenu_lines(const char* folder) {
  folder_walk walk;
  if (folder && *folder) list_folder(walk, folder, "");
  std::sort(walk.lines.begin(), walk.lines.end(), line_before);
  return walk.lines;
}

m_filemenu::m_filemenu(const char* folder) {
  for (const std::string& line : filemenu_lines(folder))
    add(new m_text(line.c_str(), 1, nullptr));
}

void m_filemenu::close(int result) {
  if (result == 1 && focus) {
    const char* text = static_cast<m_text*>(focus)->text;
    std::snprintf(chosen, sizeof chosen, "%s", text ? text : "");
  }
  m_menu::close(result);
}
