// The recordings kept beside "morli.cfg", in the folder "replays":
//
//   replays/last.replay                 the last game played, ended or left while paused
//   replays/SECTION-TIME-SCORE.replay   a high-score entry: SECTION is the section of its table
//                                       in "morli.cfg" ("sphere", "sphere1", ...), TIME when its
//                                       game ended (seconds since 1970), SCORE its score
//
// An entry's place is not in the name, for it changes as better scores come. Only recordings
// that replay exactly as their game was played are kept. Each file is written whole (a new file,
// then a rename); a write that fails is told with the failed saves (report_failed_saves).
#pragma once

#include <string>

#include "scores/highscore_table.h"

std::string replay_folder();    // "replays" beside "morli.cfg"
std::string last_replay_path(); // the last game's file

// The file of an entry of table `type` of the surface with this key (which it may lack).
std::string entry_replay_path(const char* key, int type, const highscore_entry& e);
bool entry_has_replay(const char* key, int type, const highscore_entry& e);

// The recording of the game that ended or was left last becomes the last game's file; when that
// game finished, it also waits for the game's table entry (the surface with this key, table
// `type`, `score`). forget_last_recording removes that file, and nothing waits: the last game
// has no recording that shows it.
void keep_last_recording(const std::string& bytes, const char* key, int type, int score,
                         bool finished);
void forget_last_recording();

// The entry just put into table `type` of the surface with this key: the waiting recording is
// written as its file when it is that game's (the same surface, type and score), and waits no
// longer. Anything else (a merged score, a test's) has no recording.
void file_entry_replay(const char* key, int type, const highscore_entry& e);

// The tables of this key have reached the disk: removes the files of entries no longer in them
// (pushed out by better scores, cleared, merged over). Other files stay.
void drop_departed_replays(const char* key, const score_tables& tables);

// The file of the best entry with a recording in any table of the catalog (the highest score;
// of equal scores the earliest). False when no entry has one.
bool best_table_replay(std::string& path);

// The first recording that could not be written since the last call: its file and the reason
// (an errno value). False when none failed.
bool take_replay_save_error(std::string& path, int& error);
