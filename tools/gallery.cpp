// Picture tool: draws the reference pictures (every surface, the looks, games, the menus) the
// way the game does, into PNG files.
//
//   gallery [--data FILE] [--only NAME] OUTPUT_FOLDER
//                                         the reference pictures (see gallery_scenes.cpp), or
//                                         only the one called NAME; the fonts come from FILE,
//                                         by default ./morli.dat
//   gallery --icon FILE [--size N]        the program's icon, N pixels square (default 128),
//                                         shrunk from one surface picture
//   gallery --window-icon FILE            the same icon in the sizes a window carries, as C++
//                                         source of a window_icon (platform/window_identity.h)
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

#include "gallery_scenes.h"

#include "frame/fonts.h"
#include "frame/globals.h"
#include "frame/palette.h"
#include "frame/static_init.h"
#include "geometry/camera.h"
#include "geometry/random.h"
#include "platform/text_background.h"
#include "playfields/catalog.h"
#include "playfields/playfield.h"
#include "settings/game_settings.h"
#include "view/look.h"
#include "view/surface_picture.h"

namespace {

constexpr int picture_w = 640;
constexpr int picture_h = 480;

// The icon is the central square of a surface picture, as high as the picture, shrunk by the
// smallest whole factor that fits it into the icon, so every icon pixel covers the same number
// of picture pixels, and framed by the background colour up to the icon's size (128: shrunk by
// 4 to 120 pixels, framed by 4; 48: shrunk by 10, no frame).
constexpr int icon_default_size = 128;
constexpr int icon_min_size = 16;
constexpr int icon_max_size = picture_h;
constexpr const char* icon_surface = "trefoil";

playfield* surface_by_key(const char* key) {
  for (int i = 0; i < playfield_count; i++)
    if (playfields[i]->key && std::strcmp(playfields[i]->key, key) == 0) return playfields[i];
  return nullptr;
}

// Draws one frame of the surface in Wireframe, without stars, as a game in "Revolving" would show
// it just after placing the worm: a random place on the surface, the camera above it looking at
// the centre.
void draw_icon_surface(playfield* surface) {
  const look wireframe; // the default look: Revolving, Wireframe, medium detail, no antialiasing
  surface->prepare(mesh_of(wireframe));
  point3 pos, dir, normal, params;
  surface->place_random(shared_random(), pos, dir, normal, params);
  camera_rig camera; // a new game's camera: it stands at its target
  update_camera(camera, camera_style_of(wireframe), pos, dir, normal, 0);

  clear_to_color(screen_buffer, colour_background);
  drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
  draw_surface(screen_buffer, *surface, camera, wireframe.surface, wireframe.antialias);
  solid_mode();
  // Meshes of several looks are not kept: each picture builds what it needs.
  surface->release();
}

// Brightest picture pixel of every icon_shrink square: thin wire lines stay visible at icon
// size, where averaging would fade them into the background.
BITMAP* shrink_to_icon(BITMAP* picture, int icon_size) {
  const int icon_shrink = (picture_h + icon_size - 1) / icon_size;
  const int icon_image = picture_h / icon_shrink;
  const int icon_border = (icon_size - icon_image) / 2;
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

bool write_icon(const std::string& path, int size) {
  playfield* surface = surface_by_key(icon_surface);
  if (!surface) {
    std::fprintf(stderr, "gallery: no surface \"%s\" for the icon\n", icon_surface);
    return false;
  }
  draw_icon_surface(surface);
  BITMAP* icon = shrink_to_icon(screen_buffer, size);
  if (!icon) {
    std::fprintf(stderr, "gallery: cannot make the icon bitmap\n");
    return false;
  }
  const bool ok = save_png(path.c_str(), icon, nullptr) == 0;
  if (!ok) std::fprintf(stderr, "gallery: cannot write %s\n", path.c_str());
  destroy_bitmap(icon);
  return ok;
}

// The window's icon sizes: what desktops draw in title bars, task lists and switchers.
constexpr int window_icon_sizes[] = {16, 32, 48, 64};

// One picture, shrunk to each size, written as the words of the _NET_WM_ICON property.
bool write_window_icon(const std::string& path) {
  playfield* surface = surface_by_key(icon_surface);
  if (!surface) {
    std::fprintf(stderr, "gallery: no surface \"%s\" for the icon\n", icon_surface);
    return false;
  }
  draw_icon_surface(surface);
  std::FILE* out = std::fopen(path.c_str(), "w");
  if (!out) {
    std::fprintf(stderr, "gallery: cannot write %s\n", path.c_str());
    return false;
  }
  std::fprintf(out,
               "// Drawn by the picture tool (gallery --window-icon) at build time: the program's\n"
               "// icon in the sizes its window carries. Not kept in the repository.\n"
               "#include \"platform/window_identity.h\"\n\n"
               "namespace {\nconst std::uint32_t words[] = {\n");
  std::size_t count = 0;
  bool ok = true;
  for (int size : window_icon_sizes) {
    BITMAP* icon = shrink_to_icon(screen_buffer, size);
    if (!icon) {
      ok = false;
      break;
    }
    std::fprintf(out, "  %d, %d,\n", size, size);
    count += 2;
    for (int y = 0; y < size; y++) {
      std::fprintf(out, " ");
      for (int x = 0; x < size; x++) {
        const int c = getpixel(icon, x, y);
        std::fprintf(out, " 0xFF%02X%02X%02Xu,", getr24(c), getg24(c), getb24(c));
      }
      std::fprintf(out, "\n");
      count += std::size_t(size);
    }
    destroy_bitmap(icon);
  }
  std::fprintf(out, "};\n}  // namespace\n\nextern const window_icon morli_window_icon = {words, %zu};\n",
               count);
  ok = std::fclose(out) == 0 && ok;
  if (!ok) std::fprintf(stderr, "gallery: cannot write the window icon to %s\n", path.c_str());
  return ok;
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

// Every reference picture, each from the same fresh state.
// With `only` set, just the picture of that name.
bool write_pictures(const std::string& folder, const std::string& only) {
  if (!scenes_begin()) return false;
  bool ok = true, found = false;
  for (int i = 0; i < scene_count && ok; i++) {
    if (!only.empty() && only != scenes[i].name) continue;
    found = true;
    ok = write_scene(scenes[i], folder);
  }
  if (!found) std::fprintf(stderr, "gallery: no picture \"%s\"\n", only.c_str());
  scenes_end();
  return ok && found;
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
               "usage: gallery [--data morli.dat] [--only NAME] OUTPUT_FOLDER\n"
               "       gallery --icon FILE.png [--size %d-%d]\n"
               "       gallery --window-icon FILE.cpp\n",
               icon_min_size, icon_max_size);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string data_file = data_file_name, icon_file, window_icon_file, folder, only;
  int icon_size = 0; // 0: not given
  for (int i = 1; i < argc; i++) {
    const std::string arg = argv[i];
    if (arg == "--data" && i + 1 < argc) {
      data_file = argv[++i];
    } else if (arg == "--only" && i + 1 < argc) {
      only = argv[++i];
    } else if (arg == "--icon" && i + 1 < argc) {
      icon_file = argv[++i];
    } else if (arg == "--window-icon" && i + 1 < argc) {
      window_icon_file = argv[++i];
    } else if (arg == "--size" && i + 1 < argc && icon_size == 0) {
      char* end = nullptr;
      const long size = std::strtol(argv[++i], &end, 10);
      if (*end != '\0' || size < icon_min_size || size > icon_max_size) return usage();
      icon_size = static_cast<int>(size);
    } else if (!arg.empty() && arg[0] != '-' && folder.empty()) {
      folder = arg;
    } else {
      return usage();
    }
  }
  if (int(!icon_file.empty()) + int(!window_icon_file.empty()) + int(!folder.empty()) != 1)
    return usage();
  if (icon_size != 0 && icon_file.empty()) return usage();
  if (icon_size == 0) icon_size = icon_default_size;

  data_file = absolute(data_file);
  icon_file = absolute(icon_file);
  window_icon_file = absolute(window_icon_file);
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


  if (!icon_file.empty()) return write_icon(icon_file, icon_size) ? 0 : 1;
  if (!window_icon_file.empty()) return write_window_icon(window_icon_file) ? 0 : 1;
  font_data fonts;
  if (!fonts.load(data_file)) return 1;
  if (!make_folder(folder)) return 1;
  const bool ok = write_pictures(folder, only);
  settings = nullptr; // the pictures' own settings object is gone
  return ok ? 0 : 1;
}
