// config_set: an owned list of config entries stored in one section of one configuration file.
#pragma once

#include "gui/node.h"

class config_entry;
class m_menu;

class config_set {
 public:
  explicit config_set(const char* section);
  ~config_set(); // writes every entry to the file (if one was loaded), then frees the entries
  config_set(const config_set&) = delete;
  config_set& operator=(const config_set&) = delete;

  void add(config_entry* entry);       // appended; owned from now on
  void load(const char* file_name);    // selects the file and reads every entry
  void save();                         // writes every entry; nothing before the first load
  void build_menu(m_menu& menu);       // one line per entry, in order
  void apply_menu();                   // every line back into its setting, then save
  // The line of the entry with this key, while the menu is up, shows its setting as changed
  // meanwhile by other means (F11 for "Run in a window").
  void show_in_menu(const char* key);

  const char* file = nullptr; // not owned
  const char* section;        // not owned
  node entries;               // list head
};
