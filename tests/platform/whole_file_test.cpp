// Whole files: a failed replacement and a failed scratch read say why in their result, the same
// reason whatever errno holds afterwards, and a failed replacement leaves the old file alone.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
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
