// Fuzzes the configuration store with any text: what it writes reads back as the library read
// the original, and a new key set in any section is found there.
#include <map>
#include <string>

#include "common/config_view.h"
#include "fuzz_support.h"
#include "support/config_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_set_up();
  if (!select_config_text(reinterpret_cast<const char*>(data), size)) return 0;
  config_view original = view_selected();
  std::string written = selected_config_text();
  FUZZ_CHECK(select_config_text(written.data(), written.size()));
  FUZZ_CHECK(view_selected() == original);

  // A key added to each section reads back from that section, and nothing else changes.
  const char** sections = nullptr;
  int count = list_config_sections(&sections);
  std::map<std::string, std::string> added;
  for (int j = 0; j < count && j < 64; ++j) {
    std::string section = sections[j];
    if (section.size() < 2 || section.front() != '[' || section.back() != ']') continue;
    std::string bare = section.substr(1, section.size() - 2);
    // Names the game's calls cannot spell: the library takes "" as no section, a leading "[" as
    // its own bracket, cuts a name at its first "]" and after 255 bytes, brackets included. The
    // game's names are short and hold no brackets.
    if (bare.empty() || bare[0] == '[' || bare.find(']') != std::string::npos) continue;
    if (section.size() > 255) continue;
    set_config_string(bare.c_str(), "fuzzadded", bare.c_str());
    added[config_name_key(section) + "|fuzzadded"] = bare;
  }
  free_config_entries(&sections);
  config_view now = view_selected();
  for (const auto& [where, value] : added)
    FUZZ_CHECK_SAYING(now.count(where) && now[where] == value,
                      "added " + where + " missing in:\n" + fuzz_visible(selected_config_text()));
  for (const auto& [where, value] : original)
    if (added.count(where) == 0)
      FUZZ_CHECK_SAYING(now.count(where) && now[where] == value,
                        "kept " + where + " changed in:\n" + fuzz_visible(selected_config_text()));
  return 0;
}
