// The checking thread: replays recordings beside the screens, so that no screen waits for one.
// Private to scores/: recording_checks.h and recording_trust.h are what the rest of the program
// asks.
#pragma once

#include <cstdint>
#include <functional>

struct check_progress;

// A check to run on the thread. It reads only what it was given (copies, a surface of its own),
// hands `progress` to check_recording, and returns false when that was interrupted before its
// end (it then left nothing behind that a second run would not make).
using check_job = std::function<bool(const check_progress& progress)>;

// Runs after the game checks before it, in the order they came: the recordings of games that
// ended or were left, and those the last run left pending.
void run_game_check(check_job job);

// Runs once no game check waits; one under way is interrupted when a game check comes, and runs
// again after it. For finding out which files can be trusted, which nothing waits for.
void run_file_check(check_job job);

// Game checks queued or under way.
bool game_checks_waiting();
// How far the game check under way got (0..1); 0 when none runs.
double game_check_progress();
// Waits until no game check waits, or `most_ms` have passed (< 0: no limit). True when none waits.
bool wait_for_game_checks(int most_ms = -1);

// Changes whenever a check has ended: a screen that shows what checks found looks again then.
std::uint64_t checks_ended();
// Checks of either kind queued or under way.
bool checks_waiting();

// Interrupts the check under way; the game checks still queued run with their stop already set
// (each notices before it begins), the file checks are dropped; then the thread ends. A later
// check starts it anew.
void stop_checks();
