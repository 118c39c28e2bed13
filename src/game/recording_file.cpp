// Opening recording files: the whole-file read, the parse, the surface's lookup, and whether a
// file can be trusted.
#include "game/recording_file.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <utility>

#include "game/replay.h"
#include "platform/whole_file.h"
#include "playfields/catalog.h"

namespace {

// The bytes pass through read_recording, then the surface lookup, and the first step that fails
// returns through here. That leaves ok false and surface null. Reading from disk only adds a stage
// in front of the same path.
opened_recording refused(std::string reason) {
  opened_recording r;
  r.reason = std::move(reason);
  return r;
}

// The system's words for an errno value, as a reason reads them ("input/output error").
std::string system_words(int error) {
  if (error == EACCES || error == EPERM) return "permission denied";
  std::string words = std::strerror(error != 0 ? error : EIO);
  if (!words.empty())
    words[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(words[0])));
  return words;
}

// The whole file into `bytes`, or why it cannot be read ("" when it was).
std::string read_file(const char* path, std::string& bytes) {
  int why = 0;
  switch (read_whole_file(path, recording_max_bytes, bytes, &why)) {
    case file_read_result::read:
      return "";
    case file_read_result::missing:
      return "not found";
    case file_read_result::not_a_file:
      return "not a regular file";
    case file_read_result::too_large:
      return "too large to be a recording"; // as the parser says of a large buffer
    case file_read_result::unreadable:
      break;
  }
  return system_words(why);
}

const std::uint8_t* data_of(const std::string& bytes) {
  return reinterpret_cast<const std::uint8_t*>(bytes.data());
}

}  // namespace

opened_recording open_recording(const std::uint8_t* data, std::size_t size) {
  read_recording_result r = read_recording(data, size);
  if (!r.ok) return refused(std::move(r.reason));
  opened_recording opened;
  opened.surface = surface_with_key(r.recording.header().surface.c_str());
  if (!opened.surface) return refused("unknown surface \"" + r.recording.header().surface + "\"");
  opened.recording = std::move(r.recording);
  opened.outcome = r.outcome;
  opened.ok = true;
  return opened;
}

opened_recording open_recording_file(const char* path, std::string* bytes_read) {
  std::string bytes;
  std::string why = read_file(path, bytes);
  if (!why.empty()) return refused(std::move(why));
  opened_recording opened = open_recording(data_of(bytes), bytes.size());
  if (bytes_read) *bytes_read = std::move(bytes);
  return opened;
}

read_recording_info_result read_recording_info_file(const char* path) {
  std::string bytes;
  read_recording_info_result r;
  r.reason = read_file(path, bytes);
  if (!r.reason.empty()) return r;
  return read_recording_info(data_of(bytes), bytes.size());
}

recording_soundness recording_file_soundness(const char* path, const check_progress* progress) {
  recording_soundness s;
  const opened_recording opened = open_recording_file(path);
  if (!opened.ok) {
    s.reason = opened.reason;
    return s;
  }
  if (opened.recording.header().format >= 2) { // sealed: the checksum matched at opening
    s.intact = true;
    return s;
  }
  s.replayed = true;
  const replay_check check = check_recording(opened.recording, *opened.surface, opened.outcome,
                                             nullptr, nullptr, progress);
  s.intact = check.same;
  if (!s.intact) s.reason = replay_verdict(check);
  return s;
}
