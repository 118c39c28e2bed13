// What tests put in place of the score screens' file selector and notice: the game itself never
// sets these. A null entry means the real thing.
#pragma once

// Gets the path buffer and its size; returns whether a file was chosen.
using score_file_chooser = bool (*)(char* path, int size);
using merge_notice_shower = void (*)(const char* text);

struct scores_test_seams {
  score_file_chooser choose_file = nullptr;        // else the game's file selector
  merge_notice_shower show_merge_notice = nullptr; // the notice after a merge, else a notice box
};

inline scores_test_seams& scores_seams() {
  static scores_test_seams seams;
  return seams;
}
