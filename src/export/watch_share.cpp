// V and G while watching: the range and the file's name, the export with its bar over the
// picture, the notice.
#include "export/watch_share.h"

#include <allegro.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "export/replay_export.h"
#include "export/videos_folder.h"
#include "game/replay_player.h"
#include "game/wormgame.h"
#include "gui/notice.h"
#include "platform/display.h"
#include "platform/input_frame.h"
#include "screens/game_display.h"
#include "screens/watched_replay.h"
#include "support/drawing_state.h"
#include "view/score_lines.h"

namespace {

constexpr int box_width = 400;
constexpr int box_height = 12;
constexpr int box_colour = 1;
constexpr int refresh_ms = 40;
constexpr const char* hint = "Escape stops";
constexpr int notice_text_max = 76; // characters of a notice line that fit the screen

// The picture watching showed, kept to draw the bar over.
struct progress_screen {
  BITMAP* kept = nullptr; // the display's picture as the export began
  const char* line;
  std::chrono::steady_clock::time_point shown{};
};

void draw_bar(BITMAP* target, const char* line, double done) {
  const int x = (target->w - box_width) / 2;
  const int y = target->h / 2 + 1;
  rectfill(target, x - 8, y - 18, x + box_width + 7, y + box_height + 17, 0);
  textout_centre_ex(target, hud_font, line, target->w / 2 - 1, y - 12, box_colour, 0);
  rect(target, x, y, x + box_width - 1, y + box_height - 1, box_colour);
  const int fill = static_cast<int>(std::clamp(done, 0.0, 1.0) * (box_width - 4) + 0.5);
  if (fill > 0) rectfill(target, x + 2, y + 2, x + 1 + fill, y + box_height - 3, box_colour);
  textout_centre_ex(target, hud_font, hint, target->w / 2 - 1, y + box_height + 4, box_colour, 0);
}

bool keep_sharing(double done, void* context) {
  auto& s = *static_cast<progress_screen*>(context);
  const input_frame& frame = next_input_frame(); // a tap of Escape between two looks counts too
  if (frame.close_requested || frame.went_down(KEY_ESC)) return false;
  const auto now = std::chrono::steady_clock::now();
  if (now - s.shown < std::chrono::milliseconds(refresh_ms)) return true;
  s.shown = now;
  BITMAP* shown = display_bitmap();
  if (!shown) return true;
  if (s.kept) blit(s.kept, shown, 0, 0, 0, 0, shown->w, shown->h);
  draw_bar(shown, s.line, done);
  if (shown == screen) present_display();
  return true;
}

// A folder name too long for a notice keeps its end.
std::string fitted(const std::string& text) {
  if (static_cast<int>(text.size()) <= notice_text_max) return text;
  return "..." + text.substr(text.size() - (notice_text_max - 3));
}

// The videos folder, made when it is not there; the working folder (where "morli.cfg" is)
// when it cannot be.
std::string share_folder() {
  const std::string videos = videos_folder();
  std::error_code failed;
  if (!videos.empty()) {
    std::filesystem::create_directories(videos, failed);
    if (std::filesystem::is_directory(videos, failed)) return videos;
  }
  return std::filesystem::current_path(failed).string();
}

}  // namespace

void share_watched_game(const watched_replay& w, const score_lines& lines, share_kind kind) {
  const bool video = kind == share_kind::whole_video;
  if (video && !video_export_built()) {
    dim_display();
    show_notice({"This Morli was built without video.",
                 "MP4 needs FFmpeg's libraries: install libavformat-dev and",
                 "libavcodec-dev, then build it again. G saves a GIF."});
    return;
  }
  const replay_player& watched = w.player();
  export_request request;
  request.format = video ? export_format::mp4 : export_format::gif;
  request.scale = default_scale_of(request.format);
  request.replace = false; // -2, -3 ... beside a file of the same name
  request.ghost = !w.ghost_shown().hidden; // as the watching shows it
  if (!video) {
    request.to_micros = w.at_end() ? watched.total_micros() : watched.micros();
    request.from_micros = std::max<std::int64_t>(
        0, request.to_micros - static_cast<std::int64_t>(shared_gif_seconds * 1e6));
    if (request.to_micros <= 0) {
      dim_display();
      show_notice({"Nothing to save yet: the game has not begun."});
      return;
    }
  }
  const std::string folder = share_folder();
  const std::string name = shared_file_stem(watched.header(), watched.claimed().score) +
                           extension_of(request.format);
  request.out = folder + "/" + name;

  replay_player player; // the watching goes on from where it was
  player.load(watched.recording(), *w.game().surface, watched.claimed());
  // What the GIF holds: the last 10 s, or all of the game so far when it is shorter.
  char gif_words[64];
  std::snprintf(gif_words, sizeof gif_words, "the last %.0f s",
                (request.to_micros - request.from_micros) / 1e6);
  const std::string saving = video ? std::string("Saving the whole game as MP4...")
                                   : std::string("Saving ") + gif_words + " as a GIF...";
  progress_screen screen;
  screen.line = saving.c_str();
  begin_input_frames(); // the V or G that asked for it is no Escape
  BITMAP* shown = display_bitmap();
  if (shown) {
    screen.kept = create_bitmap(shown->w, shown->h);
    if (screen.kept) blit(shown, screen.kept, 0, 0, 0, 0, shown->w, shown->h);
  }
  export_progress progress;
  progress.keep_going = keep_sharing;
  progress.context = &screen;
  const export_result r = export_replay(player, w.shown_look(), lines, request, progress);
  if (screen.kept) {
    if (shown) blit(screen.kept, shown, 0, 0, 0, 0, shown->w, shown->h);
    destroy_bitmap(screen.kept);
  }
  forget_presses(); // what was typed meanwhile goes to the notice no more than to watching
  // A notice reads over the picture dimmed, as after a game; watching draws it anew after.
  if (r.status != export_status::stopped) dim_display();
  switch (r.status) {
    case export_status::written: {
      const std::filesystem::path p(r.path);
      const std::string where = fitted("in " + p.parent_path().string() + ":");
      const std::string file = fitted(p.filename().string());
      const std::string saved = video ? std::string("Saved the whole game as MP4")
                                      : std::string("Saved ") + gif_words + " as a GIF";
      show_notice({saved.c_str(), where.c_str(), file.c_str()});
      break;
    }
    case export_status::stopped:
      break; // asked for: nothing to tell
    default: {
      const std::string why = fitted(r.message);
      show_notice({video ? "Could not save the video:" : "Could not save the GIF:", why.c_str()});
      break;
    }
  }
}
