// The steering keys around a game: held keys that must not reach the screens that follow.
#pragma once

// Rests until none of the four steering keys is held, then empties the key buffer: a key held
// through the end of a game must not move the menu or type into the name entry that follow.
void wait_for_steering_release();
