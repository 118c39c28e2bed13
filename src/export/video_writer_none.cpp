// Without FFmpeg's libraries: no video writer, and the words that say what a build with one needs.
#include "export/export_writer.h"

std::unique_ptr<export_writer> open_video_writer(const std::string&, const writer_setup&,
                                                 std::string& error) {
  error = video_missing_text();
  return nullptr;
}
