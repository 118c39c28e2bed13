// The formats by extension and what each holds.
#include "export/export_format.h"

#include <cctype>

namespace {

struct format_name {
  const char* extension;
  export_format format;
};
// Serves both directions, name to format and format to extension. Extensions must be lower case,
// because only the file name's letters are folded.
constexpr format_name names[] = {
    {".mp4", export_format::mp4},
    {".webm", export_format::webm},
    {".mkv", export_format::mkv},
    {".gif", export_format::gif},
};

// For "clip.GIF" and ".gif" the sizes are 8 and 4, so characters 4 to 7 are lowered and compared.
bool ends_with_folded(const std::string& name, const char* tail) {
  const std::string t = tail;
  if (name.size() <= t.size()) return false; // ".gif" alone names no file
  // The cast matters for bytes above 127, as tolower is undefined for negative values other than
  // EOF.
  for (std::size_t i = 0; i < t.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(name[name.size() - t.size() + i])) != t[i])
      return false;
  return true;
}

}  // namespace

// On false, format keeps the caller's value.
bool format_of_name(const std::string& name, export_format& format) {
  for (const format_name& n : names)
    if (ends_with_folded(name, n.extension)) {
      format = n.format;
      return true;
    }
  return false;
}

bool is_video(export_format f) { return f != export_format::gif; }

int frame_rate_of(export_format f) { return is_video(f) ? video_frame_rate : gif_frame_rate; }

int default_scale_of(export_format f) { return is_video(f) ? 2 : 1; }

const char* extension_of(export_format f) {
  for (const format_name& n : names)
    if (n.format == f) return n.extension;
  return "";
}

// Fixed at compile time. Names such as "a.mp4" are recognised in either build, so a known format
// alone does not mean it can be written.
bool video_export_built() {
#ifdef MORLI_WITH_VIDEO
  return true;
#else
  return false;
#endif
}

const char* video_missing_text() {
  return "this Morli was built without video: MP4, WebM and MKV need FFmpeg's libraries "
         "(install the packages libavformat-dev and libavcodec-dev, then build it again); "
         "GIF works";
}
