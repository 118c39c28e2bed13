// The high-score screens: one table with clearing, and merging another score file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

class playfield;
class score_book;
struct highscore_entry;

// Watching the recording of an entry of table `type` of surface `s`, kept in the file at `path`,
// until it ends or the watcher leaves. The table screen knows nothing of games: its caller hands
// it the watcher. The screen is restored afterwards.
using replay_watcher = std::function<void(const char* path, const playfield& s, int type,
                                          const highscore_entry& e)>;

// Racing the recording of such an entry (R on its row): true when the race is to start, and the
// table closes for it; false leaves the table as it was.
using replay_racer = std::function<bool(const char* path, const playfield& s, int type,
                                        const highscore_entry& e)>;

// Shows table `type` of the surface ("Sphere: Hunt") as the book holds it, place `highlight`
// (0-9) in the highlight style or none for -1. Left/Right step through the game types, Page
// Up/Page Down through the surfaces of the catalog (when the surface is one of them). "Clear
// highscores" asks "Clear Sphere: Hunt?"; Yes empties that table and saves the book; either way
// the table shows again, until "Ok" or Escape.
// With a watcher, rows whose entry has a recording (scores/replay_files.h) show a mark and can be
// chosen: Up and Down reach them and the buttons, Enter watches; then the table shows again with
// the cursor on that row. Without one (the default) no row is offered. With a racer too, R on
// such a row races its game.
void show_scores(score_book& book, playfield& s, int type, int highlight,
                 const replay_watcher& watch = nullptr, const replay_racer& race = nullptr);

// Asks for a score file with the game's file selector and merges it into every table of the
// book, then says in one short notice what came of it, or why the file could not be read.
// Nothing happens after "Cancel". The screen looks afterwards as it did before.
void merge_score_file(score_book& book);

struct merge_count;
// The notice after a merge of the file at `path` (only its name is shown): "Merged 7 scores from
// other.cfg", "No new scores in other.cfg" or "other.cfg holds no high scores".
void format_merge_notice(char* out, std::size_t size, const char* path, const merge_count& c);

// The notice for a chosen file that cannot be read (only its name is shown): "other.cfg: not
// found", "other.cfg: permission denied", "other.cfg: not a file" or "other.cfg: cannot be read",
// by the errno value `error`.
void format_file_problem(char* out, std::size_t size, const char* path, int error);
