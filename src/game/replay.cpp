// Replaying a recording step by step on a fresh game object of its type.
#include "game/replay.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "game/game_modes.h"
#include "playfields/playfield.h"

// Steps a fresh game through a recording's frames, comparing each check byte and then the end
// state with what was recorded. check_recording stops at the first frame that differs;
// finish_replay_check then notes how the game stands and compares the end only if no frame
// differed; replay_verdict words the result. verify_game sends a game's own recording down the
// same path, with outcome_of giving the live game's state as the expected end.
recording_outcome outcome_of(const game& g) {
  recording_outcome o;
  o.finished = !g.running;
  o.frames = g.recording.frame_count();
  o.score = g.score;
  o.play_time = g.play_time;
  o.checksum = g.checksum();
  return o;
}

namespace {

// "58.53 s" for a play time, with as many decimals as it takes to tell it from `other`.
std::string seconds_text(double seconds, double other) {
  char text[64];
  // Stops at the first precision that separates the two: 58.531 and 58.532 both print 58.53, so
  // six decimals give 58.531000.
  for (int decimals : {2, 6, 17}) {
    char theirs[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, seconds);
    std::snprintf(theirs, sizeof theirs, "%.*f", decimals, other);
    if (std::strcmp(text, theirs) != 0) break;
  }
  return std::string(text) + " s";
}

const char* end_state(bool finished) { return finished ? "over" : "unfinished"; }

}  // namespace

replay_check check_recording(const game_recording& r, playfield& surface,
                             const recording_outcome& expected, replay_observer after_frame,
                             void* context, const check_progress* progress) {
  replay_check c;
  c.expected = expected;
  auto differs = [&c](replay_difference how, std::uint32_t at) {
    c.difference = how;
    c.differs_at = at;
  };
  std::unique_ptr<wormgame> g = make_game(r.header().type);
  if (!g) {
    differs(replay_difference::frame, 1);
    return c;
  }
  g->surface = &surface;
  g->rules = r.header().rules;
  g->reset(r.header().seed);
  frame_reader frames(r.frame_bytes());
  const double total = r.frame_count() > 0 ? r.frame_count() : 1;
  // Without progress this is a count no recording reaches (the bound is 21,600,000 frames), so
  // progress is not dereferenced below when null.
  std::uint32_t next_look = progress ? check_progress_frames : ~0u;
  recorded_frame f;
  while (frames.next(f)) {
    // Tested before the update, so the frame that ends the game still counts as played: if frame
    // 500 ends it, a frame 501 is the difference.
    if (!g->running) { // the game ended, yet its frames go on
      differs(replay_difference::frame, c.frames + 1);
      break;
    }
    g->update(seconds_from_micros(f.micros), f.input);
    ++c.frames;
    if (after_frame) after_frame(*g, context);
    // The check is one byte, so a wrong state can match it by chance; the full checksum at the end
    // backs it up.
    if (g->frame_check() != f.check) {
      differs(replay_difference::frame, c.frames);
      break;
    }
    if (c.frames == next_look) {
      next_look += check_progress_frames;
      if (progress->stop && progress->stop->load(std::memory_order_relaxed)) {
        // No frame was found to differ, hence 0; the set difference also keeps finish_replay_check
        // from comparing a half-played end.
        differs(replay_difference::interrupted, 0);
        break;
      }
      if (progress->report) progress->report(c.frames / total, progress->context);
    }
  }
  // next() returns false both at the end and at a frame that does not parse; only bad() tells them
  // apart.
  if (frames.bad() && c.difference == replay_difference::none)
    differs(replay_difference::frame, c.frames + 1);
  finish_replay_check(c, *g);
  return c;
}

void finish_replay_check(replay_check& c, const game& g) {
  c.score = g.score;
  c.play_time = g.play_time;
  c.checksum = g.checksum();
  c.finished = !g.running;
  const recording_outcome& expected = c.expected;
  auto differs = [&c](replay_difference how, std::uint32_t at) {
    c.difference = how;
    c.differs_at = at;
  };
  // The first mismatch wins, so the cheap, telling ones come before the checksum. Play time is
  // compared exactly, since the same steps must add up to the same double.
  if (c.difference == replay_difference::none) {
    if (c.frames != expected.frames)
      differs(replay_difference::frames, c.frames);
    else if (c.score != expected.score)
      differs(replay_difference::score, c.frames);
    else if (c.play_time != expected.play_time)
      differs(replay_difference::play_time, c.frames);
    else if (c.finished != expected.finished)
      differs(replay_difference::finished, c.frames);
    else if (c.checksum != expected.checksum)
      differs(replay_difference::state, c.frames > 0 ? c.frames : 1);
  }
  c.same = c.difference == replay_difference::none;
}

replay_check verify_game(const game& g) {
  if (!g.surface || g.recording.overflowed()) { // nothing whole to replay
    replay_check c;
    c.expected = outcome_of(g);
    // A missing surface takes precedence over an overflow and reads as a differing frame.
    c.difference = g.surface ? replay_difference::too_long : replay_difference::frame;
    c.differs_at = g.recording.frame_count() + 1;
    return c;
  }
  return check_recording(g.recording, *g.surface, outcome_of(g));
}

std::string replay_verdict(const replay_check& c) {
  const recording_outcome& e = c.expected;
  switch (c.difference) {
    case replay_difference::none:
      return "ok";
    case replay_difference::frame:
    case replay_difference::state:
      break;
    case replay_difference::frames:
      return "ends after " + std::to_string(c.frames) + " frames, not " + std::to_string(e.frames);
    case replay_difference::score:
      return "ends with " + std::to_string(c.score) + " points, not " + std::to_string(e.score);
    // Each time is given the other to compare with, so both print with the same number of
    // decimals.
    case replay_difference::play_time:
      return "ends after " + seconds_text(c.play_time, e.play_time) + " of play, not " +
             seconds_text(e.play_time, c.play_time);
    case replay_difference::finished:
      return std::string("ends ") + end_state(c.finished) + ", not " + end_state(e.finished);
    case replay_difference::too_long:
      return "reached the bounds of a recording (" + std::to_string(recording_max_hours) +
             " hours of play or " + std::to_string(recording_max_frames) + " frames)";
    case replay_difference::interrupted:
      return "interrupted";
  }
  return "differs at frame " + std::to_string(c.differs_at);
}
