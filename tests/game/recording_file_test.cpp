// Recording files on the disk: the plain words for a file that cannot be read, and whether a file
// can be trusted to show its game (what a play mark and the idle show ask).
#include "game/recording_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "common/recording_files.h"
#include "common/temp_dir.h"
#include "game/replay.h"
#include "playfields/catalog.h"

namespace {

constexpr const char* golden = "traditional-sphere-crash";

class recording_file_test : public in_temp_dir {
 protected:
  void SetUp() override {
    in_temp_dir::SetUp();
    catalog_init();
  }
  static void write(const std::string& name, const recording_bytes& b) {
    write_file(name, std::string(b.begin(), b.end()));
  }
};

// The reason open_recording_file gives for `path` in a child process that runs as nobody, where
// the permissions hold even when the test runs as root.
std::string reason_as_nobody(const char* path) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return "no pipe";
  const pid_t child = fork();
  if (child == 0) {
    close(pipe_ends[0]);
    if (geteuid() == 0 && setuid(65534) != 0) _exit(1);
    const std::string reason = open_recording_file(path).reason;
    if (write(pipe_ends[1], reason.data(), reason.size()) < 0) _exit(1);
    _exit(0);
  }
  close(pipe_ends[1]);
  std::string reason;
  char buffer[256];
  for (ssize_t n; (n = read(pipe_ends[0], buffer, sizeof buffer)) > 0;) reason.append(buffer, n);
  close(pipe_ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? reason : "the child failed";
}

TEST_F(recording_file_test, a_file_that_cannot_be_read_is_told_in_plain_words) {
  write("good.replay", golden_bytes(golden));
  ASSERT_TRUE(open_recording_file("good.replay").ok);
  std::filesystem::create_directory("folder.replay");
  ASSERT_EQ(mkfifo("pipe.replay", 0600), 0);
  std::filesystem::create_symlink("nowhere.replay", "dangling.replay");
  struct case_ {
    const char* path;
    const char* reason;
  } cases[] = {
      {"missing.replay", "not found"},
      {"dangling.replay", "not found"},
      {"folder.replay", "not a regular file"},
      {"pipe.replay", "not a regular file"}, // never opened, so never waited on
      {"/dev/null", "not a regular file"},
  };
  for (const case_& c : cases) EXPECT_EQ(open_recording_file(c.path).reason, c.reason) << c.path;

  // Not allowed to read it: a file of no one's, and one in a folder no one may enter.
  write("secret.replay", golden_bytes(golden));
  ASSERT_EQ(chmod("secret.replay", 0), 0);
  EXPECT_EQ(reason_as_nobody("secret.replay"), "permission denied");
  std::filesystem::create_directory("closed");
  write("closed/inside.replay", golden_bytes(golden));
  ASSERT_EQ(chmod("closed", 0), 0);
  EXPECT_EQ(reason_as_nobody("closed/inside.replay"), "permission denied");
  chmod("closed", 0700); // so that the folder can be cleaned away
}

TEST_F(recording_file_test, a_sealed_file_is_intact_when_it_opens_an_unsealed_one_when_it_replays) {
  write("sealed.replay", golden_bytes(golden));
  const recording_soundness sealed = recording_file_soundness("sealed.replay");
  EXPECT_TRUE(sealed.intact) << sealed.reason;
  EXPECT_FALSE(sealed.replayed) << "the checksum is enough";

  const recording_bytes old = corpus_bytes("1.1.0", golden);
  ASSERT_EQ(old[8], 1) << "format 1";
  write("old.replay", old);
  const recording_soundness unsealed = recording_file_soundness("old.replay");
  EXPECT_TRUE(unsealed.intact) << unsealed.reason;
  EXPECT_TRUE(unsealed.replayed);

  // A format-1 file changed in a frame opens, and only its replay finds it out.
  recording_bytes changed = old;
  changed[changed.size() - 1] ^= 0x5a; // the check of its last frame
  write("changed.replay", changed);
  const opened_recording opened = open_recording_file("changed.replay");
  ASSERT_TRUE(opened.ok) << opened.reason;
  const recording_soundness found = recording_file_soundness("changed.replay");
  EXPECT_FALSE(found.intact);
  EXPECT_TRUE(found.replayed);
  EXPECT_EQ(found.reason, "differs at frame " + std::to_string(opened.outcome.frames));

  // One byte changed anywhere in a sealed file: never intact, and known without a replay.
  const recording_bytes good = golden_bytes(golden);
  for (int i = 0; i < 200; ++i) {
    recording_bytes b = good;
    const std::size_t at = i * good.size() / 200;
    b[at] ^= static_cast<std::uint8_t>(1 + i * 53 % 255);
    write("flipped.replay", b);
    const recording_soundness s = recording_file_soundness("flipped.replay");
    EXPECT_FALSE(s.intact) << "byte " << at;
    EXPECT_FALSE(s.replayed) << "byte " << at;
  }
  EXPECT_FALSE(recording_file_soundness("missing.replay").intact);
}

}  // namespace
