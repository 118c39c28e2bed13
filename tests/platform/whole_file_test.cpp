// Whole files: a failed replacement and a failed scratch read say why in their result, the same
// reason whatever errno holds afterwards, and a failed replacement leaves the old file alone.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>

#include "common/temp_dir.h"
#include "platform/whole_file.h"

namespace {

using whole_file = in_temp_dir;

TEST_F(whole_file, a_refused_replacement_names_its_reason_and_keeps_the_old_text) {
  write_file("read_only.cfg", "old");
  ASSERT_EQ(chmod("read_only.cfg", 0444), 0);
  ASSERT_EQ(mkdir("folder", 0755), 0);
  ASSERT_EQ(symlink("loop_b", "loop_a"), 0);
  ASSERT_EQ(symlink("loop_a", "loop_b"), 0);
  struct refusal {
    const char* path;
    int error;
  };
  for (const refusal& r : {refusal{"", ENOENT}, refusal{"read_only.cfg", EACCES},
                           refusal{"folder", EISDIR}, refusal{"no_folder/x.cfg", ENOENT},
                           refusal{"loop_a", ELOOP}}) {
    errno = 0;
    const io_result result = replace_whole_file(r.path, "new");
    errno = EINTR; // whatever happens to errno now, the result keeps its reason
    EXPECT_FALSE(result) << r.path;
    EXPECT_EQ(result.error, r.error) << r.path << " (" << result.what << ")";
    EXPECT_STRNE(result.what, "") << r.path;
  }
  EXPECT_EQ(read_file("read_only.cfg"), "old");

  const io_result done = replace_whole_file("new.cfg", "text");
  EXPECT_TRUE(done.ok());
  EXPECT_EQ(done.error, 0);
  EXPECT_EQ(read_file("new.cfg"), "text");
}

// Followed (as "morli.cfg" is), a link's file is replaced where it lies, beside it; replaced
// itself, the link gives way to a file in its own folder and what it named stays as it was.
TEST_F(whole_file, a_link_is_followed_or_replaced_as_asked) {
  ASSERT_EQ(mkdir("here", 0755), 0);
  ASSERT_EQ(mkdir("outside", 0755), 0);
  for (link_at_path how : {link_at_path::follow, link_at_path::replace}) {
    SCOPED_TRACE(how == link_at_path::follow ? "follow" : "replace");
    write_file("outside/target", "outside's own");
    ASSERT_EQ(chmod("outside/target", 0600), 0);
    std::remove("here/name");
    ASSERT_EQ(symlink("../outside/target", "here/name"), 0);
    ASSERT_TRUE(replace_whole_file("here/name", "new", how));
    struct stat info;
    ASSERT_EQ(lstat("here/name", &info), 0);
    if (how == link_at_path::follow) {
      EXPECT_TRUE(S_ISLNK(info.st_mode)) << "the link stays";
      EXPECT_EQ(read_file("outside/target"), "new");
    } else {
      EXPECT_TRUE(S_ISREG(info.st_mode)) << "a file in the link's place";
      EXPECT_EQ(read_file("here/name"), "new");
      EXPECT_EQ(read_file("outside/target"), "outside's own");
      ASSERT_EQ(stat("outside/target", &info), 0);
      EXPECT_EQ(info.st_mode & 0777, 0600u) << "nor its permissions";
    }
    // No new file was left in either folder on the way.
    const auto entries = [](const char* folder) {
      const std::filesystem::directory_iterator files(folder);
      return std::distance(begin(files), end(files));
    };
    EXPECT_EQ(entries("outside"), 1);
    EXPECT_EQ(entries("here"), 1);
  }
  // A link to nothing is replaced as well, and a folder in the link's place still is refused.
  ASSERT_EQ(symlink("outside/missing", "dangling"), 0);
  EXPECT_TRUE(replace_whole_file("dangling", "made", link_at_path::replace));
  EXPECT_EQ(read_file("dangling"), "made");
  EXPECT_FALSE(file_exists("outside/missing"));
  EXPECT_EQ(replace_whole_file("outside", "x", link_at_path::replace).error, EISDIR);
}

TEST_F(whole_file, a_scratch_file_refuses_a_text_over_the_limit_and_a_closed_one) {
  scratch_file scratch;
  ASSERT_TRUE(open_scratch_file(scratch, "beside.cfg"));
  ASSERT_TRUE(set_scratch_text(scratch, "0123456789"));
  std::string text;
  EXPECT_TRUE(get_scratch_text(scratch, 10, text));
  EXPECT_EQ(text, "0123456789");
  EXPECT_EQ(get_scratch_text(scratch, 9, text).error, EFBIG);
  EXPECT_EQ(text, "") << "nothing of a text over the limit is given";
  close_scratch_file(scratch);
  EXPECT_EQ(set_scratch_text(scratch, "x").error, EBADF);
  EXPECT_EQ(get_scratch_text(scratch, 10, text).error, EBADF);
}

} // namespace
