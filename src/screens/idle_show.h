// The show that plays when the main menu is left alone: the best recording of the tables.
//
// Test seam: MORLI_TEST_ATTRACT_SECONDS, a whole number of seconds (1-3600) in the environment,
// replaces the minute the main menu waits before its show, so that an end-to-end test need not
// wait that long. Read once, when the first menu opens; anything else keeps the minute.
#pragma once

#include <cstdint>
#include <string>

#include "gui/dialog_timer.h"

class g_gadget;
class score_book;

constexpr int attract_idle_seconds = 60;

// How long the main menu waits without input before its show, in milliseconds: the minute, or
// the test seam's seconds.
int attract_idle_ms();
// The same from the test seam's text (null when it is not set).
int attract_idle_ms_from(const char* text);

// Milliseconds left before the show at `now_ms`, for a menu that opened at `opened_ms` and input
// last seen at `input_ms` (all on one clock; input before the menu opened does not count): 0
// when it is due.
int attract_wait_ms(std::int64_t now_ms, std::int64_t opened_ms, std::int64_t input_ms,
                    int idle_ms);

// The recording the show plays: the best entry's of any table of the book, else the one installed
// beside the data file (`installed`). False when there is neither.
bool choose_show_recording(const score_book& book, const std::string& installed, std::string& path);

// The installed recording's file: "attract.replay" beside the data file at `data_file`.
std::string installed_show_recording(const char* data_file);

// Closes `menu` (a running dialog's root) with `code` once it has been left alone for the idle
// time: armed when the menu opens, disarmed when it closes; it wakes the resting menu only when
// the time may be up, never polls. It runs on the dialogs' clock (gui/dialog_timer.h).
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

// Plays the show (choose_show_recording, with the `installed` one) over the screen, its record
// line from the book, until it ends or the player presses anything, then puts the screen back as
// it was; the press does nothing else. False when there was nothing to show.
bool play_idle_show(const score_book& book, const std::string& installed);
