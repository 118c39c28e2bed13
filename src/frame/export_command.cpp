// The export on the command line: the arguments, the library started without a screen with the
// game's palette, colour map and fonts, the player's look, the export with its progress line.
#include "frame/export_command.h"

#include <allegro.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "frame/fonts.h"
#include "frame/palette.h"
#include "frame/terminal_progress.h"
#include "game/replay_player.h"
#include "game/wormgame.h"
#include "platform/end_signals.h"
#include "platform/text_background.h"
#include "playfields/catalog.h"
#include "playfields/playfield.h"
#include "scores/score_book.h"
#include "screens/look_settings.h"
#include "view/score_lines.h"
#include "screens/watch_loop.h"
#include "settings/game_settings.h"
#include "support/drawing_state.h"
#include "support/terminal_text.h"

namespace {

constexpr int failure_status = 2;

bool read_seconds(const char* text, std::int64_t& micros) {
  char* end = nullptr;
  errno = 0;
  const double s = std::strtod(text, &end);
  if (end == text || *end != '\0' || errno != 0 || !std::isfinite(s) || s < 0 || s > 1e9)
    return false;
  micros = static_cast<std::int64_t>(std::llround(s * 1e6));
  return true;
}

// The library without a screen, drawing as the game draws: 8 bits, the game's palette and
// colour map, its two fonts from "morli.dat" in the working folder.
class drawing_library {
 public:
  bool start(std::string& why) {
    set_uformat(U_ASCII); // the game's 8-bit text: 0xF6 is a single character
    if (install_allegro(SYSTEM_NONE, &errno, std::atexit) != 0) {
      why = "the library does not start";
      return false;
    }
    set_color_depth(8);
    set_game_palette();
    build_colour_map(&colour_map_);
    color_map = &colour_map_;
    set_text_background(-1);
    data_ = load_font_datafile(data_file_name);
    if (!data_) {
      why = std::string("cannot load the data file ") + data_file_name;
      return false;
    }
    gui_font = static_cast<FONT*>(data_[gui_font_object].dat);
    hud_font = static_cast<FONT*>(data_[hud_font_object].dat);
    return true;
  }
  ~drawing_library() {
    gui_font = hud_font = nullptr;
    if (data_) unload_datafile(data_);
  }

 private:
  COLOR_MAP colour_map_;
  DATAFILE* data_ = nullptr;
};

bool keep_exporting(double done, void* context) {
  if (end_asked().load()) return false;
  static_cast<terminal_progress*>(context)->show(done);
  return true;
}

int fail(const std::string& line) {
  std::fprintf(stderr, "morli: %s\n", line.c_str());
  return failure_status;
}

}  // namespace

bool read_export_arguments(int count, char* const* args, export_arguments& out, std::string& why) {
  std::string files[2];
  int named = 0;
  bool scale_given = false;
  for (int i = 0; i < count; ++i) {
    const std::string a = args[i];
    const bool has_value = i + 1 < count;
    if (a == "--scale") {
      char* end = nullptr;
      const long n = has_value ? std::strtol(args[i + 1], &end, 10) : 0;
      if (!has_value || *end != '\0' || n < export_scale_min || n > export_scale_max) {
        why = "--scale takes 1, 2, 3 or 4";
        return false;
      }
      out.request.scale = static_cast<int>(n);
      scale_given = true;
      ++i;
    } else if (a == "--from" || a == "--to") {
      std::int64_t micros = 0;
      if (!has_value || !read_seconds(args[i + 1], micros)) {
        why = a + " takes a time in seconds, such as 12 or 3.5";
        return false;
      }
      (a == "--from" ? out.request.from_micros : out.request.to_micros) = micros;
      ++i;
    } else if (a == "--no-sound") {
      out.request.sound = false;
    } else if (a.size() > 1 && a[0] == '-') {
      why = "unknown argument: " + terminal_text(a);
      return false;
    } else if (named < 2) {
      files[named++] = a;
    } else {
      why = "unexpected argument: " + terminal_text(a);
      return false;
    }
  }
  if (named < 2) {
    why = "--export-replay needs a FILE and OUT";
    return false;
  }
  out.recording = files[0];
  out.request.out = files[1];
  if (!format_of_name(out.request.out, out.request.format)) {
    why = "cannot tell what to write from the name " + terminal_text(out.request.out) +
          ": it must end in .mp4, .webm, .mkv or .gif";
    return false;
  }
  if (!scale_given) out.request.scale = default_scale_of(out.request.format);
  return true;
}

int run_export_command(const export_arguments& a) {
  std::string why;
  const std::string out_name = terminal_text(a.request.out);
  if (is_video(a.request.format) && !video_export_built()) return fail(video_missing_text());

  drawing_library library;
  if (!library.start(why)) return fail(why);
  // The player's look, read and never written back.
  settings = new game_settings(game_settings::file_use::read_only);
  const std::unique_ptr<game_settings> kept(settings);
  struct forget_settings {
    ~forget_settings() { settings = nullptr; }
  } forget;

  const look l = look_from_settings(*settings);
  replay_player player;
  if (!open_for_watching(a.recording.c_str(), mesh_of(l), player, why))
    return fail(terminal_text(a.recording) + ": " + terminal_text(why));
  // The record to beat, shown as in play; an export changes nothing in the book.
  score_book book(catalog_keys());
  book.read();
  score_lines lines;
  lines.record = book.best(player.game().surface->key, player.header().type);

  export_result r;
  {
    // Ctrl-C, kill, a closed terminal: the export stops cleanly, its part file removed. Caught
    // only now, in place of the handlers the library put there as it started.
    catch_end_signals();
    terminal_progress line(out_name, "exporting");
    export_progress progress;
    progress.keep_going = keep_exporting;
    progress.context = &line;
    r = export_replay(player, l, lines, a.request, progress);
  }
  switch (r.status) {
    case export_status::written:
      std::printf("%s: %lld frames, %.1f s, %lld bytes\n", terminal_text(r.path).c_str(),
                  static_cast<long long>(r.frames),
                  static_cast<double>(r.frames) / frame_rate_of(a.request.format),
                  static_cast<long long>(r.bytes));
      return 0;
    case export_status::stopped:
      return fail("export stopped: " + out_name + " was not written");
    case export_status::refused:
      return fail(terminal_text(a.recording) + ": " + terminal_text(r.message));
    case export_status::failed:
      break;
  }
  return fail(terminal_text(r.message));
}
