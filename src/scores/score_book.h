// The score book: the high-score tables of every surface, by the surface's key, as "morli.cfg"
// keeps them, with the recordings of their entries.
#pragma once

#include <string>
#include <vector>

#include "scores/highscore_table.h"

struct finished_game;

class score_book {
 public:
  // A book of the surfaces with these keys (the catalog's: catalog_keys()), their tables empty
  // until load(). Sections of other keys in "morli.cfg" are never read or written.
  explicit score_book(const std::vector<std::string>& keys);
  score_book(const score_book&) = delete;
  score_book& operator=(const score_book&) = delete;

  // The keys, in the order given.
  const std::vector<std::string>& keys() const { return keys_; }

  // The tables of the surface with this key; null for a key the book does not keep (or null).
  // They stay where they are as long as the book does.
  const score_tables* tables(const char* key) const;
  // The same tables, to be changed by the caller: they are written with the next save.
  score_tables* change(const char* key);
  // Place 0 of table `type`, the record to beat; null without such a table.
  const highscore_entry* best(const char* key, int type) const;
  // Whether `score` earns a place in table `type` of the surface with this key.
  bool qualifies(const char* key, int type, int score) const;

  // Reads every table from "morli.cfg". An entry without a recording whose file 1.1.0 named
  // (scores/replay_files.h) adopts it, and the book is saved at once; when that save fails the
  // files are put back as they were, untold (the next load tries again).
  void load();
  // Reads them only, adopting nothing and writing nothing: for a run that only shows them.
  void read();

  // Writes the tables changed since they were last saved into "morli.cfg", committed once (the
  // settings and every other section stay as they are), then removes the recordings that entries
  // on the disk named and that left with them; no other file. True when they are safely on the
  // disk; when not, they stay changed and go with the next save.
  bool save();

  // Enters the finished game g (over, not left while paused) under `name` into its table when it
  // earns a place, with its recording when that is kept (its file is written first, naming the
  // entry; while g's check runs, as the pending file the check will rename, so the entry is
  // stored at once and its recording joins it once proved: store_entry_recording), and saves the
  // book; a recording written for an entry that could not be saved is removed again. The place
  // it took, or -1 (nothing changed) when it earns none.
  int enter(const finished_game& g, const char* name);

  // Empties table `type` of the surface with this key and saves; false when nothing could be
  // saved (or there is no such table).
  bool clear(const char* key, int type);

  // Merges the score file `file_name` into every table of the book (score_tables merging:
  // highscore_table.h), reading it once, then saves once. False, with nothing changed, when it is
  // no readable regular file; adds what it found to *count when one is given.
  bool merge(const char* file_name, merge_count* count = nullptr);

 private:
  struct surface_tables {
    score_tables tables;
    bool changed = false;            // since it was last saved or loaded
    std::vector<std::string> named; // the recordings its entries name on the disk (files_named)
  };
  surface_tables* find(const char* key);
  const surface_tables* find(const char* key) const;
  bool save_changed(bool told); // save(), its failure kept for report_failed_saves when told

  std::vector<std::string> keys_;
  std::vector<surface_tables> surfaces_; // one per key, in the same order
};

// The file of the best entry with a recording that may be offered (recording_trust.h) in any
// table of the book (the highest score; of equal scores the earliest). False when no entry has
// one. A better one still being checked is passed over, and its check begun.
bool best_table_replay(const score_book& book, std::string& path);
