// Fuzzes the score load from "morli.cfg": names stay in their buffers, a save writes back exactly
// what the tables hold, and saving one surface leaves the others' tables as they were.
#include "fuzz_support.h"
#include "score_tables_check.h"
#include "settings/game_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_set_up();
  fuzz_write_file(config_file_name(), data, size);
  static score_tables sphere, torus, sphere_again, torus_again;
  static score_book book({"sphere"});
  book.load(); // it may adopt nothing: the fuzzer's folder holds no recordings
  read_book_tables("torus", torus);
  for (int t = 0; t < game_type_count; ++t)
    for (int p = 0; p < highscore_places; ++p) sphere[t][p] = (*book.tables("sphere"))[t][p];
  FUZZ_CHECK(names_terminated(sphere) && names_terminated(torus));

  book.change("sphere");
  if (!book.save()) return 0; // a file that is not the game's stays
  read_book_tables("sphere", sphere_again);
  read_book_tables("torus", torus_again);
  FUZZ_CHECK(same_tables(sphere, sphere_again));
  FUZZ_CHECK(same_tables(torus, torus_again));
  return 0;
}
