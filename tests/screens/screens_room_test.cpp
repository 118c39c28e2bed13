// The screens stand below what builds on them: the export draws through the watching and frame/
// runs the screens, so no chain of includes from screens/ reaches either (V and G reach the
// export through the sharer handed in at start-up).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/source_includes.h"

namespace {

TEST(screens_room, reaches_neither_the_export_nor_the_frame) {
  const include_reach r = reach_of_folder(MORLI_SOURCE_DIR, "screens");
  ASSERT_GT(r.sources.size(), 10u) << "the walk found screens/' files";
  EXPECT_EQ(reached_in(r, {"export/", "frame/"}), std::vector<std::string>{});
  EXPECT_EQ(r.unresolved, std::vector<std::string>{});
}

}  // namespace
