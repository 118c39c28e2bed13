// The corpus: recordings made by every released version of the game, kept byte for byte under
// tests/recordings/VERSION/ (each release adds a few). Every one must still open and replay to
// the end it claims with this build: a recording made by a release keeps playing forever.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/recording_file.h"
#include "game/replay.h"
#include "game_fixture.h"
#include "playfields/catalog.h"

namespace {

namespace fs = std::filesystem;

class recording_corpus : public game_test {
 protected:
  void SetUp() override {
    game_test::SetUp();
    catalog_init();
  }
};

TEST_F(recording_corpus, every_released_versions_recordings_still_play) {
  std::vector<fs::path> versions;
  for (const fs::directory_entry& e : fs::directory_iterator(MORLI_RECORDINGS_DIR))
    if (e.is_directory()) versions.push_back(e.path());
  std::sort(versions.begin(), versions.end());
  ASSERT_FALSE(versions.empty());
  EXPECT_EQ(versions.front().filename(), "1.1.0") << "the first version with a corpus";
  int checked = 0;
  for (const fs::path& folder : versions) {
    const std::string version = folder.filename().string();
    int in_version = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
      if (e.path().extension() != ".replay") continue;
      SCOPED_TRACE(version + "/" + e.path().filename().string());
      std::ifstream in(e.path(), std::ios::binary);
      const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                            std::istreambuf_iterator<char>()};
      const opened_recording opened = open_recording(bytes.data(), bytes.size());
      ASSERT_TRUE(opened.ok) << opened.reason;
      EXPECT_EQ(opened.recording.header().version, version) << "kept under the version that made it";
      const replay_check check = check_recording(opened.recording, *opened.surface, opened.outcome);
      EXPECT_TRUE(check.same) << replay_verdict(check);
      ++in_version;
    }
    EXPECT_GT(in_version, 0) << "no recordings of " << version;
    checked += in_version;
  }
  EXPECT_GE(checked, 6);
}

}  // namespace
