// The main menu's idle show: when it is due, which recording it plays, and playing it.
#include "screens/idle_show.h"

#include <allegro.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "game/replay.h"
#include "game/replay_player.h"
#include "gui/dialog.h"
#include "gui/screen_keeper.h"
#include "platform/clock.h"
#include "platform/input_frame.h"
#include "platform/input_wake.h"
#include "scores/recording_trust.h"
#include "scores/score_book.h"
#include "screens/look_settings.h"
#include "screens/watch_loop.h"
#include "settings/game_settings.h"

namespace {

// A timer armed with the menu finds out when the quiet has lasted long enough and closes the menu
// with a code; a separate call then picks a recording, opens it and plays it. Arming notes the
// opening time, which each firing weighs against the last input. Input does not restart the timer:
// a firing that comes too early sets it again for the time left.
constexpr const char* show_file_name = "attract.replay";
constexpr int longest_test_idle_seconds = 3600;

// The frequency is divided first, so the counter is never multiplied and cannot overflow; a
// frequency below 1000 would divide by zero.
std::int64_t steady_ms(std::int64_t counter) { return counter / (clock_frequency() / 1000); }

// The last input on the dialogs' clock, the one the timer runs on (a test may replace it): its
// age is measured on the platform's clock it was noted on.
std::int64_t last_input_ms(std::int64_t now_ms) {
  return now_ms - (steady_ms(clock_counter()) - steady_ms(last_input_time()));
}

}  // namespace

int attract_idle_ms_from(const char* text) {
  char* end = nullptr;
  const long seconds = text && *text ? std::strtol(text, &end, 10) : 0;
  // Missing or empty text leaves end null, and trailing characters leave it short of the
  // terminator: "5" gives 5000, while "5x", "0" and "3601" give 60000.
  const bool usable = end && *end == '\0' && seconds >= 1 && seconds <= longest_test_idle_seconds;
  return 1000 * (usable ? static_cast<int>(seconds) : attract_idle_seconds);
}

int attract_idle_ms() {
  static const int ms = attract_idle_ms_from(std::getenv("MORLI_TEST_ATTRACT_SECONDS"));
  return ms;
}

int attract_wait_ms(std::int64_t now_ms, std::int64_t opened_ms, std::int64_t input_ms,
                    int idle_ms) {
  const std::int64_t quiet_since = std::max(opened_ms, input_ms);
  const std::int64_t left = quiet_since + idle_ms - now_ms;
  // Opened at 1000, input at 21000, now 50000 and idle 60000 leave 31000; the clamp keeps an
  // overdue show at 0.
  return static_cast<int>(std::clamp<std::int64_t>(left, 0, idle_ms));
}

bool choose_show_recording(const score_book& book, const std::string& installed,
                           std::string& path) {
  if (best_table_replay(book, path)) return true;
  if (trust_recording_file(installed) != recording_trust::intact) return false;
  path = installed;
  return true;
}

std::string installed_show_recording(const char* data_file) {
  return std::filesystem::path(data_file).replace_filename(show_file_name).string();
}

idle_show_timer::idle_show_timer(g_gadget* menu, int code)
    : menu_(menu), code_(code), timer_([this] { due(); }) {}

void idle_show_timer::arm() {
  opened_ms_ = dialog_clock_ms();
  timer_.start(attract_idle_ms());
}

void idle_show_timer::due() {
  const std::int64_t now = dialog_clock_ms();
  const int wait = attract_wait_ms(now, opened_ms_, last_input_ms(now), attract_idle_ms());
  // With another dialog running over the menu the wait may be 0, so a full idle time is set
  // instead of firing again at once.
  if (wait > 0 || running_dialog() != menu_)
    timer_.start(wait > 0 ? wait : attract_idle_ms()); // input came meanwhile: wait on from it
  else
    menu_->close(code_);
}

bool play_idle_show(const score_book& book, const std::string& installed) {
  std::string path;
  if (!choose_show_recording(book, installed, path)) return false;
  // Made before the recording is opened, so the failing return below restores the screen too.
  screen_keeper kept; // a surface being prepared draws its bar over the menu too
  replay_player player;
  std::string reason;
  if (!open_for_watching(path.c_str(), mesh_from_settings(settings_or_defaults()), player, reason)) {
    std::fprintf(stderr, "morli: %s: %s\n", path.c_str(), reason.c_str());
    return false;
  }
  watch_view view;
  view.show = true;
  view.record = book.best(player.header().surface.c_str(), player.header().type);
  view.player = player.header().entry.name.c_str();
  replay_check check;
  // A refused replay is reported but still counts as shown: the result stays true.
  if (watch_replay(player, view, &check) == watch_end::refused)
    std::fprintf(stderr, "morli: %s: %s\n", path.c_str(), replay_verdict(check).c_str());
  forget_presses();
  return true;
}
