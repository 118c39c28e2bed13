// The recordings kept beside "morli.cfg", in the folder "replays":
//
//   replays/last.replay              the last game played, ended or left while paused
//   replays/SECTION.ID.replay        the game of a high-score entry: SECTION is the section of its
//                                    table in "morli.cfg" ("sphere", "sphere1", ...), ID the
//                                    game's id in 16 hexadecimal digits, which the entry's key
//                                    "replayP" names (scores/highscore_table.h)
//
// Version 1.1.0 named an entry's file SECTION-TIME-SCORE.replay (TIME when its game ended, SCORE
// its score), so two entries of one second and score shared a file, and it removes every such
// file its tables do not list; it leaves the files named by id alone (and shows no mark for
// them). Its files are adopted: renamed to the id form for their entry. Only recordings that
// replay exactly as their game was played are kept. Each file is written whole (a new file, then
// a rename); a write that fails is told with the failed saves (report_failed_saves).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "scores/highscore_table.h"

struct finished_game;

std::string replay_folder();    // "replays" beside "morli.cfg"
std::string last_replay_path(); // the last game's file

// A new game's id: random, never 0.
std::uint64_t fresh_recording_id();

// The file of the recording `id` of table `type` of the surface with this key, and whether the
// entry's recording is there.
std::string entry_replay_path(const char* key, int type, std::uint64_t id);
bool entry_has_replay(const char* key, int type, const highscore_entry& e);
// Where 1.1.0 kept the recording of entry e of that table, until it is adopted.
std::string released_replay_path(const char* key, int type, const highscore_entry& e);

// The game that ended or was left last: its recording becomes the last game's file when it is
// kept (finished_game::recording_kept), else that file is removed, for it no longer shows the
// last game.
void keep_last_game(const finished_game& g);

// Writes the recording of g, which made entry e of table `type` of the surface with this key,
// as that entry's file, its header naming the entry (the player's name, the end time and the
// table). False when it is not kept or could not be written.
bool write_entry_replay(const char* key, int type, const finished_game& g,
                        const highscore_entry& e);
void remove_entry_replay(const char* key, int type, std::uint64_t id);

// The files of the tables' entries that have none yet, named as 1.1.0 names them: each renamed
// to the id form for the one entry of its table whose end time and score it names (two such
// entries leave it as it is), with a fresh id. What was renamed is added to `adopted`, to be put
// back (put_back_adopted) when the tables cannot be saved.
struct adopted_replay {
  std::string from, to;
};
void adopt_released_replays(const char* key, score_tables& tables,
                            std::vector<adopted_replay>& adopted);
void put_back_adopted(const std::vector<adopted_replay>& adopted);

// Keeps `bytes`, a recording raced as a ghost that came from elsewhere (a friend's file), as the
// file of id `id` of table `type` of the surface with this key, unless a file is there already:
// the raced game's recording names it by that id, so that watching it later shows its ghost. It
// stays while the recording of an entry of that table names it (drop_departed_replays). False
// when it could not be written.
bool keep_ghost_file(const char* key, int type, std::uint64_t id, const std::string& bytes);

// The tables of this key have reached the disk: removes the files of entries no longer in them
// (pushed out by better scores, cleared, merged over), in either form, but not a file that the
// recording of an entry still in them names as its ghost. Other files stay.
void drop_departed_replays(const char* key, const score_tables& tables);

// The first recording that could not be written since the last call: its file and the reason
// (an errno value). False when none failed.
bool take_replay_save_error(std::string& path, int& error);
