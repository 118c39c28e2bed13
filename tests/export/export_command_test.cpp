// The export on the command line refuses what it cannot do with one line and status 2, and leaves
// no file behind: bad arguments, names it cannot tell, folders it cannot write in, recordings it
// cannot read or that do not replay, ranges outside the game. The player's "morli.cfg" stays as
// it was.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/golden_game.h"
#include "export/export_format.h"
#include "export/export_helpers.h"

namespace {

// One refused command line: the text that follows --export-replay, and a piece of the message it
// must bring. The arguments reach the shell as they stand, so spaces part them, and a piece such
// as "it must end in" is enough because it is looked for as a substring.
struct refusal {
  const char* arguments;
  const char* says; // in the one line
};

// Reads in binary so that recordings and pictures come back byte for byte. A file that cannot be
// opened gives an empty string, which then fails the comparison it is used in.
std::string text_of(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// Every case runs the real program in the same folder, so a file left behind by one case would
// also show in the listings of those after it.
TEST(export_command, refuses_with_one_line_and_status_2_leaving_nothing) {
  scratch_folder folder;
  std::filesystem::copy_file(golden_path("traditional-sphere-crash"), folder / "game.replay");
  // A copy with one byte of its frames changed: its seal no longer matches.
  std::string damaged = text_of(folder / "game.replay");
  // Flipping one bit always changes the byte, whatever it held, and keeps the file's length.
  damaged[damaged.size() / 2] ^= 0x40;
  // The unnamed stream closes at the end of the statement, so the file is complete before the
  // program runs.
  std::ofstream(folder / "damaged.replay", std::ios::binary) << damaged;
  // An ordinary file to be named as a folder: a_file/out.gif must fail as "Not a directory", where
  // nowhere/out.gif fails because the folder is missing.
  std::ofstream(folder / "a_file") << "x";
  const refusal cases[] = {
      {"game.replay", "--export-replay needs a FILE and OUT"},
      {"game.replay out.gif extra.gif", "unexpected argument: extra.gif"},
      {"game.replay out.avi", "it must end in .mp4, .webm, .mkv or .gif"},
      {"game.replay .gif", "it must end in"},
      {"game.replay out.gif --scale 5", "--scale takes 1, 2, 3 or 4"},
      {"game.replay out.gif --scale two", "--scale takes"},
      {"game.replay out.gif --from", "--from takes a time in seconds"},
      {"game.replay out.gif --from -1", "--from takes a time in seconds"},
      {"game.replay out.gif --to 1e400", "--to takes a time in seconds"},
      {"game.replay out.gif --fps 30", "unknown argument: --fps"},
      {"none.replay out.gif", "none.replay: not found"},
      {"damaged.replay out.gif", "damaged.replay: "},
      {"game.replay out.gif --from 7.2", "--from 7.20 s is at or past the end: the game lasts 7.10 s"},
      {"game.replay out.gif --to 7.2", "--to 7.20 s is past the end: the game lasts 7.10 s"},
      {"game.replay out.gif --from 3 --to 2", "--to must be after --from"},
      {"game.replay out.gif --from 2 --to 2", "--to must be after --from"},
      {"game.replay nowhere/out.gif", "cannot write nowhere/out.gif: No such file or directory"},
      {"game.replay a_file/out.gif", "cannot write a_file/out.gif: Not a directory"},
  };
  const std::string cfg = "[game]\nstars = 3\n";
  // run_export writes the settings afresh before each run, so the comparison at the end of the
  // loop judges that run alone.
  for (const refusal& c : cases) {
    const ran r = run_export(folder, c.arguments, cfg);
    EXPECT_EQ(r.status, 2) << c.arguments << "\n" << r.output;
    EXPECT_NE(r.output.find(std::string("morli: ") ), std::string::npos) << c.arguments;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << c.arguments << "\n" << r.output;
    // Without a newline find gives npos, and substr then takes the whole output.
    const std::string first_line = r.output.substr(0, r.output.find('\n'));
    EXPECT_EQ(first_line.rfind("morli: ", 0), 0u) << c.arguments << "\n" << r.output;
    // In sorted order, as names() returns them; run_export itself puts morli.cfg and morli.dat
    // there.
    const std::vector<std::string> expected = {"a_file", "damaged.replay", "game.replay",
                                               "morli.cfg", "morli.dat"};
    EXPECT_EQ(folder.names(), expected) << c.arguments;
    EXPECT_EQ(text_of(folder / "morli.cfg"), cfg) << c.arguments;
  }
}

TEST(export_command, writes_over_the_named_file_and_says_what_it_wrote) {
  scratch_folder folder;
  std::filesystem::copy_file(golden_path("traditional-sphere-crash"), folder / "game.replay");
  std::ofstream(folder / "out.gif") << "an older file";
  const std::string cfg = "[game]\nstars = 3\n";
  const ran r = run_export(folder, "game.replay out.gif --from 1 --to 1.5", cfg);
  EXPECT_EQ(r.status, 0) << r.output;
  // The whole output is compared, standard error included, so a stray warning fails too. The size
  // is read from the disk once the program has ended.
  EXPECT_EQ(r.output, "out.gif: 13 frames, 0.5 s, " +
                          std::to_string(std::filesystem::file_size(folder / "out.gif")) + " bytes\n");
  EXPECT_EQ(text_of(folder / "out.gif").substr(0, 6), "GIF89a");
  const std::vector<std::string> expected = {"game.replay", "morli.cfg", "morli.dat", "out.gif"};
  EXPECT_EQ(folder.names(), expected);
  EXPECT_EQ(text_of(folder / "morli.cfg"), cfg);
}

// A build without FFmpeg's libraries says what video needs, and writes nothing.
TEST(export_command, a_build_without_video_says_what_it_needs) {
  if (video_export_built()) GTEST_SKIP() << "this build has video";
  scratch_folder folder;
  std::filesystem::copy_file(golden_path("traditional-sphere-crash"), folder / "game.replay");
  const ran r = run_export(folder, "game.replay out.mp4");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.output, std::string("morli: ") + video_missing_text() + "\n");
  EXPECT_FALSE(std::filesystem::exists(folder / "out.mp4"));
  // The same build must still write a GIF, which needs no video libraries.
  EXPECT_EQ(run_export(folder, "game.replay out.gif --to 0.5").status, 0);
}
