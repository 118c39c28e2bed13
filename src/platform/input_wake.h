// Waking a resting menu: the library reports keys and the mouse on its own thread, and a menu
// with nothing to do sleeps until one of those reports comes instead of looking a hundred times
// a second.
#pragma once

#include <cstdint>

// Hooks the library's mouse report; keys report through the key layer. Once, after the mouse
// and keyboard are installed.
void install_input_wake();

// The player did something. Safe from any thread and from a signal handler.
void note_input();

// When note_input() was last called, on the clock of platform/clock.h; 0 before the first call.
std::int64_t last_input_time();

// Sleeps until note_input() or until `ms` milliseconds have passed. True when woken by input;
// every report made before the call is then used up, so the next wait sleeps again.
bool wait_for_input(int ms);
