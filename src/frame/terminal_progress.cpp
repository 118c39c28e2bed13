// The progress line: written to standard error after a quiet second, wiped at the end.
#include "frame/terminal_progress.h"

#include <cstdio>
#include <utility>

#include "platform/terminal.h"

namespace {

constexpr double quiet_seconds = 1; // work this short shows no progress

}  // namespace

terminal_progress::terminal_progress(std::string name, const char* doing)
    : name_(std::move(name)), doing_(doing), terminal_(is_terminal(stderr)),
      started_(std::chrono::steady_clock::now()) {}

terminal_progress::~terminal_progress() {
  if (shown_) std::fputs("\r\033[K", stderr);
}

void terminal_progress::show(double done) {
  if (!terminal_) return;
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started_;
  const int percent = static_cast<int>(done * 100);
  if (took.count() < quiet_seconds || percent == percent_) return;
  std::fprintf(stderr, "\r%s: %s, %d%% (Ctrl-C stops)", name_.c_str(), doing_, percent);
  percent_ = percent;
  shown_ = true;
}
