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
#include <memory>
#include <string>

#include "frame/fonts.h"
#include "frame/globals.h"
#include "frame/main_menu.h"
#include "frame/palette.h"
#include "frame/static_init.h"
#include "frame/text_background.h"
#include "game/game.h"
#include "geometry/camera.h"
#include "gui/input.h"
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

  clear_to_color(screen_buffer, colour_background);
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
  clear_to_color(icon, colour24(colour_background));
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
    if (!surface->key) { // names the file; every surface of the catalog has one
      std::fprintf(stderr, "gallery: surface \"%s\" has no key\n", surface->name);
      return false;
    }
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

// Paths given on the command line stay valid after the tool moves to its scratch folder.
std::string absolute(const std::string& path) {
  if (path.empty() || path[0] == '/') return path;
  char here[4096];
  if (!getcwd(here, sizeof here)) return path;
  return std::string(here) + "/" + path;
}

// The game reads and writes "morli.cfg" (settings, high scores) in its working directory. The
// pictures must show the defaults, not whatever file lies where the tool is started, and must
// leave no file behind, so the tool works in an empty folder of its own.
class scratch_folder {
 public:
  bool enter() {
    if (!mkdtemp(path_)) return false;
    made_ = true;
    return chdir(path_) == 0;
  }
  ~scratch_folder() {
    if (!made_) return;
    const std::string cfg = std::string(path_) + "/" + config_file_name();
    std::remove(cfg.c_str());
    if (chdir("/") != 0 || rmdir(path_) != 0)
      std::fprintf(stderr, "gallery: could not remove %s\n", path_);
  }

 private:
  char path_[32] = "/tmp/morli-gallery-XXXXXX";
  bool made_ = false;
};

// Plays the player's part in the menus. Each action waits a few dialog steps, so that a dialog
// opened by the previous key has been drawn; then it either saves the screen as a picture or
// presses a key. Once the script is done it presses Escape until every menu has closed.
class menu_script : public scripted_gui_input {
 public:
  struct action {
    int key;             // (code << 8) | character, or 0 to save a picture
    const char* picture; // file name (without .png) for a picture
  };

  menu_script(const std::string& folder, const action* actions, int count)
      : folder_(folder), actions_(actions), count_(count) {}

  // Called once at the start of every dialog step: the script's clock.
  void step() override {
    if (++steps_ < settle_steps) return;
    steps_ = 0;
    if (next_ < count_) {
      const action& a = actions_[next_++];
      if (a.key) {
        press(a.key);
      } else if (!save_picture(folder_ + "/" + a.picture + ".png", screen)) {
        failed_ = true;
      }
    } else if (++escapes_ <= max_escapes) {
      press(escape_key);
    } else {
      std::fprintf(stderr, "gallery: the menus do not close\n");
      std::exit(1);
    }
  }

  // Every action ran and every picture was saved.
  bool finished() const { return next_ == count_ && !failed_; }

  static constexpr int escape_key = (KEY_ESC << 8) | 27;

 private:
  static constexpr int settle_steps = 3;
  static constexpr int max_escapes = 20;
  std::string folder_;
  const action* actions_;
  int count_;
  int next_ = 0, steps_ = 0, escapes_ = 0;
  bool failed_ = false;
};

// The main menu as the game first shows it, then, through its "Options" line (two steps up
// from the focused "New game", wrapping past "Quit"), the options menu.
constexpr int up_key = KEY_UP << 8;
constexpr int enter_key = (KEY_ENTER << 8) | 13;
constexpr menu_script::action menu_actions[] = {
    {0, "main-menu"},
    {up_key, nullptr},
    {up_key, nullptr},
    {enter_key, nullptr},
    {0, "options-menu"},
    {menu_script::escape_key, nullptr},
    {menu_script::escape_key, nullptr},
};

// Runs the game's own main menu on a memory bitmap standing in for the screen. The main menu
// destroys the surfaces when it ends, so this comes after every surface picture.
bool write_menus(const std::string& folder, std::unique_ptr<game_settings>& owned_settings) {
  screen = create_bitmap(picture_w, picture_h);
  if (!screen) {
    std::fprintf(stderr, "gallery: cannot make the screen bitmap\n");
    return false;
  }
  clear_to_color(screen, colour_background);
  // The surface pictures changed some settings; the options menu must show the defaults.
  owned_settings.reset(new game_settings());
  settings = owned_settings.get();
  menu_script script(folder, menu_actions, sizeof menu_actions / sizeof menu_actions[0]);
  set_gui_input(&script);
  main_menu();
  set_gui_input(nullptr);
  if (!script.finished()) {
    std::fprintf(stderr, "gallery: the menus did not go as expected; menu pictures missing\n");
    return false;
  }
  return true;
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

// The game's two fonts, for the menus, loaded while a font_data object lives.
class font_data {
 public:
  bool load(const std::string& path) {
    data_ = load_font_datafile(path.c_str());
    if (!data_) {
      std::fprintf(stderr, "gallery: cannot load the fonts from %s\n", path.c_str());
      return false;
    }
    library_font_ = font;
    gui_font = static_cast<FONT*>(data_[gui_font_object].dat);
    hud_font = static_cast<FONT*>(data_[hud_font_object].dat);
    font = gui_font;
    return true;
  }
  ~font_data() {
    if (!data_) return;
    font = library_font_;
    gui_font = hud_font = nullptr;
    unload_datafile(data_);
  }

 private:
  DATAFILE* data_ = nullptr;
  FONT* library_font_ = nullptr;
};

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

  data_file = absolute(data_file);
  icon_file = absolute(icon_file);
  folder = absolute(folder);

  run_static_initialisers();
  if (!start_library()) {
    std::fprintf(stderr, "gallery: cannot start the drawing library\n");
    return 1;
  }
  scratch_folder scratch;
  if (!scratch.enter()) {
    std::fprintf(stderr, "gallery: cannot make a scratch folder\n");
    return 1;
  }
  // Deleting a settings object writes "morli.cfg", which the scratch folder then takes away.
  std::unique_ptr<game_settings> owned_settings(new game_settings());
  settings = owned_settings.get();
  current_game = &viewer;

  if (!icon_file.empty()) return write_icon(icon_file) ? 0 : 1;
  font_data fonts;
  if (!fonts.load(data_file)) return 1;
  if (!make_folder(folder)) return 1;
  if (!write_surfaces(folder)) return 1;
  return write_menus(folder, owned_settings) ? 0 : 1;
}
