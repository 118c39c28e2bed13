// What an export writes: the four kinds of file, known by the name's extension, and what each
// holds (its frame rate, its default scale, whether it has sound).
#pragma once

#include <string>

enum class export_format {
  mp4,  // H.264 and AAC: plays on phones, in browsers and chat programs
  webm, // VP9 and Opus
  mkv,  // lossless FFV1 and FLAC, for editing
  gif,  // animated, looping, no sound
};

constexpr int video_frame_rate = 60;
constexpr int gif_frame_rate = 25; // each frame shown for exactly 4/100 s
constexpr int gif_delay_centiseconds = 100 / gif_frame_rate;
constexpr int export_scale_min = 1;
constexpr int export_scale_max = 4;
constexpr double end_hold_seconds = 2; // "End of replay" over the last frame

// The format of a file named `name` by its extension (any case): false for any other.
bool format_of_name(const std::string& name, export_format& format);

bool is_video(export_format f);          // every format but GIF
int frame_rate_of(export_format f);      // frames per second
int default_scale_of(export_format f);   // 2 for video, 1 for GIF
const char* extension_of(export_format f); // ".mp4" ...

// Whether this build writes video: false when it was built without FFmpeg's libraries.
bool video_export_built();
// What to install for video, told when it is asked for and not built.
const char* video_missing_text();
