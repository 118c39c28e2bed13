// Races: the ghost a new game runs beside (game/ghost.h), where it comes from (the options'
// "Ghost:", R on a table's row, a file named on the command line), how its file is opened, and
// what play and watching keep of it. A race starts from the ghost's seed on its surface and game
// type, so that the player's game begins where the ghost's began; it changes nothing else of the
// player's game but the one header field that names the ghost (recording_header::ghost).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/ghost.h"
#include "game/recording_file.h"
#include "scores/score_screens.h"
#include "settings/game_settings.h"
#include "view/ghost_picture.h"

class score_book;
class wormgame;

// The key that hides and shows the ghost, in play and while watching.
constexpr int ghost_key = KEY_H;

// A recording file opened to be raced, or the one line why it cannot be (as --check-replay words
// it: "damaged (checksum)", "not a Morli recording", "unknown surface \"xyz\"", ...).
struct race_file {
  bool ok = false;
  std::string reason;
  std::string path;
  std::string bytes;         // the whole file, as read
  opened_recording opened;   // its recording and surface
  std::uint64_t id = 0;      // what names it: its entry's id, or one made from its bytes
};

// Opens the file at `path` to be raced under the id `id` (0: one made from the file's bytes, for
// a file from elsewhere, so that the same file always has the same). It must open as
// open_recording_file opens it; a file without a checksum (format 1) must also replay as it says.
race_file open_race_file(const char* path, std::uint64_t id = 0);

// A race in play: the ghost, the play time of the game it runs beside, and whether the player
// hid it (the race goes on, its line stays).
struct ghost_race {
  ghost runner;
  std::int64_t play_micros = 0;
  bool hidden = false;

  // After each step of the player's game, `micros` long: the ghost stands where its game stood
  // at the same play time.
  void follow(int micros);
  // What the view draws of it.
  ghost_sight sight() const;
};

// A race on `f` (ok): its ghost at the start, its file kept in replays/ when it is not there yet
// (keep_ghost_file), so that the raced game can be watched with its ghost later. Null for a
// game type without a game. Prepares the ghost's surface first when it is not.
std::unique_ptr<ghost_race> start_race(race_file& f);

// Makes g, a game on the ghost's surface of the ghost's type, begin as a race against `race`:
// reset from the ghost's seed, its recording naming the ghost.
void begin_race(wormgame& g, const ghost_race& race);

// The file the options' "Ghost:" choice (ghost_your_best, ghost_table_best) races in a new game of table
// `type` of the surface with this key: its best entry with a recording that opens to be raced
// (under the name `lastname` for ghost_your_best), else none (false).
bool chosen_race(const score_book& book, const char* key, int type, int choice,
                 const char* lastname, race_file& out);

// A race asked for before the next new game (R on a table's row, --race-replay), taken once.
void request_race(race_file f);
bool race_requested();
bool take_requested_race(race_file& out);

// The table screen's racer (show_scores): opens the row's file to be raced and asks for the race,
// or tells why it cannot be raced in a notice (and the table stays).
replay_racer table_racer();

// The ghost the recording with header `raced` names, when its file is in replays/ (the raced
// game's table: its surface and game type) and ends as named, loaded into g; false otherwise.
bool open_named_ghost(const recording_header& raced, ghost& g);
