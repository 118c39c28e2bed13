// Sound synthesis: the game's few effects made from sine waves and noise as 16-bit mono samples.
// Pure code: no library, no files; the same sound comes out every time.
#pragma once

#include <cstdint>

enum sound_id {
  sound_catch,      // a standing piece caught (Traditional, Blind); played higher for higher values
  sound_hunt_catch, // the prey caught in Hunt
  sound_death,      // the worm hits its trail: a noisy burst falling in pitch while the sparks fly
  sound_fanfare,    // the name entry for a new high score opens
  sound_tick,       // the menu focus moves
  sound_click,      // a menu line is chosen
  sound_count
};

constexpr int sound_rate = 22050;  // samples per second
constexpr int sound_peak = 24000;  // the loudest any sound gets, well inside 16 bits

int sound_length(sound_id id); // samples at sound_rate; 0 for an unknown id

// Fills out[0 .. sound_length(id)) with the sound. Every sound starts and ends at 0.
void synthesise_sound(sound_id id, std::int16_t* out);

// The catch sound at any pitch; sound_catch is this at catch_base_pitch.
constexpr double catch_base_pitch = 660; // Hz
void synthesise_catch(std::int16_t* out, int length, double pitch);

// The catch's pitch for a piece of this value: one octave from 14 to 42 (the standing pieces'
// range), held at catch_base_pitch below it and at one and a half octaves above it.
double catch_pitch(int value);
