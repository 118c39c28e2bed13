// Exporting a recording: the frames a watching of it shows, at the format's constant rate, with
// the game's sounds mixed in, written by the format's writer into a part file that takes its
// final name only when it is whole.
#pragma once

#include <cstdint>
#include <string>

#include "export/export_format.h"

class replay_player;
struct look;
struct score_lines;

// What to write. Times are the recording's, in microseconds.
struct export_request {
  std::string out;                 // the final name
  export_format format = export_format::gif;
  int scale = 1;                   // export_scale_min .. export_scale_max
  std::int64_t from_micros = 0;
  std::int64_t to_micros = -1;     // -1: to the end, then end_hold_seconds of "End of replay"
  bool sound = true;               // video only
  bool replace = true;             // over a file of that name; else -2, -3 ... before the extension
  bool ghost = true;               // a raced game's ghost beside it, as watching shows it
};

// What a long export tells while it runs, and how it is stopped.
struct export_progress {
  // Asked every frame with the share written (0..1): false stops the export.
  bool (*keep_going)(double done, void* context) = nullptr;
  void* context = nullptr;
};

enum class export_status {
  written, // `path` holds it
  refused, // the recording or the range cannot be exported (nothing was made)
  failed,  // making the file failed (nothing is left of it)
  stopped, // keep_going said no (nothing is left of it)
};

struct export_result {
  export_status status = export_status::failed;
  std::string message; // why not, in one line
  std::string path;    // the file written (the final name, or with -2 ... when not replacing)
  std::int64_t frames = 0;
  std::int64_t bytes = 0;
};

// The frames of an export, at `rate` a second from `from` to `to` microseconds, and the hold
// after them when the range ends with the game: frame k shows the game at from + k / rate s.
std::int64_t export_frame_count(std::int64_t from, std::int64_t to, bool hold, int rate);
std::int64_t export_frame_micros(std::int64_t from, std::int64_t k, int rate);

// Writes the recording loaded into `player` (at its first frame) as `request` asks, drawn in the
// look `l` with `lines`, as a watching shows it: a game that raced a ghost with its ghost beside
// it while the ghost's file is in replays/ (unless `request` hides it). A recording that does
// not replay as it says, a range outside the game, a format this build does not write: refused.
export_result export_replay(replay_player& player, const look& l, const score_lines& lines,
                            const export_request& request, const export_progress& progress = {});

// The name a file takes when `name` is taken, for n = 2, 3, ...: "a.gif" -> "a-2.gif".
std::string numbered_name(const std::string& name, int n);
