// The game's configuration files: read as data into the library, written back by write-and-rename.
#include "support/config_store.h"

#include <allegro.h>
#include <strings.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/whole_file.h"

namespace {

// The file whose text is selected now, and whether it may be replaced: only a file that was read
// whole (or was not there) is ever written over, so nothing unread is lost.
std::string selected_file;
bool selected_file_replaceable = false;

bool within_limits(const char* text, std::size_t size) {
  if (size > max_config_bytes) return false;
  return static_cast<std::size_t>(std::count(text, text + size, '\n')) <= max_config_lines;
}

void select_empty() { set_config_data("", 0); }

void append_entry(std::string& out, const char* section, const char* name) {
  const char* value = get_config_string(section, name, "");
  out += name;
  out += " = ";
  out += value ? value : "";
  out += '\n';
}

} // namespace

bool select_config_text(const char* text, std::size_t size) {
  selected_file.clear();
  selected_file_replaceable = false;
  if (!text || !within_limits(text, size)) {
    select_empty();
    return false;
  }
  set_config_data(text, static_cast<int>(size));
  // Read back in the layout the library itself writes: one section per name, each ended by a
  // blank line. The library appends a new key after the last non-blank line that follows its
  // section's header, so without those blank lines it would land in the next section and be lost.
  std::string tidy = selected_config_text();
  set_config_data(tidy.data(), static_cast<int>(tidy.size()));
  return true;
}

std::string selected_config_text() {
  std::string out;
  const char** names = nullptr;
  const char** sections = nullptr;

  int count = list_config_entries(nullptr, &names);
  for (int i = 0; i < count; ++i) append_entry(out, nullptr, names[i]);
  if (count > 0) out += '\n';

  // The library reads every section whose name matches regardless of case as one; write it once.
  int section_count = list_config_sections(&sections);
  std::vector<const char*> written;
  for (int s = 0; s < section_count; ++s) {
    const char* section = sections[s];
    bool seen = std::any_of(written.begin(), written.end(),
                            [&](const char* w) { return strcasecmp(w, section) == 0; });
    if (seen) continue;
    written.push_back(section);
    out += section; // the library lists sections with their brackets
    out += '\n';
    count = list_config_entries(section, &names);
    for (int i = 0; i < count; ++i) append_entry(out, section, names[i]);
    out += '\n';
  }
  free_config_entries(&names);
  free_config_entries(&sections);
  return out;
}

bool select_config_file(const char* file_name) {
  std::string text;
  file_read_result result = read_whole_file(file_name, max_config_bytes, text);
  bool usable = result == file_read_result::read || result == file_read_result::missing;
  if (!usable || !select_config_text(text.data(), text.size())) {
    select_empty();
    selected_file = file_name ? file_name : "";
    selected_file_replaceable = false;
    return false;
  }
  selected_file = file_name;
  selected_file_replaceable = true;
  return true;
}

bool commit_config_file(const char* file_name) {
  if (!file_name || !selected_file_replaceable || selected_file != file_name) return false;
  return replace_whole_file(file_name, selected_config_text());
}
