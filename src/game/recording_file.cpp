// Opening recording files: the whole-file read, the parse and the surface's lookup.
#include "game/recording_file.h"

#include <utility>

#include "platform/whole_file.h"
#include "playfields/catalog.h"
#include "support/version.h"

namespace {

opened_recording refused(std::string reason) {
  opened_recording r;
  r.reason = std::move(reason);
  return r;
}

}  // namespace

opened_recording open_recording(const std::uint8_t* data, std::size_t size) {
  read_recording_result r = read_recording(data, size, game_version);
  if (!r.ok) return refused(std::move(r.reason));
  opened_recording opened;
  opened.surface = surface_with_key(r.recording.header().surface.c_str());
  if (!opened.surface) return refused("unknown surface \"" + r.recording.header().surface + "\"");
  opened.recording = std::move(r.recording);
  opened.outcome = r.outcome;
  opened.ok = true;
  return opened;
}

opened_recording open_recording_file(const char* path) {
  std::string bytes;
  switch (read_whole_file(path, recording_max_bytes, bytes)) {
    case file_read_result::read:
      return open_recording(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    case file_read_result::missing:
      return refused("not found");
    case file_read_result::not_a_file:
      return refused("not a file");
    case file_read_result::too_large:
      return refused("too large to be a recording"); // as the parser says of a large buffer
    case file_read_result::unreadable:
      break;
  }
  return refused("cannot be read");
}
