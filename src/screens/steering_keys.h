// The steering keys around a game: read once per frame as the step's input, and held keys that
// must not reach the screens that follow.
#pragma once

#include "game/steering.h"

// The steering keys of the settings, or the first joystick when "Joystick control:" is on and
// one is there (polled here). The frame loop's input step.
steering_input read_steering();

// One of the four steering keys of the settings, and whether one of them is held now.
bool is_steering_key(int code);
bool steering_key_held();

// Rests until none of the four steering keys is held, then empties the key buffer: a key held
// through the end of a game must not move the menu or type into the name entry that follow.
void wait_for_steering_release();
