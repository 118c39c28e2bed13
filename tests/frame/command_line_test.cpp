// Checking recordings from the command line: the line printed for each file and the status for
// all of them, for a good file and for every kind of bad one.
#include "frame/command_line.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/golden_game.h"
#include "common/temp_dir.h"

namespace {

using bytes = std::vector<std::uint8_t>;
constexpr const char* golden = "traditional-sphere-crash";
constexpr std::size_t text_fields_at = 10; // after the magic and the format number

// Where the version's and the surface's texts lie, and where the frames begin.
std::size_t surface_at(const bytes& b) { return text_fields_at + 1 + b[text_fields_at]; }
std::size_t frames_at(const bytes& b) {
  const std::size_t s = surface_at(b);
  return s + 1 + b[s] + 1 + 4 + 1 + 4 + 4 + 8 + 8 + 4;
}

// The frame count in the header set to `n`.
bytes with_frame_count(bytes b, std::uint32_t n) {
  const std::size_t s = surface_at(b);
  const std::size_t at = s + 1 + b[s] + 1 + 4 + 1;
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(n >> (8 * i));
  return b;
}

// The text field at `at` replaced by `text`.
bytes with_text(const bytes& b, std::size_t at, const std::string& text) {
  bytes out(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(at));
  out.push_back(static_cast<std::uint8_t>(text.size()));
  out.insert(out.end(), text.begin(), text.end());
  out.insert(out.end(), b.begin() + static_cast<std::ptrdiff_t>(at + 1 + b[at]), b.end());
  return out;
}

// The check byte of frame `n` (from 1) changed.
bytes with_frame_check_changed(bytes b, int n) {
  std::size_t at = frames_at(b);
  auto skip_varint = [&] {
    while (b[at++] & 0x80) {
    }
  };
  for (int frame = 1;; ++frame) {
    const std::uint8_t flags = b[at++];
    if (flags & 0x80) skip_varint();
    if (flags & 0x40) skip_varint();
    if (frame == n) {
      b[at] ^= 0x5a;
      return b;
    }
    ++at;
  }
}

class command_line_test : public in_temp_dir {
 protected:
  void SetUp() override {
    in_temp_dir::SetUp();
    catalog_init();
    good = golden_bytes(golden);
    ASSERT_GT(good.size(), 100u);
  }
  static void write(const std::string& name, const bytes& b) {
    write_file(name, std::string(b.begin(), b.end()));
  }
  // Runs the check on the files; the printed lines into `printed`.
  int check(std::vector<std::string> names) {
    std::vector<char*> paths;
    for (std::string& n : names) paths.push_back(n.data());
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&text, &size);
    const int status = check_replay_files(static_cast<int>(paths.size()), paths.data(), out);
    std::fclose(out);
    printed.assign(text, size);
    std::free(text);
    return status;
  }
  bytes good;
  std::string printed;
};

TEST_F(command_line_test, a_good_recording_is_ok_with_what_it_holds) {
  write("good.replay", good);
  EXPECT_EQ(check({"good.replay"}), 0);
  const read_recording_result r = read_recording(good.data(), good.size(), game_version);
  char expected[256];
  std::snprintf(expected, sizeof expected,
                "good.replay: Sphere, Traditional, score %d, %u frames, play time %.2f s: ok\n",
                r.outcome.score, r.outcome.frames, r.outcome.play_time);
  EXPECT_EQ(printed, expected);

  // A surface named with a letter beyond ASCII prints in UTF-8.
  write("edge.replay", golden_bytes("traditional-moebius-edge"));
  EXPECT_EQ(check({"edge.replay"}), 0);
  EXPECT_EQ(printed.rfind("edge.replay: M\xC3\xB6" "bius strip, Traditional, score ", 0), 0u) << printed;
}

TEST_F(command_line_test, every_bad_file_gets_one_line_saying_why) {
  struct bad_case {
    const char* name;
    bytes content;
    int status;
    std::string says;
  };
  const bytes foreign = {'#', '!', '/', 'b', 'i', 'n', '/', 's', 'h', '\n', 'e', 'x', 'i', 't'};
  const bad_case cases[] = {
      {"changed.replay", with_frame_check_changed(good, 100), 1, "differs at frame 100"},
      // Its frames go on past the count in its header.
      {"counted.replay", with_frame_count(good, 100), 1, "differs at frame 101"},
      {"cut.replay", bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2)), 2, "cut short"},
      {"old.replay", with_text(good, text_fields_at, "0.9"), 2,
       std::string("made by Morli 0.9, this is ") + game_version},
      {"empty.replay", {}, 2, "empty file"},
      {"foreign.replay", foreign, 2, "not a Morli recording"},
      {"elsewhere.replay", with_text(good, surface_at(good), "xyz"), 2, "unknown surface \"xyz\""},
  };
  for (const bad_case& c : cases) {
    SCOPED_TRACE(c.name);
    write(c.name, c.content);
    EXPECT_EQ(check({c.name}), c.status);
    EXPECT_EQ(printed.find('\n'), printed.size() - 1) << "one line: " << printed;
    EXPECT_NE(printed.find(c.says + "\n"), std::string::npos) << printed;
  }

  // Files that are no recordings at all: too large (known by its size, never read), a folder,
  // nothing.
  {
    std::FILE* large = std::fopen("large.replay", "wb");
    ASSERT_NE(large, nullptr);
    ASSERT_EQ(ftruncate(fileno(large), static_cast<off_t>(recording_max_bytes) + 1), 0);
    std::fclose(large);
  }
  std::filesystem::create_directory("folder.replay");
  EXPECT_EQ(check({"large.replay", "folder.replay", "missing.replay"}), 2);
  EXPECT_EQ(printed,
            "large.replay: too large to be a recording\n"
            "folder.replay: not a file\n"
            "missing.replay: not found\n");
}

TEST_F(command_line_test, the_status_is_the_worst_of_all_files) {
  write("good.replay", good);
  write("changed.replay", with_frame_check_changed(good, 1));
  write("cut.replay", bytes(good.begin(), good.end() - 1));
  EXPECT_EQ(check({"good.replay", "good.replay"}), 0);
  EXPECT_EQ(check({"changed.replay", "good.replay"}), 1);
  EXPECT_EQ(check({"good.replay", "cut.replay", "changed.replay"}), 2);
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 3) << "a line for each";
}

TEST_F(command_line_test, arguments_other_than_ours_are_refused_with_status_2) {
  struct arguments_case {
    std::vector<std::string> args;
    bool done;
    int status;
  };
  const arguments_case cases[] = {
      {{"morli"}, false, 0},
      {{"morli", "--bogus"}, true, 2},
      {{"morli", "--check-replay"}, true, 2},
      {{"morli", "--play-replay"}, true, 2},
      {{"morli", "--play-replay", "a.replay", "b.replay"}, true, 2},
      {{"morli", "--play-replay", "missing.replay"}, true, 2}, // told, and nothing opens
  };
  for (const arguments_case& c : cases) {
    std::vector<std::string> args = c.args;
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    const command_line_result r = take_command_line(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(r.done, c.done) << args.back();
    EXPECT_EQ(r.status, c.status) << args.back();
  }
  EXPECT_FALSE(watch_requested_replay()) << "no recording waits to be watched";
}

}  // namespace
