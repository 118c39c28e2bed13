// What the export's tests share: a scratch folder, the real program run in it, and the ffmpeg
// programs that decode and describe what it wrote (never the code that wrote it).
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// A fresh empty folder, removed with everything in it.
class scratch_folder {
 public:
  scratch_folder() {
    char pattern[] = "/tmp/morli_export_XXXXXX";
    if (mkdtemp(pattern)) path_ = pattern;
  }
  ~scratch_folder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }
  // The names in it, sorted.
  std::vector<std::string> names() const {
    std::vector<std::string> n;
    for (const auto& e : std::filesystem::directory_iterator(path_))
      n.push_back(e.path().filename().string());
    std::sort(n.begin(), n.end());
    return n;
  }

 private:
  std::filesystem::path path_;
};

// A command's standard output (standard error too with `with_errors`) and exit status.
struct ran {
  std::string output;
  int status = -1;
};
inline ran run_command(const std::string& command, bool with_errors = false) {
  ran r;
  std::FILE* p = popen((command + (with_errors ? " 2>&1" : " 2>/dev/null")).c_str(), "r");
  if (!p) return r;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) r.output.append(buffer, n);
  const int s = pclose(p);
  r.status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
  return r;
}

inline std::string quoted(const std::string& s) { return "'" + s + "'"; }

// The program's export in `folder` (its data file copied in, and `cfg` as its "morli.cfg").
inline ran run_export(const scratch_folder& folder, const std::string& arguments,
                      const std::string& cfg = "") {
  std::filesystem::copy_file(MORLI_DATA_FILE, folder / "morli.dat",
                             std::filesystem::copy_options::overwrite_existing);
  std::ofstream(folder / "morli.cfg") << cfg;
  return run_command("cd " + quoted(folder.path().string()) + " && " + MORLI_PROGRAM +
                         " --export-replay " + arguments,
                     true);
}

// One ffprobe field of the first stream of a kind ("v:0", "a:0"), as text.
inline std::string probe(const std::string& file, const std::string& stream,
                         const std::string& entry, bool count = false) {
  const ran r = run_command("ffprobe -v error " + std::string(count ? "-count_frames " : "") +
                            "-select_streams " + stream + " -show_entries stream=" + entry +
                            " -of default=noprint_wrappers=1:nokey=1 " + quoted(file));
  std::string s = r.output;
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

// Reads the frames ffmpeg decodes from `file` (every one, in order, none dropped or repeated) in
// `pixel_format`, `frame_bytes` each, handing each to `each(index, bytes)`; returns how many.
template <typename F>
int decode_frames(const std::string& file, const std::string& pixel_format, std::size_t frame_bytes,
                  F each, const std::string& filters = "") {
  const std::string command = "ffmpeg -v error -i " + quoted(file) + " -map 0:v:0 " +
                              (filters.empty() ? "" : "-vf " + quoted(filters) + " ") +
                              "-fps_mode passthrough -f rawvideo -pix_fmt " + pixel_format + " -";
  std::FILE* p = popen(command.c_str(), "r");
  if (!p) return -1;
  std::vector<std::uint8_t> frame(frame_bytes);
  int n = 0;
  while (std::fread(frame.data(), 1, frame.size(), p) == frame.size()) each(n++, frame);
  pclose(p);
  return n;
}

// The track ffmpeg decodes from `file`: mono 16-bit at `rate`.
inline std::vector<std::int16_t> decode_sound(const std::string& file, int rate) {
  const std::string command = "ffmpeg -v error -i " + quoted(file) +
                              " -map 0:a:0 -ac 1 -ar " + std::to_string(rate) + " -f s16le -";
  std::vector<std::int16_t> samples;
  std::FILE* p = popen(command.c_str(), "r");
  if (!p) return samples;
  std::int16_t buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, sizeof buffer[0], 4096, p)) > 0) samples.insert(samples.end(), buffer, buffer + n);
  pclose(p);
  return samples;
}
