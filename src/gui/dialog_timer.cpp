// Dialog timers: the clock, the list of live timers and the loop's two calls.
#include "gui/dialog_timer.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "gui/test_seams.h"
#include "platform/clock.h"

namespace {
// Every timer that exists; only a few at a time (the gadgets of the dialogs that are open).
std::vector<dialog_timer*>& live_timers() {
  static std::vector<dialog_timer*> timers;
  return timers;
}

std::int64_t steady_ms() { return clock_counter() / (clock_frequency() / 1000); }
}  // namespace

std::int64_t dialog_clock_ms() {
  const dialog_clock_reader reader = gui_seams().dialog_clock;
  return reader ? reader() : steady_ms();
}

dialog_timer::dialog_timer(std::function<void()> action) : action_(std::move(action)) {
  live_timers().push_back(this);
}

dialog_timer::~dialog_timer() {
  auto& timers = live_timers();
  timers.erase(std::remove(timers.begin(), timers.end(), this), timers.end());
}

void dialog_timer::start(int delay_ms) {
  due_ = dialog_clock_ms() + (delay_ms > 0 ? delay_ms : 0);
  running_ = true;
}

void dialog_timer::stop() { running_ = false; }

void fire_due_timers() {
  const std::int64_t now = dialog_clock_ms();
  auto& timers = live_timers();
  // By index: an action may start timers, or make one (which then waits for the next pass).
  for (std::size_t i = 0; i < timers.size(); ++i) {
    dialog_timer* t = timers[i];
    if (!t->running_ || t->due_ > now) continue;
    t->running_ = false;
    if (t->action_) t->action_();
  }
}

int ms_until_next_timer(int most_ms) {
  std::int64_t rest = most_ms;
  const std::int64_t now = dialog_clock_ms();
  for (const dialog_timer* t : live_timers())
    if (t->running()) rest = std::min(rest, std::max<std::int64_t>(t->due() - now, 0));
  return static_cast<int>(rest);
}
