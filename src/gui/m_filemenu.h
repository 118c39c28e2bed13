// The file menu: one line per file below a folder, and the path of the line chosen.
#pragma once

#include <string>
#include <vector>

#include "gui/menu.h"

constexpr int FILEMENU_MAX_LINES = 256; // files beyond this many are not listed
constexpr int FILEMENU_PATH_SIZE = 1024; // room for a chosen path, terminator included

// The lines of a file menu for folder, in menu order: every file below it (names beginning
// with "." skipped, at most 256) as its path relative to folder with a backslash between
// folder names; files directly in the folder first, then by byte order. Folders reached again
// through a link (a link to the folder itself or to one of its parents) are not entered again.
// The working folder is never changed.
std::vector<std::string> filemenu_lines(const char* folder);

class m_filemenu : public m_menu {
public:
  char chosen[FILEMENU_PATH_SIZE] = {}; // the path of the line chosen last

  explicit m_filemenu(const char* folder);

  // Closing with 1 (a line chosen) copies the focused line's path into chosen first.
  void close(int result) override;
};
