// What the library holds in its selected configuration, as one comparable map: every
// (section, key) it lists, keyed without case as the library compares names, with the value it
// reads for it. Shared by the configuration store's tests and its fuzzer.
#pragma once

#include <allegro.h>

#include <map>
#include <string>

using config_view = std::map<std::string, std::string>;

// A name as the library compares it: without case, also in the 8-bit range ("Ø" is "ø").
inline std::string config_name_key(std::string name) {
  for (char& c : name) c = static_cast<char>(utolower(static_cast<unsigned char>(c)));
  return name;
}

inline config_view view_selected() {
  config_view view;
  const char** sections = nullptr;
  const char** names = nullptr;
  int n = list_config_entries(nullptr, &names);
  for (int i = 0; i < n; ++i)
    view["|" + config_name_key(names[i])] = get_config_string(nullptr, names[i], "");
  int s = list_config_sections(&sections);
  for (int j = 0; j < s; ++j) {
    n = list_config_entries(sections[j], &names);
    for (int i = 0; i < n; ++i)
      view[config_name_key(sections[j]) + "|" + config_name_key(names[i])] =
          get_config_string(sections[j], names[i], "");
  }
  free_config_entries(&names);
  free_config_entries(&sections);
  return view;
}
