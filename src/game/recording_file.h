// A recording file opened for checking or watching: read whole, parsed and its surface found in
// the catalog, or the one plain line that says why not.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "game/recording.h"

class playfield;

struct opened_recording {
  bool ok = false;
  std::string reason; // when not ok: "not found", "cut short", "unknown surface \"xyz\"", ...
  game_recording recording;
  recording_outcome outcome;
  playfield* surface = nullptr; // the catalog's, not owned
};

// Reads the file at `path` (at most recording_max_bytes, never blocking on a pipe) and opens it
// as open_recording does.
opened_recording open_recording_file(const char* path);

// Parses a whole recording made by this version of the game and finds its surface.
opened_recording open_recording(const std::uint8_t* data, std::size_t size);
