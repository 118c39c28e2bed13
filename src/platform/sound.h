// Sound: the library's sound driver, the samples given to it by number, and the one call that
// plays them. Without a sound device everything here quietly does nothing.
#pragma once

#include <allegro.h>

#include <cstdint>

// The "Sound:" setting: 0 Off, 1 Quiet, 2 Normal, 3 Loud.
constexpr int sound_level_count = 4;
constexpr int default_sound_level = 2;

// Sample numbers run from 0 to max_sound_samples - 1; what each one holds is the caller's.
constexpr int max_sound_samples = 16;

// Installs the library's sound with autodetection (no device: silent play, no message) and sets
// the level. Never fails.
void start_sound(int level);
void stop_sound(); // frees the samples and the driver

// Holds `length` values of 16-bit signed mono at `rate` per second as sample `id`, in place of
// whatever it held. False (and the sample left empty) for an id out of range or no memory.
bool set_sound_sample(int id, const std::int16_t* wave, int length, int rate);

void set_sound_level(int level); // takes effect with the next sound; outside 0-3 reads as Normal
int sound_volume(int level);     // the library's volume 0-255 for a level; 0 at Off

// Starts sample `id` and returns at once; an empty or unknown id plays nothing. pan 0 (left) ..
// 255 (right); rate in thousandths of the sample's own rate, which raises the pitch and
// shortens the sound alike.
void play_sound(int id, int rate = 1000, int pan = 128);

// Which sample is which, for the tests that catch sounds (platform/test_seams.h).
const SAMPLE* sound_sample(int id);
