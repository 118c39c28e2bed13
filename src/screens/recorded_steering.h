// For end-to-end tests: every new game plays the steering of one recorded game, so that a game
// started from the real menus ends the same way on every run.
//
// When the environment names a readable recording in MORLI_TEST_STEERING, a new game takes the
// recording's seed (fresh_game_seed) and, frame by frame, its frame times and steering in place
// of the clock and the keys; Escape, the focus and the pacing work as ever. Past the recording's
// last frame the keys and the clock steer again. The surface and game type are the menu's: a
// test chooses the recording's; "Random" chooses the recording's surface. Without the variable
// nothing changes.
#pragma once

#include <cstdint>

struct recorded_frame;

// The recorded frame a game's frame `index` (from 0) plays, or null when none is recorded.
const recorded_frame* recorded_steering(std::uint32_t index);

// The recording's seed, when there is one.
bool recorded_steering_seed(std::uint32_t& seed);

// The key of the recording's surface, or null when there is no recording.
const char* recorded_steering_surface();

// Called as a game playing the recording's steering crashes: when MORLI_TEST_CRASH_NOTE names a
// file, adds the line "crashed" to it, so that a test can act within the second of the sparks.
void note_recorded_crash();
