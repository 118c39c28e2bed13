// A line of progress on the terminal for command-line work that takes longer than a second:
// "NAME: checking, 42% (Ctrl-C stops)", rewritten in place and wiped when it goes. None where
// standard error is no terminal.
#pragma once

#include <chrono>
#include <string>

class terminal_progress {
 public:
  terminal_progress(std::string name, const char* doing);
  ~terminal_progress();
  terminal_progress(const terminal_progress&) = delete;
  terminal_progress& operator=(const terminal_progress&) = delete;

  void show(double done); // 0..1; shown once a second has passed, when the percentage changes

 private:
  std::string name_;
  const char* doing_;
  bool terminal_;
  std::chrono::steady_clock::time_point started_;
  int percent_ = -1; // last shown
  bool shown_ = false;
};
