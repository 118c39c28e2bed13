// The high-score screens: one table with clearing, and merging another score file.
#pragma once

#include <cstddef>
#include <cstdint>

class playfield;

// Shows table `type` of the surface, place `highlight` (0-9) in the highlight style or none
// for -1. Offers "Clear highscores"; a confirmed clear empties the table, saves the surface's
// tables and shows the emptied table.
void show_scores(playfield& s, int type, int highlight);

// Asks for a score file with the library's file selector and merges it into every surface of
// the catalog, then says in one short notice what came of it. The screen looks afterwards as it
// did before.
void merge_score_file();

struct merge_count;
// The notice after a merge of the file at `path` (only its name is shown): "Merged 7 scores from
// other.cfg", "No new scores in other.cfg" or "other.cfg holds no high scores".
void format_merge_notice(char* out, std::size_t size, const char* path, const merge_count& c);

// The small line under a table row: when the game ended, in local time, and how long it took,
// e.g. "Sat Nov  5 14:03:12 05 (Play time: 95 s)".
void format_score_info(char* out, std::size_t size, std::int64_t time, int playtime);

// Test seam: replaces the library's file selector. The chooser gets the path buffer and its
// size and returns whether a file was chosen. nullptr restores the file selector.
using score_file_chooser = bool (*)(char* path, int size);
void set_score_file_chooser(score_file_chooser chooser);

// Test seam: replaces the alert box that shows the notice after a merge. nullptr restores it.
using merge_notice_shower = void (*)(const char* text);
void set_merge_notice_shower(merge_notice_shower shower);
