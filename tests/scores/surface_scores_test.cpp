// The score operations on a surface: its key picks the sections, its scores member is the tables.
#include <cstring>
#include <string>

#include "playfields/playfield.h"
#include "scores/highscore_table.h"
#include "common/temp_dir.h"

namespace {

// Drives the score operations that take a playfield, using a bare surface that has little more
// than a key. Scores are judged, inserted into the surface's own tables and saved, and a second
// surface with the same key then loads them again. Key and table index together name the section,
// so table 1 of "sphere" is stored under [sphere1].
class keyed_surface : public playfield {
 public:
  explicit keyed_surface(const char* k) { key = k; }
};

} // namespace

using SurfaceScores = in_temp_dir;

TEST_F(SurfaceScores, AGameEndsUpInTheSectionOfItsType) {
  keyed_surface sphere("sphere");
  load_scores(sphere);
  EXPECT_STREQ(sphere.scores[1][0].name, "Nobody");
  EXPECT_FALSE(score_qualifies(sphere, 1, 0));
  ASSERT_TRUE(score_qualifies(sphere, 1, 33));
  EXPECT_EQ(insert_score(sphere, 1, "ann", 33, 61, 1700000000), 0);
  save_scores(sphere);

  // A fresh object, so the values checked below have to come through the file and not from the
  // tables filled above.
  keyed_surface again("sphere");
  load_scores(again);
  EXPECT_STREQ(again.scores[1][0].name, "ann");
  EXPECT_EQ(again.scores[1][0].score, 33);
  EXPECT_EQ(again.scores[1][0].playtime, 61);
  EXPECT_EQ(again.scores[1][0].time, 1700000000);
  EXPECT_STREQ(again.scores[0][0].name, "Nobody");
  EXPECT_STREQ(again.scores[2][0].name, "Nobody");
  set_config_file("morli.cfg");
  EXPECT_STREQ(get_config_string("sphere1", "name0", ""), "ann");
  EXPECT_EQ(get_config_int("sphere1", "score0", 0), 33);
}

TEST_F(SurfaceScores, TypesOutsideTheThreeTablesAreRefused) {
  keyed_surface sphere("sphere");
  // 3 is the first index past the tables 0 to 2. The -1 tells a refusal apart from 0, the top
  // position.
  for (int type : {-1, 3, 1000}) {
    EXPECT_FALSE(score_qualifies(sphere, type, 50)) << type;
    EXPECT_EQ(insert_score(sphere, type, "x", 50, 0, 0), -1) << type;
  }
}

TEST_F(SurfaceScores, SurfaceWithoutKeyKeepsNoScores) {
  keyed_surface unnamed(nullptr);
  EXPECT_FALSE(score_qualifies(unnamed, 0, 100));
  EXPECT_EQ(insert_score(unnamed, 0, "x", 100, 0, 0), 0); // inserting does not look at the key
  save_scores(unnamed);
  EXPECT_FALSE(std::filesystem::exists("morli.cfg"));
  merge_scores(unnamed, "morli.cfg");
  EXPECT_FALSE(std::filesystem::exists("morli.cfg"));
}

TEST_F(SurfaceScores, MergeFillsTheSurfaceFromAnotherFile) {
  // Section torus2 feeds table 2. No save_scores call follows, so the merge itself has to write
  // morli.cfg.
  write_file("friend.cfg", "[torus2]\nname0 = bo\nscore0 = 70\nplaytime0 = 9\ntime0 = 8\n");
  keyed_surface torus("torus");
  load_scores(torus);
  merge_scores(torus, "friend.cfg");
  EXPECT_STREQ(torus.scores[2][0].name, "bo");
  EXPECT_STREQ(torus.scores[0][0].name, "Nobody");
  const std::string saved = read_file("morli.cfg");
  EXPECT_NE(saved.find("[torus2]"), std::string::npos);
  EXPECT_NE(saved.find("name0 = bo"), std::string::npos);
}
