// Picture tool: draws every surface and the two menus the way the game does, into PNG files.
//
//   gallery [--data FILE] OUTPUT_FOLDER   the pictures of the gallery (named after surface keys);
//                                         the fonts come from FILE, by default ./morli.dat
//   gallery --icon FILE                   the program's icon, shrunk from one surface picture
//
// It runs without a display: the library is brought up with SYSTEM_NONE and every picture is
// drawn into screen_buffer, a memory bitmap, with the game's palette, colour map, translucent
// drawing, camera and surface code.
#include <allegro.h>
#include <loadpng.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "frame/fonts.h"
#include "frame/globals.h"
#include "frame/palette.h"
#include "frame/static_init.h"
#include "frame/text_background.h"
#include "game/game.h"
#include "geometry/camera.h"
#include "playfields/catalog.h"
#include "playfields/playfield.h"
#include "settings/game_settings.h"

namespace {

constexpr int picture_w = 640;
constexpr int picture_h = 480;

constexpr int look_wireframe = 0;
constexpr int look_dots = 1;
constexpr int stars_none = 0;
constexpr int detail_medium = 2; // the game's default detail level

// The icon is the central square of a surface picture, as high as the picture, shrunk by a
// whole factor so every icon pixel covers the same number of picture pixels, and framed by the
// background colour up to the icon's size.
constexpr int icon_size = 128;
constexpr int icon_shrink = 4;
constexpr int icon_image = picture_h / icon_shrink; // 120
constexpr int icon_border = (icon_size - icon_image) / 2;
constexpr const char* icon_surface = "trefoil";

// Beside the 24 wireframe pictures, a few surfaces in the other looks.
struct extra_picture {
  const char* key;
  const char* suffix;
  int look;
  int stars;
};
constexpr extra_picture extra_pictures[] = {
    {"sphere", "dots", look_dots, stars_none},
    {"klein", "dots", look_dots, stars_none},
    {"spikeball", "dots-stars", look_dots, 2},
    {"torus", "stars", look_wireframe, 2},
    {"trefoil", "stars", look_wireframe, 3},
    {"mtwist", "stars", look_wireframe, 1},
};

// The camera lives in a game object; the pictures need one only for that.
game viewer;

playfield* surface_by_key(const char* key) {
  for (int i = 0; i < playfield_count; i++)
    if (playfields[i]->key && std::strcmp(playfields[i]->key, key) == 0) return playfields[i];
  return nullptr;
}

// Draws one frame of the surface as a game in "Revolving" would show it just after placing the
// worm: a random place on the surface, the camera above it looking at the centre.
void draw_surface(playfield* surface, int look, int stars) {
  settings->vismode = look;
  settings->stars = stars;
  settings->starspeed = 0;
  settings->detaillevel = detail_medium;
  settings->antialias = false;
  settings->cameramode = camera_revolving;

  surface->prepare();
  point3 pos, dir, normal, params;
  surface->place_random(pos, dir, normal, params);
  viewer.surface = surface;
  viewer.frame_time = 0;
  update_camera(viewer, pos, dir, normal);

  clear_to_color(screen_buffer, 0);
  drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
  surface->draw();
  solid_mode();
  // Meshes of several looks are not kept: each picture builds what it needs.
  surface->release();
}

bool save_picture(const std::string& path, BITMAP* bmp) {
  PALETTE pal;
  get_palette(pal);
  if (save_png(path.c_str(), bmp, pal) != 0) {
    std::fprintf(stderr, "gallery: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

// Brightest picture pixel of every icon_shrink square: thin wire lines stay visible at icon
// size, where averaging would fade them into the background.
BITMAP* shrink_to_icon(BITMAP* picture) {
  BITMAP* icon = create_bitmap_ex(24, icon_size, icon_size);
  if (!icon) return nullptr;
  PALETTE pal;
  get_palette(pal);
  auto colour24 = [&pal](int c) {
    // 6-bit palette components to 8-bit ones, full range.
    return makecol24(pal[c].r * 255 / 63, pal[c].g * 255 / 63, pal[c].b * 255 / 63);
  };
  clear_to_color(icon, colour24(0));
  const int left = (picture->w - icon_image * icon_shrink) / 2;
  const int top = (picture->h - icon_image * icon_shrink) / 2;
  for (int y = 0; y < icon_image; y++) {
    for (int x = 0; x < icon_image; x++) {
      int best = getpixel(picture, left + x * icon_shrink, top + y * icon_shrink);
      int best_light = -1;
      for (int dy = 0; dy < icon_shrink; dy++) {
        for (int dx = 0; dx < icon_shrink; dx++) {
          const int c = getpixel(picture, left + x * icon_shrink + dx, top + y * icon_shrink + dy);
          const int light = pal[c].r + pal[c].g + pal[c].b;
          if (light > best_light) {
            best_light = light;
            best = c;
          }
        }
      }
      putpixel(icon, icon_border + x, icon_border + y, colour24(best));
    }
  }
  return icon;
}

bool write_icon(const std::string& path) {
  playfield* surface = surface_by_key(icon_surface);
  if (!surface) {
    std::fprintf(stderr, "gallery: no surface \"%s\" for the icon\n", icon_surface);
    return false;
  }
  draw_surface(surface, look_wireframe, stars_none);
  BITMAP* icon = shrink_to_icon(screen_buffer);
  if (!icon) {
    std::fprintf(stderr, "gallery: cannot make the icon bitmap\n");
    return false;
  }
  const bool ok = save_png(path.c_str(), icon, nullptr) == 0;
  if (!ok) std::fprintf(stderr, "gallery: cannot write %s\n", path.c_str());
  destroy_bitmap(icon);
  return ok;
}

bool write_surfaces(const std::string& folder) {
  for (int i = 0; i < playfield_count; i++) {
    playfield* surface = playfields[i];
    draw_surface(surface, look_wireframe, stars_none);
    if (!save_picture(folder + "/" + surface->key + ".png", screen_buffer)) return false;
  }
  for (const extra_picture& extra : extra_pictures) {
    playfield* surface = surface_by_key(extra.key);
    if (!surface) {
      std::fprintf(stderr, "gallery: no surface \"%s\"\n", extra.key);
      return false;
    }
    draw_surface(surface, extra.look, extra.stars);
    const std::string path = folder + "/" + extra.key + "-" + extra.suffix + ".png";
    if (!save_picture(path, screen_buffer)) return false;
  }
  return true;
}

bool make_folder(const std::string& folder) {
  if (mkdir(folder.c_str(), 0777) == 0 || errno == EEXIST) {
    struct stat st;
    if (stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return true;
  }
  std::fprintf(stderr, "gallery: cannot make the folder %s\n", folder.c_str());
  return false;
}

// The settings object reads "morli.cfg" from the working directory; the pictures must show the
// defaults, not whatever file lies where the tool is started, so it is made in an empty folder.
bool make_default_settings() {
  char original[4096];
  if (!getcwd(original, sizeof original)) return false;
  char scratch[] = "/tmp/morli-gallery-XXXXXX";
  if (!mkdtemp(scratch)) return false;
  bool ok = chdir(scratch) == 0;
  if (ok) {
    settings = new game_settings();
    ok = chdir(original) == 0;
  }
  const std::string cfg = std::string(scratch) + "/" + config_file_name();
  std::remove(cfg.c_str());
  rmdir(scratch);
  return ok;
}

// Translucent drawing reads it for every picture.
COLOR_MAP colour_map;

// The drawing state the game sets up at start-up, with a memory bitmap for the screen.
bool start_library() {
  set_uformat(U_ASCII); // the game's 8-bit text: 0xF6 is a single character
  if (install_allegro(SYSTEM_NONE, &errno, std::atexit) != 0) return false;
  set_color_depth(8);
  screen_buffer = create_bitmap(picture_w, picture_h);
  if (!screen_buffer) return false;
  set_game_palette();
  build_colour_map(&colour_map);
  color_map = &colour_map;
  gui_fg_color = colour_text;
  gui_bg_color = colour_background;
  set_text_background(-1);
  return true;
}

// The game's two fonts, for the menus. The data file stays loaded until the tool ends.
bool load_fonts(const std::string& path) {
  DATAFILE* data = load_font_datafile(path.c_str());
  if (!data) {
    std::fprintf(stderr, "gallery: cannot load the fonts from %s\n", path.c_str());
    return false;
  }
  gui_font = static_cast<FONT*>(data[gui_font_object].dat);
  hud_font = static_cast<FONT*>(data[hud_font_object].dat);
  font = gui_font;
  return true;
}

int usage() {
  std::fprintf(stderr,
               "usage: gallery [--data morli.dat] OUTPUT_FOLDER\n"
               "       gallery --icon FILE.png\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string data_file = data_file_name, icon_file, folder;
  for (int i = 1; i < argc; i++) {
    const std::string arg = argv[i];
    if (arg == "--data" && i + 1 < argc) {
      data_file = argv[++i];
    } else if (arg == "--icon" && i + 1 < argc) {
      icon_file = argv[++i];
    } else if (!arg.empty() && arg[0] != '-' && folder.empty()) {
      folder = arg;
    } else {
      return usage();
    }
  }
  if (icon_file.empty() == folder.empty()) return usage();

  run_static_initialisers();
  if (!start_library()) {
    std::fprintf(stderr, "gallery: cannot start the drawing library\n");
    return 1;
  }
  if (!make_default_settings()) {
    std::fprintf(stderr, "gallery: cannot make the settings\n");
    return 1;
  }
  current_game = &viewer;

  if (!icon_file.empty()) return write_icon(icon_file) ? 0 : 1;
  if (!load_fonts(data_file)) return 1;
  if (!make_folder(folder)) return 1;
  return write_surfaces(folder) ? 0 : 1;
}
