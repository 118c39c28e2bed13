// The program's start-up, main menu and orderly shutdown.
#include "frame/startup.h"

#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "export/watch_share.h"
#include "frame/command_line.h"
#include "frame/fonts.h"
#include "frame/globals.h"
#include "frame/main_menu.h"
#include "frame/palette.h"
#include "frame/screen_mode.h"
#include "frame/window_mode.h"
#include "gui/menu_style.h"
#include "view/game_sounds.h"
#include "platform/display.h"
#include "platform/display_loss.h"
#include "platform/end_signals.h"
#include "platform/exit_keepers.h"
#include "platform/input_wake.h"
#include "platform/keys.h"
#include "platform/text_background.h"
#include "platform/thread_slack.h"
#include "platform/whole_file.h"
#include "platform/window_identity.h"
#include "settings/game_settings.h"
#include "support/crash_handler.h"
#include "support/version.h"

namespace {


// Lives until the program ends: every translucent drawing reads it.
COLOR_MAP colour_map;

// The crash screen names the file; the terminal the game was started from learns where it was
// looked for and what was wrong with it.
void report_data_file_problem(const char* name) {
  std::error_code ignored;
  const std::string where = std::filesystem::absolute(name, ignored).string();
  const int error = file_read_error(name);
  const char* why = error == ENOENT   ? "not found"
                    : error == EACCES ? "permission denied"
                    : error == EISDIR ? "not a file"
                    : error != 0      ? "cannot be read"
                                      : "damaged: it does not hold the game's two fonts";
  std::fprintf(stderr, "morli: cannot load the data file %s: %s\n",
               where.empty() ? name : where.c_str(), why);
}

} // namespace

int morli_main(const window_icon* icon) {
  // Piece values and the random surface choice; all geometry has its own generator.
  std::srand(unsigned(std::time(nullptr)));

  // One byte per character, so surface names with 0xF6 show ö; must precede allegro_init.
  set_uformat(U_ASCII);
  name_window(icon); // the library makes its window as it starts
  set_watch_sharer(share_watched_game); // V and G while watching
  catch_end_signals(); // from the start, and noting those the program was started to ignore
  {
    // The library starts its input and timer threads here: let their wake-ups gather.
    relaxed_timing library_threads;
    if (allegro_init() != 0) fatal_error("allegro_init() failed");
    if (install_mouse() == -1) fatal_error("install_mouse() failed");
    install_timer();
    install_keyboard();
    if (load_joystick_data(nullptr) != 0) install_joystick(JOY_TYPE_AUTODETECT);
  }
  install_key_reports();
  install_input_wake();
  catch_end_signals();  // in place of the library's own handlers, which it installed as it started
  watch_display_loss(); // its connection is open

  install_crash_handler(crash_screen);
  settings = new game_settings;
  // Whatever else is lost with the display, the settings are saved (after what screens keep).
  const exit_keeper keep_settings([] { settings->save(); });
  start_game_sounds(settings->sound);

  // The desktop's own size, scaled; else today's 640x480 modes.
  open_game_display(settings->windowed, icon);

  screen_buffer = create_bitmap(screen_width, screen_height);
  if (!screen_buffer) fatal_error("Couldn't create bitmap");

  DATAFILE* data = load_font_datafile(data_file_name);
  if (!data) {
    report_data_file_problem(data_file_name);
    fatal_error("Couldn't load morli.dat");
  }
  gui_font = static_cast<FONT*>(data[gui_font_object].dat);
  hud_font = static_cast<FONT*>(data[hud_font_object].dat);
  // Before anything is shown: a recording watched from the command line may show a notice.
  set_program_styles(hud_font, gui_font);

  set_game_palette();
  build_colour_map(&colour_map);
  color_map = &colour_map;
  gui_fg_color = colour_text;
  gui_bg_color = colour_background;
  FONT* library_font = font;
  font = gui_font;
  set_text_background(-1);

  int status = 0;
  if (!watch_requested_replay(status)) main_menu();

  font = library_font; // the fonts go with the data file
  gui_font = hud_font = nullptr;
  unload_datafile(data);
  destroy_bitmap(screen_buffer);
  screen_buffer = nullptr;
  stop_sound();
  delete settings; // writes the settings back first
  settings = nullptr;
  close_display();
  return status;
}
