// The picture tool's output: every surface in the game's palette, centred and not blank, the
// other looks, the menus and the icon; and its refusals.
#include <allegro.h>
#include <gtest/gtest.h>
#include <loadpng.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <dirent.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "common/allegro_env.h"
#include "frame/palette.h"
#include "frame/static_init.h"
#include "playfields/catalog.h"
#include "playfields/playfield.h"

namespace {

constexpr int picture_w = 640;
constexpr int picture_h = 480;

// Colours of the game's palette (see frame/palette.h).
constexpr int background = 0;
constexpr int text_colour = 1;
constexpr int highlight_colour = 2;
constexpr int disabled_colour = 3;
constexpr int star_first = 31, star_last = 63;
constexpr int mesh_first = 64, mesh_last = 128; // the green ramp plus shade 64

// What a picture file holds, as far as the tests care.
struct picture_facts {
  bool loaded = false;
  int w = 0, h = 0, depth = 0;
  bool game_palette = false;
  int counts[256] = {};
  int mesh_pixels = 0, star_pixels = 0, other_pixels = 0;
  int min_x = picture_w, max_x = -1, min_y = picture_h, max_y = -1; // box of the mesh pixels
  int lonely_mesh_pixels = 0; // mesh pixels with no mesh pixel among their 8 neighbours
};

bool is_mesh(int c) { return c >= mesh_first && c <= mesh_last; }

picture_facts read_facts(const std::string& path) {
  picture_facts f;
  PALETTE pal, game;
  get_palette(game);
  BITMAP* bmp = load_png(path.c_str(), pal);
  if (!bmp) return f;
  f.loaded = true;
  f.w = bmp->w;
  f.h = bmp->h;
  f.depth = bitmap_color_depth(bmp);
  f.game_palette = true;
  for (int i = 0; i < PAL_SIZE; i++)
    if (pal[i].r != game[i].r || pal[i].g != game[i].g || pal[i].b != game[i].b)
      f.game_palette = false;
  if (f.depth == 8) {
    for (int y = 0; y < bmp->h; y++) {
      for (int x = 0; x < bmp->w; x++) {
        const int c = getpixel(bmp, x, y);
        f.counts[c]++;
        if (is_mesh(c)) {
          f.mesh_pixels++;
          if (x < f.min_x) f.min_x = x;
          if (x > f.max_x) f.max_x = x;
          if (y < f.min_y) f.min_y = y;
          if (y > f.max_y) f.max_y = y;
          bool lonely = true;
          for (int dy = -1; dy <= 1 && lonely; dy++)
            for (int dx = -1; dx <= 1 && lonely; dx++)
              if ((dx || dy) && is_mesh(getpixel(bmp, x + dx, y + dy))) lonely = false;
          if (lonely) f.lonely_mesh_pixels++;
        } else if (c >= star_first && c <= star_last) {
          f.star_pixels++;
        } else if (c != background) {
          f.other_pixels++;
        }
      }
    }
  }
  destroy_bitmap(bmp);
  return f;
}

int run(const std::string& command) {
  const int status = std::system((command + " 2>/dev/null").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string shell_quoted(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

const std::string tool = GALLERY_TOOL;
const std::string data_file = MORLI_DATA_FILE;
const std::string kept_folder = MORLI_KEPT_PICTURES;       // docs/gallery in the source tree
const std::string mismatch_folder = MORLI_PICTURE_CHANGES; // in the build folder

// The names (without ".png") of the PNG files in a folder.
std::set<std::string> pictures_in(const std::string& folder) {
  std::set<std::string> names;
  if (DIR* d = opendir(folder.c_str())) {
    while (const dirent* e = readdir(d)) {
      const std::string n = e->d_name;
      if (n.size() > 4 && n.compare(n.size() - 4, 4, ".png") == 0)
        names.insert(n.substr(0, n.size() - 4));
    }
    closedir(d);
  }
  return names;
}

// A picture as its palette indices, read without any colour conversion.
struct indexed_picture {
  BITMAP* bmp = nullptr;
  PALETTE pal;
  explicit indexed_picture(const std::string& path) {
    set_color_conversion(COLORCONV_NONE);
    bmp = load_png(path.c_str(), pal);
    set_color_conversion(COLORCONV_TOTAL);
  }
  ~indexed_picture() {
    if (bmp) destroy_bitmap(bmp);
  }
  bool indexed() const { return bmp && bitmap_color_depth(bmp) == 8; }
};

// The pixels where two pictures of the same size differ: red (colour 4) in the difference
// picture, over a dark copy of the new picture (colour 3 wherever it is not background).
int count_differences(const indexed_picture& kept, const indexed_picture& drawn, BITMAP* diff) {
  int n = 0;
  for (int y = 0; y < drawn.bmp->h; y++)
    for (int x = 0; x < drawn.bmp->w; x++) {
      const int now = getpixel(drawn.bmp, x, y);
      const bool differs = getpixel(kept.bmp, x, y) != now;
      n += differs;
      putpixel(diff, x, y, differs ? 4 : now == background ? background : disabled_colour);
    }
  return n;
}

class gallery_pictures : public ::testing::Test {
 protected:
  // The tool runs once for the whole suite, into a folder it has to create itself.
  static void SetUpTestSuite() {
    init_allegro_for_tests();
    static bool statics = (run_static_initialisers(), true);
    (void)statics;
    set_game_palette();
    char scratch[] = "/tmp/morli-gallery-test-XXXXXX";
    ASSERT_NE(mkdtemp(scratch), nullptr);
    scratch_folder = scratch;
    folder = scratch_folder + "/new folder";
    // Started where a player's morli.cfg asks for dots and a dense star field: the pictures
    // must still show the defaults, and the file must stay as it was. The output folder is
    // given relative to that place.
    working_folder = scratch_folder + "/player";
    ASSERT_EQ(mkdir(working_folder.c_str(), 0777), 0);
    FILE* cfg = std::fopen((working_folder + "/morli.cfg").c_str(), "w");
    ASSERT_NE(cfg, nullptr);
    std::fputs(player_config, cfg);
    std::fclose(cfg);
    status = run("cd " + shell_quoted(working_folder) + " && " + shell_quoted(tool) + " --data " +
                 shell_quoted(data_file) + " '../new folder'");
  }
  static void TearDownTestSuite() {
    if (!scratch_folder.empty()) run("rm -rf " + shell_quoted(scratch_folder));
  }
  static std::string path(const std::string& name) { return folder + "/" + name + ".png"; }

  static constexpr const char* player_config = "[game]\nvismode = 1\nstars = 4\nwindowed = 1\n";
  static std::string scratch_folder, folder, working_folder;
  static int status;
};
std::string gallery_pictures::scratch_folder, gallery_pictures::folder,
    gallery_pictures::working_folder;
int gallery_pictures::status = -1;

// The reference pictures kept in the repository pin what the player sees: every picture the
// tool draws must equal its kept one pixel for pixel, each colour it shows the same in both
// palettes (an entry no pixel of either uses is never seen: a ramp added where the palette was
// black leaves the pictures without it as they were). A changed picture is written with a
// difference picture into the build folder, named in the failure.
TEST_F(gallery_pictures, every_picture_equals_its_kept_reference) {
  ASSERT_EQ(status, 0);
  const std::set<std::string> kept = pictures_in(kept_folder);
  const std::set<std::string> drawn = pictures_in(folder);
  ASSERT_FALSE(drawn.empty());
  const std::string update = "; if the change is meant, run scripts/gallery --update, look at "
                             "the new pictures and commit them";
  run("rm -rf " + shell_quoted(mismatch_folder));
  for (const std::string& name : kept)
    EXPECT_TRUE(drawn.count(name)) << name << ".png is kept in " << kept_folder
                                   << " but no longer drawn" << update;
  for (const std::string& name : drawn) {
    SCOPED_TRACE(name);
    if (!kept.count(name)) {
      ADD_FAILURE() << name << ".png is drawn but not kept in " << kept_folder << update;
      continue;
    }
    const indexed_picture old_picture(kept_folder + "/" + name + ".png");
    const indexed_picture new_picture(folder + "/" + name + ".png");
    ASSERT_TRUE(old_picture.indexed()) << "the kept picture is not an 8-bit indexed PNG";
    ASSERT_TRUE(new_picture.indexed());
    bool same = old_picture.bmp->w == new_picture.bmp->w && old_picture.bmp->h == new_picture.bmp->h;
    bool used[PAL_SIZE] = {};
    for (const indexed_picture* p : {&old_picture, &new_picture})
      for (int y = 0; same && y < p->bmp->h; y++)
        for (int x = 0; x < p->bmp->w; x++) used[getpixel(p->bmp, x, y)] = true;
    for (int i = 0; same && i < PAL_SIZE; i++)
      same = !used[i] || (old_picture.pal[i].r == new_picture.pal[i].r &&
                          old_picture.pal[i].g == new_picture.pal[i].g &&
                          old_picture.pal[i].b == new_picture.pal[i].b);
    BITMAP* diff = create_bitmap_ex(8, new_picture.bmp->w, new_picture.bmp->h);
    ASSERT_NE(diff, nullptr);
    clear_to_color(diff, background);
    const int differing = same ? count_differences(old_picture, new_picture, diff) : -1;
    if (differing != 0) {
      run("mkdir -p " + shell_quoted(mismatch_folder));
      const std::string now = mismatch_folder + "/" + name + ".png";
      const std::string marked = mismatch_folder + "/" + name + "-diff.png";
      run("cp " + shell_quoted(folder + "/" + name + ".png") + " " + shell_quoted(now));
      save_png(marked.c_str(), diff, new_picture.pal);
      ADD_FAILURE() << name << ".png differs from the kept picture in "
                    << (differing < 0 ? std::string("size or in a colour it shows")
                                      : std::to_string(differing) + " pixels")
                    << ": new picture " << now << ", differences (red) " << marked << update;
    }
    destroy_bitmap(diff);
  }
}

TEST_F(gallery_pictures, every_surface_in_wireframe_is_drawn_centred_in_the_game_palette) {
  ASSERT_EQ(status, 0);
  ASSERT_EQ(playfield_count, 24);
  for (int i = 0; i < playfield_count; i++) {
    SCOPED_TRACE(playfields[i]->key);
    const picture_facts f = read_facts(path(playfields[i]->key));
    ASSERT_TRUE(f.loaded);
    EXPECT_EQ(f.w, picture_w);
    EXPECT_EQ(f.h, picture_h);
    EXPECT_EQ(f.depth, 8);
    EXPECT_TRUE(f.game_palette);
    // A wire mesh of the default detail level covers thousands of pixels, in mesh colours only.
    EXPECT_GT(f.mesh_pixels, 2000);
    EXPECT_EQ(f.star_pixels, 0);
    EXPECT_EQ(f.other_pixels, 0);
    // The camera looks at the surface's centre, so the mesh spreads around the picture's centre.
    EXPECT_LT(f.min_x, picture_w / 2);
    EXPECT_GT(f.max_x, picture_w / 2);
    EXPECT_LT(f.min_y, picture_h / 2);
    EXPECT_GT(f.max_y, picture_h / 2);
    // Lines join their pixels; a wire picture has hardly any lone points.
    EXPECT_LT(f.lonely_mesh_pixels * 100, f.mesh_pixels);
    // Lit from the front: some of the mesh is drawn bright, not all in the ramp's dark end.
    int bright = 0;
    for (int c = mesh_first + 32; c <= mesh_last; c++) bright += f.counts[c];
    EXPECT_GT(bright, 0);
  }
}

TEST_F(gallery_pictures, dots_pictures_are_point_clouds) {
  ASSERT_EQ(status, 0);
  const int density = density_for_level(2); // the pictures use the default detail level
  const int cloud_points = density * density * cloud_points_per_density_square;
  for (const char* name : {"sphere-dots", "klein-dots", "spikeball-dots-stars"}) {
    SCOPED_TRACE(name);
    const picture_facts f = read_facts(path(name));
    ASSERT_TRUE(f.loaded);
    EXPECT_EQ(f.w, picture_w);
    EXPECT_EQ(f.h, picture_h);
    EXPECT_TRUE(f.game_palette);
    // Random points, not lines: one pixel per point at most, and many of them stand alone.
    EXPECT_GT(f.mesh_pixels, 1000);
    EXPECT_LE(f.mesh_pixels, cloud_points);
    EXPECT_GT(f.lonely_mesh_pixels * 20, f.mesh_pixels);
  }
}

TEST_F(gallery_pictures, star_pictures_show_stars_behind_the_mesh) {
  ASSERT_EQ(status, 0);
  for (const char* name : {"torus-stars", "trefoil-stars", "mtwist-stars", "spikeball-dots-stars"}) {
    SCOPED_TRACE(name);
    const picture_facts f = read_facts(path(name));
    ASSERT_TRUE(f.loaded);
    EXPECT_TRUE(f.game_palette);
    EXPECT_GT(f.mesh_pixels, 1000);
    EXPECT_GT(f.star_pixels, 100);
  }
  // Without stars the same surface has none (checked for every surface above); the setting is
  // what brings them.
  EXPECT_EQ(read_facts(path("torus")).star_pixels, 0);
}

// Bounding box of the pixels of one colour.
struct colour_box {
  int count = 0, top = picture_h, bottom = -1;
};
colour_box box_of(const std::string& file, int colour) {
  colour_box b;
  PALETTE pal;
  BITMAP* bmp = load_png(file.c_str(), pal);
  if (!bmp) return b;
  for (int y = 0; y < bmp->h; y++)
    for (int x = 0; x < bmp->w; x++)
      if (getpixel(bmp, x, y) == colour) {
        b.count++;
        if (y < b.top) b.top = y;
        if (y > b.bottom) b.bottom = y;
      }
  destroy_bitmap(bmp);
  return b;
}

TEST_F(gallery_pictures, both_menus_are_drawn_as_the_game_shows_them) {
  ASSERT_EQ(status, 0);
  for (const char* name : {"main-menu", "options-menu"}) {
    SCOPED_TRACE(name);
    const picture_facts f = read_facts(path(name));
    ASSERT_TRUE(f.loaded);
    EXPECT_EQ(f.w, picture_w);
    EXPECT_EQ(f.h, picture_h);
    EXPECT_TRUE(f.game_palette);
    EXPECT_GT(f.counts[text_colour], 300);     // the lines
    EXPECT_GT(f.counts[highlight_colour], 20); // the line with the focus
    EXPECT_EQ(f.mesh_pixels, 0);
  }
  // Right after start-up "Continue game" cannot be chosen: it is drawn in the disabled colour.
  EXPECT_GT(read_facts(path("main-menu")).counts[disabled_colour], 20);
  // The options menu has about twice as many lines as the main menu: the second picture really
  // is the options menu, not the main menu again.
  const colour_box main_text = box_of(path("main-menu"), text_colour);
  const colour_box options_text = box_of(path("options-menu"), text_colour);
  EXPECT_GT(options_text.bottom - options_text.top, (main_text.bottom - main_text.top) * 3 / 2);
}

TEST_F(gallery_pictures, the_working_folder_is_left_as_it_was) {
  ASSERT_EQ(status, 0);
  FILE* cfg = std::fopen((working_folder + "/morli.cfg").c_str(), "r");
  ASSERT_NE(cfg, nullptr);
  char text[256] = {};
  const size_t n = std::fread(text, 1, sizeof text - 1, cfg);
  std::fclose(cfg);
  EXPECT_EQ(std::string(text, n), player_config);
  // Nothing else appeared there (the settings file the menus write goes to a scratch place).
  EXPECT_EQ(run("test \"$(ls -A " + shell_quoted(working_folder) + ")\" = morli.cfg"), 0);
}

TEST_F(gallery_pictures, the_icon_is_a_small_square_of_the_mesh_at_every_size) {
  char scratch[] = "/tmp/morli-icon-test-XXXXXX";
  ASSERT_NE(mkdtemp(scratch), nullptr);
  // No size: the 128 one; then the sizes desktops ask for and the bounds (16 and 480, where the
  // picture is not shrunk at all).
  const struct {
    const char* option;
    int size;
  } cases[] = {{"", 128}, {" --size 48", 48}, {" --size 64", 64}, {" --size 256", 256},
               {" --size 16", 16}, {" --size 480", 480}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    const std::string icon = std::string(scratch) + "/icon.png";
    ASSERT_EQ(run(shell_quoted(tool) + " --icon " + shell_quoted(icon) + c.option), 0);

    set_color_conversion(COLORCONV_NONE);
    BITMAP* bmp = load_png(icon.c_str(), nullptr);
    set_color_conversion(COLORCONV_TOTAL);
    ASSERT_NE(bmp, nullptr);
    EXPECT_EQ(bmp->w, c.size);
    EXPECT_EQ(bmp->h, c.size);
    ASSERT_EQ(bitmap_color_depth(bmp), 24);
    int green = 0;
    for (int y = 0; y < bmp->h; y++)
      for (int x = 0; x < bmp->w; x++) {
        const int px = getpixel(bmp, x, y);
        if (getg24(px) > 64 && getr24(px) < getg24(px)) green++;
      }
    EXPECT_GT(green, c.size * c.size / 50);
    destroy_bitmap(bmp);
  }
  run("rm -rf " + shell_quoted(scratch));
}

TEST(gallery_tool, refuses_bad_command_lines_and_unwritable_places) {
  EXPECT_EQ(run(shell_quoted(tool)), 2);
  EXPECT_EQ(run(shell_quoted(tool) + " --bogus somewhere"), 2);
  EXPECT_EQ(run(shell_quoted(tool) + " one two"), 2);
  EXPECT_EQ(run(shell_quoted(tool) + " --icon a.png folder"), 2);
  // Icon sizes outside 16-480, not a number, twice, or without an icon.
  for (const char* size : {"15", "481", "0", "-48", "48px", "''", "48 --size 64"})
    EXPECT_EQ(run(shell_quoted(tool) + " --icon a.png --size " + size), 2) << size;
  EXPECT_EQ(run(shell_quoted(tool) + " --size 48 folder"), 2);

  char scratch[] = "/tmp/morli-gallery-bad-XXXXXX";
  ASSERT_NE(mkdtemp(scratch), nullptr);
  const std::string file = std::string(scratch) + "/plain file";
  ASSERT_EQ(run("touch " + shell_quoted(file)), 0);
  // A folder where a file stands, and a folder inside a file: both must fail, not claim success.
  const std::string with_fonts = shell_quoted(tool) + " --data " + shell_quoted(data_file) + " ";
  EXPECT_EQ(run(with_fonts + shell_quoted(file)), 1);
  EXPECT_EQ(run(with_fonts + shell_quoted(file + "/pictures")), 1);
  // Without the fonts no menu can be drawn.
  EXPECT_EQ(run(shell_quoted(tool) + " --data " + shell_quoted(file) + " " +
                shell_quoted(std::string(scratch) + "/pictures")),
            1);
  EXPECT_EQ(run(shell_quoted(tool) + " --icon " + shell_quoted(file + "/icon.png")), 1);
  run("rm -rf " + shell_quoted(scratch));
}

}  // namespace
