// The program's arguments:
//
//   morli                              plays
//   morli --check-replay FILE...       checks recordings without a display, then ends
//   morli --play-replay FILE           checks the recording, then shows it instead of the menu
//
// Anything else is refused with the usage on standard error and exit status 2.
#pragma once

#include <cstdio>

struct command_line_result {
  bool done = false; // the program ends now, with `status`, without opening the game
  int status = 0;
};

// Does what the arguments ask for before the game starts.
command_line_result take_command_line(int argc, char** argv);

// Replays each recording by the step alone and prints one line for it to `out`: the surface,
// game type, score, frames, play time and "ok" or "differs at frame N", or why it cannot be read.
// Returns 0 when all are ok, 1 when one differs, 2 when one cannot be read.
int check_replay_files(int count, char* const* paths, std::FILE* out);

// In place of the main menu, once the display is up: when --play-replay named a recording,
// watches it until its end or Escape and returns true.
bool watch_requested_replay();
