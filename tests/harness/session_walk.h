// Session walks: the real main menu run in process as a player lives a session (play, pause,
// options, names, tables, merges, quitting and starting again), each next action chosen at random
// from what the screen offers, checked after every action against a model of "morli.cfg".
//
// Every run of the program is a child process: it builds the settings object, runs main_menu with
// scripted keys and a fixed frame clock, deletes the settings and leaves through exit(), so that
// whatever the real program does at exit happens here too. The parent then reads "morli.cfg"
// from the disk and compares it with the model before it starts the next run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One action of a walk, complete with its choices, so that a list replays without the random
// generator. An action the screen does not offer when its turn comes is skipped.
struct walk_action {
  int kind = 0;
  int a = 0, b = 0;  // what the kind needs: surface and type, frames, line and step, key...
  char text[48] = ""; // a typed name
};

struct walk_options {
  int actions = 40;                // actions of a recorded walk before it quits for good
  double frame_time = 1.0 / 60;    // the fixed frame clock
  int hang_seconds = 120;          // one run of the program taking longer counts as hung
};

struct walk_result {
  bool ok = true;
  std::string fault;               // what broke, prefixed by its kind ("file:", "screen:", ...)
  std::vector<walk_action> actions; // recorded (or replayed) up to and including the failing one
  long long steps = 0;             // actions carried out, the closing ones included
  long long frames = 0;            // game frames played
  int restarts = 0;                // runs of the program after the first
  int games = 0;                   // games started
};

// Sets up what every walk needs (the library without a display, the game's palette, the fonts
// of data_file when it can be read, the surface catalog). Call once before any walk; never
// plays, so nothing a game creates on first use exists before a walk's runs.
void prepare_walks(const char* data_file);

walk_result record_walk(std::uint64_t seed, const walk_options& options);
walk_result replay_walk(const std::vector<walk_action>& actions, const walk_options& options);

// Drops actions one at a time while the replay still fails with the same kind of fault.
std::vector<walk_action> shrink_walk(std::vector<walk_action> actions, const std::string& fault,
                                     const walk_options& options);

std::string describe(const walk_action& a);               // e.g. "new game: Sphere, Hunt"
std::string describe(const std::vector<walk_action>& list); // numbered, one per line
