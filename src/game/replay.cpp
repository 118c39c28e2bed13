// Replaying a recording step by step on a fresh game object of its type.
#include "game/replay.h"

#include "game/game_modes.h"
#include "playfields/playfield.h"

recording_outcome outcome_of(const game& g) {
  recording_outcome o;
  o.finished = !g.running;
  o.frames = g.recording.frame_count();
  o.score = g.score;
  o.play_time = g.play_time;
  o.checksum = g.checksum();
  return o;
}

replay_check check_recording(const game_recording& r, playfield& surface,
                             const recording_outcome& expected, replay_observer after_frame,
                             void* context) {
  replay_check c;
  std::unique_ptr<wormgame> g = make_game(r.header().type);
  if (!g) {
    c.differs_at = 1;
    return c;
  }
  g->surface = &surface;
  g->reset(r.header().seed);
  frame_reader frames(r.frame_bytes());
  recorded_frame f;
  while (frames.next(f)) {
    // The game ended, or the recording says it did, yet its frames go on.
    if (!g->running || c.frames == expected.frames) {
      c.differs_at = c.frames + 1;
      break;
    }
    g->update(seconds_from_micros(f.micros), f.input);
    ++c.frames;
    if (after_frame) after_frame(*g, context);
    if (g->frame_check() != f.check) {
      c.differs_at = c.frames;
      break;
    }
  }
  if (frames.bad() && !c.differs_at) c.differs_at = c.frames + 1;
  c.score = g->score;
  c.play_time = g->play_time;
  c.checksum = g->checksum();
  c.finished = !g->running;
  if (!c.differs_at && (c.frames != expected.frames || c.score != expected.score ||
                        c.play_time != expected.play_time || c.checksum != expected.checksum ||
                        c.finished != expected.finished))
    c.differs_at = c.frames > 0 ? c.frames : 1;
  c.same = c.differs_at == 0;
  return c;
}

replay_check verify_game(const game& g) {
  if (!g.surface || g.recording.overflowed()) { // nothing whole to replay
    replay_check c;
    c.differs_at = g.recording.frame_count() + 1;
    return c;
  }
  return check_recording(g.recording, *g.surface, outcome_of(g));
}

std::string replay_verdict(const replay_check& c) {
  return c.same ? "ok" : "differs at frame " + std::to_string(c.differs_at);
}
