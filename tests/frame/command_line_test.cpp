// Checking recordings and telling their headers from the command line: the lines printed for
// each file and the status for all of them, for a good file and for every kind of bad one.
#include "frame/command_line.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/recording_files.h"
#include "common/temp_dir.h"
#include "game/recording_file.h"

namespace {

using bytes = recording_bytes;
constexpr const char* golden = "traditional-sphere-crash";

class command_line_test : public in_temp_dir {
 protected:
  void SetUp() override {
    in_temp_dir::SetUp();
    catalog_init();
    good = golden_bytes(golden);
    ASSERT_GT(good.size(), 100u);
    parts = parts_of(good);
  }
  static void write(const std::string& name, const bytes& b) {
    write_file(name, std::string(b.begin(), b.end()));
  }
  // Runs `run` (a check or the info) on the files; the printed lines into `printed`.
  template <class run_fn>
  int printing(run_fn run, std::vector<std::string> names) {
    std::vector<char*> paths;
    for (std::string& n : names) paths.push_back(n.data());
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&text, &size);
    const int status = run(static_cast<int>(paths.size()), paths.data(), out);
    std::fclose(out);
    printed.assign(text, size);
    std::free(text);
    return status;
  }
  int check(std::vector<std::string> names, const std::atomic<bool>* stop = nullptr) {
    return printing([stop](int n, char* const* p, std::FILE* out) {
      return check_replay_files(n, p, out, stop);
    }, std::move(names));
  }
  int info(std::vector<std::string> names) { return printing(replay_info_files, std::move(names)); }
  // The good file with its parts changed, sealed again.
  template <class change_fn>
  bytes changed(change_fn change) const {
    recording_parts p = parts;
    change(p);
    return file_of(p);
  }
  // The line a check prints for the good game under `name`, with `verdict`.
  std::string line_of(const std::string& name, const std::string& verdict) const {
    char line[512];
    std::snprintf(line, sizeof line, "%s: Sphere, Traditional, score %d, %u frames, play time %.2f s: %s\n",
                  name.c_str(), parts.outcome.score, parts.outcome.frames, parts.outcome.play_time,
                  verdict.c_str());
    return line;
  }
  bytes good;
  recording_parts parts;
  std::string printed;
};

TEST_F(command_line_test, a_good_recording_is_ok_with_what_it_holds) {
  write("good.replay", good);
  EXPECT_EQ(check({"good.replay"}), 0);
  EXPECT_EQ(printed, line_of("good.replay", "ok"));

  // The same game as 1.1.0 recorded it (format 1), and one made by another version by the same
  // rules: both play.
  write("old.replay", corpus_bytes("1.1.0", golden));
  EXPECT_EQ(check({"old.replay"}), 0);
  EXPECT_EQ(printed, line_of("old.replay", "ok"));
  write("other.replay", changed([](recording_parts& p) { p.header.version = "1.0.9"; }));
  EXPECT_EQ(check({"other.replay"}), 0);
  EXPECT_EQ(printed, line_of("other.replay", "ok"));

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
  const std::string version = game_version;
  bytes flipped = good;
  flipped[flipped.size() / 3] ^= 0x20;
  const std::string score = std::to_string(parts.outcome.score);
  const bad_case cases[] = {
      {"changed.replay", changed([](recording_parts& p) { change_frame_check(p.frames, 100); }), 1,
       "differs at frame 100"},
      {"claims.replay", changed([](recording_parts& p) { p.outcome.score += 10; }), 1,
       "ends with " + score + " points, not " + std::to_string(parts.outcome.score + 10)},
      {"counted.replay", changed([](recording_parts& p) { p.outcome.frames = 100; }), 1,
       "ends after " + std::to_string(parts.outcome.frames) + " frames, not 100"},
      {"flipped.replay", flipped, 2, "damaged (checksum)"},
      {"half.replay", bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2)), 2,
       "damaged (checksum)"},
      {"cut.replay", bytes(good.begin(), good.begin() + 20), 2, "cut short"},
      {"newer.replay", changed([](recording_parts& p) { p.header.rules = rules_newest + 1; }), 2,
       "made by Morli " + version + " with rules " + std::to_string(rules_newest + 1) + "; this is " +
           version + ", which plays rules up to " + std::to_string(rules_newest)},
      {"format.replay", [&] { bytes b = good; b[8] = 7; return b; }(), 2,
       "made by Morli " + version + " in recording format 7; this is " + version +
           ", which reads formats up to 2"},
      {"empty.replay", {}, 2, "empty file"},
      {"foreign.replay", foreign, 2, "not a Morli recording"},
      {"elsewhere.replay", changed([](recording_parts& p) { p.header.surface = "xyz"; }), 2,
       "unknown surface \"xyz\""},
      // Text from the file reaches the terminal escaped.
      {"escape.replay", changed([](recording_parts& p) { p.header.surface = "\x9b" "31m"; }), 2,
       "unknown surface \"\\x9B31m\""},
  };
  for (const bad_case& c : cases) {
    SCOPED_TRACE(c.name);
    write(c.name, c.content);
    EXPECT_EQ(check({c.name}), c.status);
    EXPECT_EQ(printed.find('\n'), printed.size() - 1) << "one line: " << printed;
    EXPECT_NE(printed.find(": " + c.says + "\n"), std::string::npos) << printed;
  }

  // Files that are no recordings at all: too large (known by its size, never read), a folder,
  // a pipe (never opened, so the check never waits on it), nothing.
  {
    std::FILE* large = std::fopen("large.replay", "wb");
    ASSERT_NE(large, nullptr);
    ASSERT_EQ(ftruncate(fileno(large), static_cast<off_t>(recording_max_bytes) + 1), 0);
    std::fclose(large);
  }
  std::filesystem::create_directory("folder.replay");
  ASSERT_EQ(mkfifo("pipe.replay", 0600), 0);
  EXPECT_EQ(check({"large.replay", "folder.replay", "pipe.replay", "missing.replay"}), 2);
  EXPECT_EQ(printed,
            "large.replay: too large to be a recording\n"
            "folder.replay: not a regular file\n"
            "pipe.replay: not a regular file\n"
            "missing.replay: not found\n");
}

