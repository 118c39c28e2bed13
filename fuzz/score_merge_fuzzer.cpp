// Fuzzes merging another score file: the tables stay ordered, an entry leaves only for better
// ones, the file gets exactly the merged tables and the other file is never written.
#include <string>

#include "fuzz_support.h"
#include "score_tables_check.h"
#include "settings/game_settings.h"

namespace {

// A "morli.cfg" with settings and full, ordered tables for the merged surface.
std::string own_file() {
  std::string text = "[game]\nvismode = 1\nstars = 2\n\n";
  for (int type = 0; type < game_type_count; ++type) {
    text += type == 0 ? "[sphere]\n" : "[sphere" + std::to_string(type) + "]\n";
    for (int p = 0; p < highscore_places; ++p) {
      std::string n = std::to_string(p);
      text += "name" + n + " = player" + n + "\nscore" + n + " = " + std::to_string(1000 - 100 * p) +
              "\nplaytime" + n + " = " + std::to_string(60 + p) + "\ntime" + n + " = " +
              std::to_string(1700000000 + p) + "\n";
    }
    text += "\n";
  }
  return text;
}

bool ordered(const score_table& table) {
  for (int p = 1; p < highscore_places; ++p)
    if (table[p].score > table[p - 1].score) return false;
  return true;
}

bool holds(const score_table& table, const highscore_entry& e) {
  for (const highscore_entry& x : table)
    if (same_entry(x, e)) return true;
  return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_set_up();
  static const std::string own = own_file();
  fuzz_write_file(config_file_name(), own);
  fuzz_write_file("other.cfg", data, size);
  static score_tables before, reloaded;
  read_book_tables("sphere", before);
  static score_book book({"sphere"});
  book.load();
  book.merge("other.cfg");
  const score_tables& merged = *book.tables("sphere");

  FUZZ_CHECK(names_terminated(merged));
  for (int t = 0; t < game_type_count; ++t) {
    FUZZ_CHECK(ordered(merged[t]));
    // An old entry may only be pushed out by ten entries at least as good.
    for (const highscore_entry& e : before[t])
      FUZZ_CHECK(holds(merged[t], e) || merged[t][highscore_places - 1].score >= e.score);
  }
  read_book_tables("sphere", reloaded);
  FUZZ_CHECK(same_tables(merged, reloaded));

  std::string other(reinterpret_cast<const char*>(data), size);
  FILE* f = std::fopen("other.cfg", "rb");
  FUZZ_CHECK(f != nullptr);
  std::string now;
  char chunk[4096];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) now.append(chunk, n);
  std::fclose(f);
  FUZZ_CHECK(now == other);
  return 0;
}
