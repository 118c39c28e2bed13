// Where an export's frames and sound go: a writer of one format into one file, opened on a path
// (the part file beside the final name), fed the game's 640x480 pictures and the mixed track,
// finished once. Its failures are told in the encoding library's own words.
#pragma once

#include <allegro.h>

#include <memory>
#include <string>

#include "export/export_format.h"

class export_writer {
 public:
  virtual ~export_writer() = default;
  // One frame: the 8-bit picture in `palette`, shown for 1 / frame_rate_of(format) s. False,
  // with error(), when it cannot be written.
  virtual bool add_picture(const BITMAP* picture, const RGB* palette) = 0;
  // The next `count` stereo samples of the track (track_rate); ignored without sound.
  virtual bool add_sound(const float* stereo, int count) = 0;
  // Everything buffered written out and the file closed. False, with error(), when that fails.
  virtual bool finish() = 0;
  const std::string& error() const { return error_; }

 protected:
  std::string error_;
};

// What the writers are opened with.
struct writer_setup {
  export_format format = export_format::gif;
  int scale = 1;
  int width = 640;  // of the picture, before scaling
  int height = 480;
  bool sound = true; // video only
};

// A GIF writer on the file descriptor `fd` (kept open: the caller syncs and closes it).
std::unique_ptr<export_writer> open_gif_writer(int fd, const writer_setup& setup,
                                               std::string& error);

// A video writer on the file at `path` (made anew), in setup.format. Null, with error, when the
// library cannot begin one, or when this build has no video (video_export_built()).
std::unique_ptr<export_writer> open_video_writer(const std::string& path, const writer_setup& setup,
                                                 std::string& error);
