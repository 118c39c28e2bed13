// Recorded games shown by the frame: opening the file, the surface and the player, the lines
// over the game, and the main menu's idle show.
#include "frame/replay_shows.h"

#include <allegro.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include "frame/fonts.h"
#include "game/game.h"
#include "game/recording_file.h"
#include "game/replay_player.h"
#include "game/replay_watch.h"
#include "gui/dialog.h"
#include "gui/notice.h"
#include "gui/screen_keeper.h"
#include "platform/clock.h"
#include "platform/input_wake.h"
#include "platform/keys.h"
#include "playfields/playfield.h"
#include "scores/highscore_table.h"
#include "scores/replay_files.h"

namespace {

constexpr const char* show_file_name = "attract.replay";
constexpr int longest_test_idle_seconds = 3600;
constexpr std::size_t line_size = 1200; // "Replay: ", a 1023-character name and a score

// Compares the files themselves, so two spellings of one path match; an error, such as a missing
// file, counts as no match instead of throwing.
bool same_file(const std::string& a, const char* b) {
  std::error_code failed;
  return std::filesystem::equivalent(a, b, failed) && !failed;
}

// Opens the recording at `path` on its surface (prepared) into `player`; the reason why not
// otherwise.
bool open_for_watching(const char* path, replay_player& player, std::string& reason) {
  opened_recording opened = open_recording_file(path);
  if (!opened.ok) {
    reason = opened.reason;
    return false;
  }
  playfield& surface = *opened.surface;
  // Preparation comes before load, which is handed the surface, and is skipped for one that is
  // already prepared.
  if (!surface.prepared) surface.prepare();
  if (!player.load(std::move(opened.recording), surface)) {
    reason = "no such game type";
    return false;
  }
  return true;
}

// An Escape or any key still held when watching ends must not reach the screen that follows
// (held, it would repeat there).
void wait_for_all_keys_release() {
  // Ends only after a full pass over the key codes finds none down; each pass that meets a held
  // key rests a millisecond first. The buffer is cleared last, since held keys can go on filling
  // it until then.
  for (bool held = true; held;) {
    held = false;
    for (int c = 1; c < KEY41_MAX && !held; ++c) held = key_down(c);
    if (held) rest(1);
  }
  clear_keybuf();
}

// Dividing the frequency first avoids a large product: at 1,000,000 ticks a second, a counter of
// 2,500,000 gives 2500 ms. The frequency must be at least 1000, or the divisor is zero.
std::int64_t steady_ms(std::int64_t counter) { return counter / (clock_frequency() / 1000); }

}  // namespace

void format_replay_line(char* out, std::size_t size, const char* name, int score) {
  std::snprintf(out, size, "Replay: %s, %d", name, score);
}

// The surface and type go unused, as the recording brings its own; the entry supplies only the
// name and score for the line.
void watch_table_entry(const char* path, const playfield&, int, const highscore_entry& e) {
  replay_player player;
  std::string reason;
  if (!open_for_watching(path, player, reason)) {
    const std::string text = std::string("Cannot watch this game: ") + reason;
    show_notice({text.c_str()});
    return;
  }
  char line[line_size];
  format_replay_line(line, sizeof line, e.name, e.score);
  watch_view view;
  view.line = line;
  watch_replay(player, view);
  wait_for_all_keys_release();
}

std::string command_line_replay_line(const char* path, const playfield& s, int type, int score) {
  char line[line_size];
  // A type outside the table range skips the search and goes straight to the line made from
  // surface and game type.
  if (type >= 0 && type < game_type_count)
    for (const highscore_entry& e : s.scores[type])
      if (!place_is_empty(e) && same_file(entry_replay_path(s.key, type, e), path)) {
        format_replay_line(line, sizeof line, e.name, e.score);
        return line;
      }
  char what[line_size / 2];
  std::snprintf(what, sizeof what, "%s, %s", s.name ? s.name : "", game_type_name(type));
  format_replay_line(line, sizeof line, what, score);
  return line;
}

int attract_idle_ms() {
  static const int ms = [] {
    const char* text = std::getenv("MORLI_TEST_ATTRACT_SECONDS");
    char* end = nullptr;
    const long seconds = text && *text ? std::strtol(text, &end, 10) : 0;
    // The whole text must be a number: "90" gives 90000 ms, while "90s" leaves end on the "s" and
    // falls back to 60000. With the variable unset or empty, end stays null and the fallback
    // applies too.
    const bool usable = end && *end == '\0' && seconds >= 1 && seconds <= longest_test_idle_seconds;
    return 1000 * (usable ? static_cast<int>(seconds) : attract_idle_seconds);
  }();
  return ms;
}

int attract_wait_ms(std::int64_t now_ms, std::int64_t opened_ms, std::int64_t input_ms,
                    int idle_ms) {
  // The later of the two times starts the wait: opened at 10000, input at 4000, now 25000 and idle
  // 60000 leave 45000. The clamp turns an overdue show into 0 and keeps a time stamp ahead of now
  // from stretching the wait beyond idle_ms.
  const std::int64_t quiet_since = std::max(opened_ms, input_ms);
  const std::int64_t left = quiet_since + idle_ms - now_ms;
  return static_cast<int>(std::clamp<std::int64_t>(left, 0, idle_ms));
}

bool choose_show_recording(const std::string& installed, std::string& path) {
  if (best_table_replay(path)) return true;
  std::error_code failed;
  if (!std::filesystem::is_regular_file(installed, failed)) return false;
  path = installed;
  return true;
}

std::string installed_show_recording() {
  return std::filesystem::path(data_file_name).replace_filename(show_file_name).string();
}

// The timer's callback holds this object's address, so the object must stay where it was built
// while the timer can fire.
idle_show_timer::idle_show_timer(g_gadget* menu, int code)
    : menu_(menu), code_(code), timer_([this] { due(); }) {}

void idle_show_timer::arm() {
  opened_ms_ = steady_ms(clock_counter());
  timer_.start(attract_idle_ms());
}

void idle_show_timer::due() {
  const int wait = attract_wait_ms(steady_ms(clock_counter()), opened_ms_,
                                   steady_ms(last_input_time()), attract_idle_ms());
  // Input 20 seconds after arming leaves 20 of the 60 seconds when the timer fires, so it starts
  // again for those. If the time is up but another dialog is running, a full idle time is waited
  // again, and the menu is closed only while it is the running dialog.
  if (wait > 0 || running_dialog() != menu_)
    timer_.start(wait > 0 ? wait : attract_idle_ms()); // input came meanwhile: wait on from it
  else
    menu_->close(code_);
}

bool play_idle_show() {
  std::string path;
  if (!choose_show_recording(installed_show_recording(), path)) return false;
  // Declared before the recording is opened, so that it outlives the player and covers the
  // preparation as well as the show.
  screen_keeper kept; // a surface being prepared draws its bar over the menu too
  replay_player player;
  std::string reason;
  if (!open_for_watching(path.c_str(), player, reason)) {
    // Unlike a table entry's failure, this one goes to stderr without a notice, and the caller
    // gets false.
    std::fprintf(stderr, "morli: %s: %s\n", path.c_str(), reason.c_str());
    return false;
  }
  watch_view view;
  view.show = true;
  watch_replay(player, view);
  clear_keybuf();
  return true;
}
