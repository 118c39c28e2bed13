// A recording file opened for checking or watching: read whole, parsed and its surface found in
// the catalog, or the one plain line that says why not.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "game/recording.h"

class playfield;
struct check_progress;

struct opened_recording {
  bool ok = false;
  std::string reason; // when not ok: "not found", "cut short", "unknown surface \"xyz\"", ...
  game_recording recording;
  recording_outcome outcome;
  playfield* surface = nullptr; // the catalog's, not owned
};

// Reads the file at `path` (at most recording_max_bytes, never opening anything but a regular
// file, so never blocking on a pipe) and opens it as open_recording does. The reasons of a file
// that cannot be read: "not found", "not a regular file", "permission denied", or the system's
// own words ("input/output error"). The file's bytes, when read, go to *bytes when it is given.
opened_recording open_recording_file(const char* path, std::string* bytes = nullptr);

// Parses a whole recording (read_recording: any version of the game, rules and format this
// version knows) and finds its surface.
opened_recording open_recording(const std::uint8_t* data, std::size_t size);

// What the file at `path` says of itself (read_recording_info), read as open_recording_file
// reads it; its frames are neither parsed nor replayed.
read_recording_info_result read_recording_info_file(const char* path);

// Whether the file at `path` can be trusted to show the game it names: what a play mark or the
// idle show asks before offering it. A file sealed by its checksum (format 2 on) is intact when
// it opens; one without (format 1) only when its full replay ends as it says, which takes as
// long as --check-replay (the caller remembers the answer). Interrupted by `progress`, it is not
// intact, with the reason "interrupted".
struct recording_soundness {
  bool intact = false;
  bool replayed = false; // the answer needed a full replay
  std::string reason;    // when not intact: why not, as --check-replay words it
};
recording_soundness recording_file_soundness(const char* path,
                                             const check_progress* progress = nullptr);

