// Records the golden games: short games played by a script through the game's own step, kept in
// tests/game/golden/ so that a unit test can replay each and find any change to a rule.
//
//   golden_games FOLDER      plays every golden game and writes FOLDER/NAME.replay; prints
//                            what each game did and, where FOLDER held it before, what changed
//
// Every game is checked by replaying it before it is written, and must show what it is kept for
// (a catch, a crash into the trail, the strip's edge).
#include <allegro.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "frame/static_init.h"
#include "game/game_modes.h"
#include "game/replay.h"
#include "harness/scripted_play.h"
#include "harness/soak.h"
#include "playfields/catalog.h"
#include "playfields/xplicit.h"
#include "settings/game_settings.h"

namespace {

constexpr double frame_time = 1.0 / 60;

// What a golden game is kept to show.
enum shows { shows_play = 0, shows_catch = 1, shows_crash = 2, shows_edge = 4 };

struct golden_game {
  const char* name;
  int type;
  const char* surface;
  std::uint32_t seed;
  int catches;     // seek the piece until this many catches (0: seek for `seek` seconds)
  double seek;     // seconds of seeking the piece
  double grow_to;  // then seek on until the trail is this long (0: no)
  double straight; // then this many seconds straight on, accelerating
  bool circle;     // then a tight circle until the game ends
  int shows;       // checked after playing
};

const golden_game games[] = {
    {"traditional-sphere-crash", game_type_traditional, "sphere", 101, 0, 5, 0.8, 0, true,
     shows_catch | shows_crash},
    {"hunt-peanut-catch", game_type_hunt, "peanut", 102, 1, 40, 0, 2, false, shows_catch},
    {"blind-fortress", game_type_blind, "fortress", 103, 0, 12, 0, 0, false, shows_play},
    {"traditional-klein", game_type_traditional, "klein", 104, 0, 12, 0, 0, false, shows_play},
    {"hunt-thicktorus", game_type_hunt, "thicktorus", 105, 0, 12, 0, 0, false, shows_play},
    {"traditional-moebius-edge", game_type_traditional, "moebius", 106, 0, 0, 0, 8, false,
     shows_edge},
    // From the crash game's seed, seeking longer before the circle: a race against the crash
    // game as its ghost, which bursts first (the end-to-end tests steer with it).
    {"traditional-sphere-outlives", game_type_traditional, "sphere", 101, 0, 9, 0, 0, true,
     shows_catch | shows_crash},
};

struct seen {
  bool edge = false;
};

// On the strip, the worm's v parameter reaching 0 or 1 is the edge.
void watch_edge(const game& g, void* context) {
  const auto& w = static_cast<const wormgame&>(g).worm;
  if (w.params.y == 0 || w.params.y == 1) static_cast<seen*>(context)->edge = true;
}

void seek_frame(scripted_play& play, wormgame& g) {
  soak_steer(play, g.worm, g.piece.pos);
  play.frame();
}

void play(const golden_game& d, scripted_play& play, wormgame& g) {
  const int limit = static_cast<int>(600 / frame_time); // ten minutes at most
  play.new_game(d.seed);
  int catches = 0;
  while (g.running && play.frames() < limit &&
         (d.catches ? catches < d.catches : g.play_time < d.seek)) {
    const int score = g.score;
    seek_frame(play, g);
    if (g.score != score) ++catches;
  }
  while (g.running && play.frames() < limit && g.worm.trail_length < d.grow_to) seek_frame(play, g);
  const double straight_until = g.play_time + d.straight;
  play.release_all();
  play.hold(default_settings.key_up);
  while (g.running && g.play_time < straight_until) play.frame();
  play.release_all();
  if (d.circle) {
    play.hold(default_settings.key_left);
    play.hold(default_settings.key_down);
    while (g.running && play.frames() < limit) play.frame();
  }
}

std::vector<std::uint8_t> read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool record(const golden_game& d, const std::string& folder) {
  playfield* surface = surface_with_key(d.surface);
  std::unique_ptr<wormgame> g = make_game(d.type);
  if (!surface || !g) {
    std::fprintf(stderr, "golden_games: %s: no surface \"%s\" or game type %d\n", d.name,
                 d.surface, d.type);
    return false;
  }
  {
    scripted_play p(*g, *surface, frame_time);
    play(d, p, *g);
  }
  seen what;
  const recording_outcome outcome = outcome_of(*g);
  const replay_check check = check_recording(g->recording, *surface, outcome, watch_edge, &what);
  const bool caught = g->score > 0, crashed = !g->running && g->worm.death_time != 0;
  const char* missing = !check.same ? "a replay like the game"
                        : (d.shows & shows_catch) && !caught ? "a catch"
                        : (d.shows & shows_crash) && !crashed ? "a crash into the trail"
                        : (d.shows & shows_edge) && !what.edge ? "the strip's edge"
                        : nullptr;
  if (missing) {
    std::fprintf(stderr, "golden_games: %s does not show %s (%s)\n", d.name, missing,
                 replay_verdict(check).c_str());
    return false;
  }

  const std::string path = folder + "/" + d.name + ".replay";
  const read_recording_result before = [&] {
    const std::vector<std::uint8_t> old = read_file(path);
    return read_recording(old.data(), old.size());
  }();
  const std::vector<std::uint8_t> bytes = g->recording.file_bytes(outcome);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) {
    std::fprintf(stderr, "golden_games: cannot write %s\n", path.c_str());
    return false;
  }
  std::printf("%-26s %-10s %5u frames %6.2f s score %4d %s %5zu bytes", d.name, d.surface,
              outcome.frames, outcome.play_time, outcome.score, outcome.finished ? "over   " : "playing",
              bytes.size());
  if (!before.ok)
    std::printf("  (new)\n");
  else if (before.outcome.checksum == outcome.checksum && before.outcome.frames == outcome.frames)
    std::printf("  (as before%s)\n",
                before.recording.header().format == recording_format ? "" : "; was format 1");
  else
    std::printf("  CHANGED: was %u frames, score %d\n", before.outcome.frames, before.outcome.score);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: golden_games FOLDER\n");
    return 2;
  }
  run_static_initialisers();
  if (install_allegro(SYSTEM_NONE, &errno, std::atexit) != 0) {
    std::fprintf(stderr, "golden_games: cannot start the library\n");
    return 1;
  }
  // No settings object: the default keys steer, whatever "morli.cfg" lies about here.
  settings = nullptr;
  bool ok = true;
  for (const golden_game& d : games) ok = record(d, argv[1]) && ok;
  return ok ? 0 : 1;
}
