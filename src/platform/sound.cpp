// The sound edge: driver install, the samples by number, the level, and play_sample behind a
// seam.
#include "platform/sound.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "platform/test_seams.h"

namespace {

constexpr int volumes[sound_level_count] = {0, 60, 150, 255};

struct sound_state {
  bool device = false; // the library's sound is installed and has somewhere to play
  int level = default_sound_level;
  SAMPLE* samples[max_sound_samples] = {};
};
sound_state state;

// ALSA reports a missing card or server on stderr by itself; the player gets silence instead.
class quiet_stderr {
 public:
  quiet_stderr() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~quiet_stderr() {
    std::fflush(stderr);
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }

 private:
  int saved_ = -1;
};

}  // namespace

void start_sound(int level) {
  set_sound_level(level);
  // Autodetection finds no driver quickly when there is no device; the game then plays silent.
  {
    quiet_stderr quiet;
    state.device = install_sound(DIGI_AUTODETECT, MIDI_NONE, nullptr) == 0 && digi_driver &&
                   digi_driver->id != DIGI_NONE;
  }
}

bool set_sound_sample(int id, const std::int16_t* wave, int length, int rate) {
  if (id < 0 || id >= max_sound_samples) return false;
  if (state.samples[id]) destroy_sample(state.samples[id]);
  state.samples[id] = create_sample(16, 0, rate, length);
  if (!state.samples[id]) return false;
  // The library's samples hold unsigned 16-bit values centred on 0x8000.
  auto* data = static_cast<std::uint16_t*>(state.samples[id]->data);
  for (int i = 0; i < length; i++) data[i] = static_cast<std::uint16_t>(wave[i] ^ 0x8000);
  return true;
}

void stop_sound() {
  if (state.device) remove_sound();
  state.device = false;
  for (SAMPLE*& s : state.samples) {
    if (s) destroy_sample(s);
    s = nullptr;
  }
}

void set_sound_level(int level) {
  state.level = level >= 0 && level < sound_level_count ? level : default_sound_level;
}

int sound_volume(int level) {
  return level >= 0 && level < sound_level_count ? volumes[level] : volumes[default_sound_level];
}

void play_sound(int id, int rate, int pan) {
  if (id < 0 || id >= max_sound_samples || !state.samples[id] || state.level == 0) return;
  const int volume = sound_volume(state.level);
  if (const sample_player player = platform_seams().play_sample)
    player(state.samples[id], volume, pan, rate);
  else if (state.device) play_sample(state.samples[id], volume, pan, rate, 0);
}

const SAMPLE* sound_sample(int id) {
  return id >= 0 && id < max_sound_samples ? state.samples[id] : nullptr;
}