// A name that holds a newline cannot make a line of its own, let alone an "ok" one.
TEST_F(command_line_test, a_file_name_cannot_forge_a_line) {
  const std::string forged = line_of("x.replay", "ok");
  const std::string name = "bad.replay\n" + forged.substr(0, forged.size() - 1);
  bytes damaged = good;
  damaged[40] ^= 1;
  write(name, damaged);
  EXPECT_EQ(check({name}), 2);
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
  EXPECT_EQ(printed.rfind("bad.replay\\nx.replay: Sphere,", 0), 0u) << printed;
  EXPECT_NE(printed.find(": damaged (checksum)\n"), std::string::npos) << printed;
  EXPECT_EQ(info({name}), 2);
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
}

TEST_F(command_line_test, the_header_is_told_field_by_field) {
  write("entry.replay", changed([](recording_parts& p) {
          p.header.entry.name = "J\xF6rg M\xFCller"; // as the table holds it
          p.header.entry.end_time = 1765830000;
          p.header.entry.table = "sphere";
          p.header.ghost = {0x3f9a0c17e2b45d68, 0x0123456789abcdef}; // a raced game
        }));
  EXPECT_EQ(info({"entry.replay"}), 0);
  const read_recording_info_result r = read_recording_info_file("entry.replay");
  ASSERT_TRUE(r.ok);
  char expected[2048];
  std::snprintf(expected, sizeof expected,
                "entry.replay:\n"
                "  format: 2\n"
                "  rules: 1\n"
                "  made by: Morli %s\n"
                "  surface: sphere (Sphere)\n"
                "  game type: Traditional\n"
                "  seed: %u\n"
                "  player: J\xC3\xB6rg M\xC3\xBCller\n"
                "  ended: 2025-12-15 20:20:00 UTC (1765830000)\n"
                "  table: sphere\n"
                "  ghost: 3f9a0c17e2b45d68 (state checksum 0123456789abcdef)\n"
                "  finished: yes\n"
                "  score: %d\n"
                "  frames: %u\n"
                "  play time: %.6f s\n"
                "  state checksum: %016llx\n"
                "  frame bytes: %zu\n"
                "  file checksum: %08x (CRC-32, matches)\n",
                game_version, parts.header.seed, parts.outcome.score, parts.outcome.frames,
                parts.outcome.play_time, static_cast<unsigned long long>(parts.outcome.checksum),
                parts.frames.size(), r.info.file_checksum);
  EXPECT_EQ(printed, expected);

  // A format-1 file has no entry and no checksum; newer rules are told, not refused; a file that
  // cannot be read gets its one line, and the status says so.
  write("old.replay", corpus_bytes("1.1.0", golden));
  write("newer.replay", changed([](recording_parts& p) { p.header.rules = rules_newest + 1; }));
  EXPECT_EQ(info({"old.replay", "newer.replay", "missing.replay"}), 2);
  for (const char* line : {"old.replay:\n  format: 1\n  rules: 1\n  made by: Morli 1.1.0\n",
                           "  player: none\n  ended: unknown\n  table: none\n  ghost: none\n",
                           "  file checksum: none (format 1)\nnewer.replay:\n",
                           "  rules: 2 (newer than this version plays: up to 1)\n",
                           "\nmissing.replay: not found\n"})
    EXPECT_NE(printed.find(line), std::string::npos) << line << " in\n" << printed;
}

// Ctrl-C (the flag it sets): the check stops, with nothing printed for what it did not finish.
TEST_F(command_line_test, a_stopped_check_prints_no_more) {
  write("good.replay", good);
  const std::atomic<bool> stop{true};
  EXPECT_EQ(check({"good.replay", "good.replay"}, &stop), 130);
  EXPECT_EQ(printed, "");
}

TEST_F(command_line_test, the_status_is_the_worst_of_all_files) {
  write("good.replay", good);
  write("changed.replay", changed([](recording_parts& p) { change_frame_check(p.frames, 1); }));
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
      {{"morli", "--replay-info"}, true, 2},
      {{"morli", "--replay-info", "missing.replay"}, true, 2},
  };
  for (const arguments_case& c : cases) {
    std::vector<std::string> args = c.args;
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    const command_line_result r = take_command_line(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(r.done, c.done) << args.back();
    EXPECT_EQ(r.status, c.status) << args.back();
  }
  int status = -1;
  EXPECT_FALSE(watch_requested_replay(status)) << "no recording waits to be watched";
}

}  // namespace
