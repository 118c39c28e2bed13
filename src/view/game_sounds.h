// How a game is heard, on the sound edge: its synthesised effects as the edge's samples (the
// sample number is the sound_id), the sounds of a step, and the menus' tick and click.
#pragma once

#include "platform/sound.h"
#include "support/sound_synth.h"

class game;
struct camera_rig;

// Starts the sound edge at `level`, makes every effect into its sample and gives the menus
// their two sounds. Never fails: a sample that cannot be made stays silent.
void start_game_sounds(int level);

// The catch sound of a piece worth `value`, at its pitch (Hunt's prey has its own sound).
void play_catch_sound(bool hunt, int value, int pan);

// The sounds of g's last step: a catch (at its piece's pitch, panned to where the camera shows
// it), a death.
void play_step_sounds(const game& g, const camera_rig& camera);
