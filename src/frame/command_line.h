// The program's arguments:
//
//   morli                              plays
//   morli --help, morli --version      the usage (packaging/usage.txt) or "Morli VERSION", then ends
//   morli --check-replay FILE...       checks recordings without a display, then ends
//   morli --play-replay FILE           reads the recording, then checks and shows it in the game
//   morli --race-replay FILE           reads the recording, then plays a game racing it as a ghost
//   morli --replay-info FILE...        prints what each recording's header says, then ends
//   morli --export-replay FILE OUT [--scale N] [--from SECONDS] [--to SECONDS] [--no-sound]
//                                      writes the recording as a video or a GIF without a
//                                      display (frame/export_command.h), then ends
//
// A check that takes longer than a second shows its progress on standard error when that is a
// terminal; Ctrl-C (SIGINT), SIGTERM or SIGHUP stops it and ends the program as the signal does
// (status 128 + N, 130 for Ctrl-C), with the lines of the files already checked printed whole and
// none for the file it stopped in.
// Anything else is refused with exit status 2 and, on standard error, a line that says why
// ("morli: unknown argument: --fast", "morli: --play-replay needs a FILE", "morli: unexpected
// argument: extra"), then the usage's forms.
#pragma once

#include <atomic>
#include <cstdio>

struct command_line_result {
  bool done = false; // the program ends now, with `status`, without opening the game
  int status = 0;
};

// Does what the arguments ask for before the game starts.
command_line_result take_command_line(int argc, char** argv);

// Replays each recording by the step alone and prints one line for it to `out`: the surface,
// game type, score, frames, play time and "ok" or how it differs (replay_verdict), or why it
// cannot be read. Returns 0 when all are ok, 1 when one differs, 2 when one cannot be read; 130
// as soon as `stop` is set, printing nothing more.
int check_replay_files(int count, char* const* paths, std::FILE* out,
                       const std::atomic<bool>* stop = nullptr);

// Prints every field of each recording's header to `out`: a line with the file's name, then one
// indented line a field ("  score: 110"); or the one line of why it cannot be read. Returns 0
// when all could be read, else 2.
int replay_info_files(int count, char* const* paths, std::FILE* out);

// In place of the main menu, once the display is up: when --play-replay named a recording,
// watches it until its end or Escape and returns true, with the program's exit status: 0, or 1
// (its line told on standard error, as --check-replay tells it) when its frames or its end are
// not what it says.
bool watch_requested_replay(int& status);
