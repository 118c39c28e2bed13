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

// A sound as the edge plays it: its sample, its rate in thousandths of the sample's own, its pan
// (0 left .. 255 right).
struct step_sound {
  sound_id id = sound_catch;
  int rate = 1000;
  int pan = 128;
};

// What one step makes heard: at most a catch and a death.
struct step_sounds {
  step_sound sounds[2];
  int count = 0;
};

// The catch sound of a piece worth `value`, at its pitch (Hunt's prey has its own sound).
step_sound catch_sound(bool hunt, int value, int pan);

// The sounds of g's last step: a catch (at its piece's pitch, panned to where the camera shows
// it), a death. The one mapping from a step to what is heard: played by play_step_sounds, mixed
// into a track by an export.
step_sounds sounds_of_step(const game& g, const camera_rig& camera);
void play_step_sounds(const game& g, const camera_rig& camera);
