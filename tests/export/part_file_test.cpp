// The part file: beside the final name while written, the final name only when placed, never
// over another file unless asked, and gone after a failure or when dropped.
#include "export/part_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "export/export_helpers.h"

namespace fs = std::filesystem;

namespace {

int files_in(const fs::path& folder) {
  int n = 0;
  for (const auto& e : fs::directory_iterator(folder)) {
    (void)e;
    ++n;
  }
  return n;
}

std::string text_of(const fs::path& p) {
  std::ifstream in(p);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(part_file, is_written_beside_and_placed_whole) {
  scratch_folder dir;
  const std::string out = (dir.path() / "game.gif").string();
  std::string error;
  part_file part;
  ASSERT_TRUE(part.create(out, error)) << error;
  EXPECT_EQ(fs::path(part.path()).parent_path(), dir.path());
  EXPECT_EQ(fs::path(part.path()).filename().string().rfind(".game.gif.", 0), 0u);
  ASSERT_EQ(write(part.fd(), "GIF", 3), 3);
  EXPECT_FALSE(fs::exists(out));
  ASSERT_TRUE(part.place(out, true, error)) << error;
  EXPECT_EQ(text_of(out), "GIF");
  EXPECT_EQ(files_in(dir.path()), 1);
}

TEST(part_file, replaces_only_when_asked) {
  scratch_folder dir;
  const std::string out = (dir.path() / "game.gif").string();
  std::ofstream(out) << "old";
  std::string error;
  {
    part_file part;
    ASSERT_TRUE(part.create(out, error));
    ASSERT_EQ(write(part.fd(), "new", 3), 3);
    bool taken = false;
    EXPECT_FALSE(part.place(out, false, error, &taken));
    EXPECT_TRUE(taken);
    EXPECT_EQ(text_of(out), "old");
    const std::string other = (dir.path() / "game-2.gif").string();
    ASSERT_TRUE(part.place(other, false, error, &taken)) << error; // the part file was kept
    EXPECT_EQ(text_of(other), "new");
  }
  {
    part_file part;
    ASSERT_TRUE(part.create(out, error));
    ASSERT_EQ(write(part.fd(), "newer", 5), 5);
    ASSERT_TRUE(part.place(out, true, error));
    EXPECT_EQ(text_of(out), "newer");
  }
  EXPECT_EQ(files_in(dir.path()), 2);
}

TEST(part_file, leaves_nothing_when_dropped_or_refused) {
  scratch_folder dir;
  std::string error;
  {
    part_file part;
    ASSERT_TRUE(part.create((dir.path() / "a.mp4").string(), error));
  } // dropped: a stop or a failure
  EXPECT_EQ(files_in(dir.path()), 0);
  {
    part_file part;
    ASSERT_TRUE(part.create((dir.path() / "a.mp4").string(), error));
    // A name in a folder that is not there: the rename fails and the part file goes.
    EXPECT_FALSE(part.place((dir.path() / "none" / "a.mp4").string(), true, error));
    EXPECT_EQ(error, "No such file or directory");
  }
  EXPECT_EQ(files_in(dir.path()), 0);
  part_file part;
  EXPECT_FALSE(part.create((dir.path() / "none" / "a.mp4").string(), error));
  EXPECT_EQ(error, "No such file or directory");
  std::ofstream(dir.path() / "file") << "x";
  EXPECT_FALSE(part.create((dir.path() / "file" / "a.mp4").string(), error));
  EXPECT_EQ(error, "Not a directory");
}

TEST(part_file, folder_of_a_path) {
  EXPECT_EQ(folder_of("a.gif"), ".");
  EXPECT_EQ(folder_of("/a.gif"), "/");
  EXPECT_EQ(folder_of("x/y/a.gif"), "x/y");
}
