// Sound: the library's sound driver, the game's synthesised samples in it, and the one call
// that plays them. Without a sound device everything here quietly does nothing.
#pragma once

#include <allegro.h>

#include "support/sound_synth.h"

// The "Sound:" setting: 0 Off, 1 Quiet, 2 Normal, 3 Loud.
constexpr int sound_level_count = 4;
constexpr int default_sound_level = 2;

// Installs the library's sound with autodetection (no device: silent play, no message), makes
// the samples and sets the level. Never fails.
void start_sound(int level);
void stop_sound(); // frees the samples and the driver

void set_sound_level(int level); // takes effect with the next sound; outside 0-3 reads as Normal
int sound_volume(int level);     // the library's volume 0-255 for a level; 0 at Off

// Starts a sound and returns at once. pan 0 (left) .. 255 (right); rate in thousandths of the
// sample's own rate, which raises the pitch and shortens the sound alike.
void play_sound(sound_id id, int rate = 1000, int pan = 128);

// The catch sound of a piece worth `value`, at its pitch (Hunt's prey has its own sound).
void play_catch_sound(bool hunt, int value, int pan);

// Test seam: every sound goes to `player` instead of the library's play_sample while it is set;
// nullptr restores the library. sound_sample tells the tests which sample is which.
using sample_player = void (*)(const SAMPLE* sample, int volume, int pan, int rate);
void set_sample_player(sample_player player);
const SAMPLE* sound_sample(sound_id id);
