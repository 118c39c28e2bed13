// Long scripted play with checks on every frame: the soak program and its short unit test.
//
// A soak plays one mode on one surface through scripted_play for a given stretch of play time,
// steering toward the piece and away from the worm's own trail, restarting every game that ends,
// and checks after each frame what must always hold: finite positions, unit normals and
// headings, the trail ring in order, the piece on the surface and the view's camera matrices
// sound.
#pragma once

#include <memory>

#include "game/piece.h"
#include "game/wormgame.h"

class playfield;
class scripted_play;
struct camera_rig;

// Keys for one frame that keep the worm away from older parts of its trail and otherwise head it
// toward `target`, or straight on (faster) when seek is false. Holds the game keys of the
// settings through play.hold.
void soak_steer(scripted_play& play, const worm& w, point3 target, bool seek = true);

// A Traditional game on the Sphere for up to `seconds` of frames of `frame_micros` (the catalog
// must be up): the player seeks the piece until the worm is 3 units long, then only keeps clear
// of its trail. `jitter` microseconds of clock noise on every frame, as a real clock gives. The
// game and its recording, for the benchmarks.
std::unique_ptr<wormgame> seeking_game(double seconds, int frame_micros, int jitter);

// What a soak checks between frames. `reached` and `length_then` follow the trail: once the kept
// trail has reached trail_length it must stay exactly that long until trail_length grows again.
struct soak_checker {
  bool reached = false;
  double length_then = 0;
  double kept = 0; // the kept trail length found by the last check, world units
  int points = 0;  // the trail points found by the last check

  void new_game() { reached = false, length_then = 0; }
  // The first broken invariant after a frame of g (with its piece p), or null when all hold.
  const char* fault(const wormgame& g, const piece& p);
};

// What is wrong with a camera that follows a game (a matrix not finite, or view not the
// inverse of placed), or null.
const char* camera_fault(const camera_rig& c);

constexpr int soak_frame_time_count = 4;

struct soak_options {
  double play_seconds = 60;  // play time to cover, summed over all games
  // Fixed frame times, one per game in turn: the usual, a fast machine's, a slow one's and the cap.
  double frame_times[soak_frame_time_count] = {1.0 / 60, 1.0 / 144, 1.0 / 30, 0.1};
  int draw_every = 0;        // draw each n-th frame into screen_buffer (0: never; needs a mesh)
  int check_every = 1;       // check each n-th frame
  // Every other game is fed: the piece is put on the worm's head each feed_interval seconds of
  // play, so the catch goes through the game's own path and the worm grows long.
  double feed_interval = 1;
  // A game still running after this much play is restarted, so that every run sees many games.
  double game_seconds = 120;
  // Seeking can circle a piece it cannot reach (across a tube): after seek_seconds without a
  // catch the worm goes straight on for straight_seconds, then seeks again.
  double seek_seconds = 8;
  double straight_seconds = 3;
  // Called after every frame (for a watchdog or a progress line); may be null.
  void (*after_frame)(void* context) = nullptr;
  void* context = nullptr;
};

struct soak_report {
  double play_time = 0;      // seconds of play covered
  long long frames = 0;
  int games = 0;             // games started
  int games_ended = 0;       // games that ended by the worm's death
  int games_cut = 0;         // games restarted after game_seconds
  int catches = 0;           // pieces caught by steering
  int fed_catches = 0;       // pieces caught after being put on the worm's head
  double longest_trail = 0;  // the longest kept trail seen, world units
  int most_points = 0;       // the most trail points seen
  const char* fault = nullptr; // the first broken invariant; the soak stops there
  long long fault_frame = -1;
  int fault_game = 0;
};

// Plays g (whose piece is p) on surface until options.play_seconds of play are covered or an
// invariant breaks. Cycles the frame time, camera mode and tracking angle from game to game;
// the first game and every other one after it are fed.
soak_report soak_play(wormgame& g, piece& p, playfield& surface, const soak_options& options);
