// Recorded games shown by the frame: an entry of a high-score table, the file named on the
// command line, and the show that plays when the main menu is left alone.
//
// Test seam: MORLI_TEST_ATTRACT_SECONDS, a whole number of seconds (1-3600) in the environment,
// replaces the minute the main menu waits before its show, so that an end-to-end test need not
// wait that long. Read once, when the first menu opens; anything else keeps the minute.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "gui/dialog_timer.h"

class g_gadget;
class playfield;
struct highscore_entry;

// "Replay: Alice, 124".
void format_replay_line(char* out, std::size_t size, const char* name, int score);

// The table screen's watcher (scores/score_screens.h): the recording of entry `e` of table
// `type` of `s`, kept at `path`, in the game's view with its line and progress bar, until its
// end or Escape. A file that cannot be watched is told in a notice.
void watch_table_entry(const char* path, const playfield& s, int type, const highscore_entry& e);

// The line of the recording --play-replay shows: its entry's name and score when the file is
// kept for an entry of a table of `s`, else the surface, the game type and the score
// ("Replay: Sphere, Hunt, 42").
std::string command_line_replay_line(const char* path, const playfield& s, int type, int score);

// ---- The main menu's show

constexpr int attract_idle_seconds = 60;

// How long the main menu waits without input before its show, in milliseconds: the minute, or
// the test seam's seconds.
int attract_idle_ms();

// Milliseconds left before the show at `now_ms`, for a menu that opened at `opened_ms` and input
// last seen at `input_ms` (all on one clock; input before the menu opened does not count): 0
// when it is due.
int attract_wait_ms(std::int64_t now_ms, std::int64_t opened_ms, std::int64_t input_ms,
                    int idle_ms);

// The recording the show plays: the best entry's of any table, else the one installed beside the
// data file (`installed`). False when there is neither.
bool choose_show_recording(const std::string& installed, std::string& path);

// The installed recording's file: "attract.replay" beside the data file.
std::string installed_show_recording();

// Closes `menu` (a running dialog's root) with `code` once it has been left alone for the idle
// time: armed when the menu opens, disarmed when it closes; it wakes the resting menu only when
// the time may be up, never polls.
class idle_show_timer {
 public:
  idle_show_timer(g_gadget* menu, int code);
  void arm();
  void disarm() { timer_.stop(); }

 private:
  void due();
  g_gadget* menu_;
  int code_;
  std::int64_t opened_ms_ = 0;
  dialog_timer timer_;
};

// Plays the show over the screen until it ends or the player presses anything, then puts the
// screen back as it was; the press does nothing else. False when there was nothing to show.
bool play_idle_show();
