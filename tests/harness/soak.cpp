// The soak: scripted steering toward the piece, the per-frame checks, and the play loop.
#include "harness/soak.h"

#include <cmath>

#include "game/game_modes.h"
#include "geometry/camera.h"
#include "geometry/matrix4.h"
#include "harness/scripted_play.h"
#include "playfields/catalog.h"
#include "playfields/playfield.h"
#include "settings/game_settings.h"
#include "view/view_state.h"

namespace {

// Steering.
constexpr double neck_length = 0.5;     // the newest trail arc is the worm's own neck: never a threat
constexpr double avoid_radius = 0.3;    // older trail nearer than this, ahead or beside, is avoided
constexpr double urgent_radius = 0.12;  // nearer than this the worm turns fast
constexpr double behind_cosine = -0.3;  // trail points further behind than this are ignored
constexpr double aim_tolerance = 0.1;   // sideways share of the way to the piece taken as "ahead"

// Checks. Distances in world units, lengths relative to 1.
constexpr double unit_tolerance = 1e-6;
constexpr double tangent_tolerance = 1e-6;
constexpr double surface_tolerance = 1e-4;
constexpr double segment_tolerance = 1e-9;
constexpr double length_tolerance = 1e-9; // per world unit of trail
constexpr double inverse_tolerance = 1e-6;

bool finite(point3 p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
bool unit(point3 v) { return std::fabs(length(v) - 1) < unit_tolerance; }

bool finite(const matrix4& m) {
  for (double v : m.m)
    if (!std::isfinite(v)) return false;
  return true;
}

// How far the surface's own projection would move pos: zero for a point on the surface.
double off_surface(playfield& s, point3 pos, point3 params) {
  point3 q = pos, n;
  s.project(q, n, params);
  return length(sub(q, pos));
}

// What can be wrong with a moving object's place, in the order it is checked.
enum place_problem { place_ok, place_not_finite, place_normal, place_heading, place_not_tangent, place_off };

const char* const worm_problems[] = {nullptr, "worm not finite", "worm normal not of unit length",
                                     "worm heading not of unit length", "worm heading not tangent",
                                     "worm off the surface"};
const char* const piece_problems[] = {nullptr, "piece not finite", "piece normal not of unit length",
                                      "piece heading not of unit length", "piece heading not tangent",
                                      "piece off the surface"};

// A moving object's place: finite, on the surface, unit normal, unit heading tangent to it.
place_problem check_place(playfield& s, point3 pos, point3 dir, point3 normal, point3 params,
                          bool tangent) {
  if (!finite(pos) || !finite(dir) || !finite(normal)) return place_not_finite;
  if (!unit(normal)) return place_normal;
  if (!unit(dir)) return place_heading;
  if (tangent && !(std::fabs(dot(dir, normal)) <= tangent_tolerance)) return place_not_tangent;
  if (!(off_surface(s, pos, params) < surface_tolerance)) return place_off;
  return place_ok;
}

} // namespace

void soak_steer(scripted_play& play, const worm& w, point3 target, bool seek) {
  const setting_values& keys = settings_or_defaults();
  play.release_all();
  if (w.death_time != 0) return;
  const point3 left = cross(w.normal, w.dir);

  // The nearest older trail point ahead or beside, on this side of the surface.
  double arc = 0, nearest = avoid_radius;
  point3 threat;
  bool threatened = false;
  for (int i = w.head; i != w.tail; i = trail_index(i - 1)) {
    const trail_point& t = w.trail[i]; // arc: how far along the trail it lies behind the head
    if (arc >= neck_length && dot(t.normal, w.normal) > 0) {
      const point3 d = sub(t.pos, w.pos);
      const double dist = length(d);
      if (dist < nearest && dot(d, w.dir) > behind_cosine * dist) {
        nearest = dist;
        threat = d;
        threatened = true;
      }
    }
    arc += t.seg;
  }
  if (threatened) {
    play.hold(dot(threat, left) > 0 ? keys.key_right : keys.key_left);
    if (nearest < urgent_radius) play.hold(keys.key_down);
    return;
  }

  if (!seek) {
    play.hold(keys.key_up);
    return;
  }
  const point3 to = tangent_part(sub(target, w.pos), w.normal);
  const double side = dot(to, left);
  if (dot(to, w.dir) < 0 || std::fabs(side) > aim_tolerance * length(to))
    play.hold(side >= 0 ? keys.key_left : keys.key_right);
  else
    play.hold(keys.key_up);
}

const char* soak_checker::fault(const wormgame& g, const piece& p) {
  playfield& s = *g.surface;
  const worm& w = g.worm;
  if (const place_problem f = check_place(s, w.pos, w.dir, w.normal, w.params, true)) return worm_problems[f];
  if (!std::isfinite(g.play_time) || !std::isfinite(w.trail_length)) return "time or length not finite";

  // The ring: tail and head in range and apart, each kept segment as long as its two points
  // are apart, the head at the worm.
  if (w.head < 0 || w.head >= trail_size || w.tail < 0 || w.tail >= trail_size) return "index out of the ring";
  if (w.head == w.tail) return "empty trail";
  const trail_point& h = w.trail[w.head];
  if (h.pos.x != w.pos.x || h.pos.y != w.pos.y || h.pos.z != w.pos.z) return "head is not the worm";
  kept = 0;
  points = 1;
  for (int i = w.head; i != w.tail; i = trail_index(i - 1)) {
    const trail_point& b = w.trail[i];
    const trail_point& a = w.trail[trail_index(i - 1)];
    if (!finite(b.pos) || !finite(b.normal) || !(b.seg >= 0) || !finite(a.pos)) return "trail point not finite";
    if (!(std::fabs(length(sub(b.pos, a.pos)) - b.seg) <= segment_tolerance * (1 + b.seg)))
      return "trail segment length does not match its points";
    kept += b.seg;
    ++points;
  }
  if (!finite(w.trail[w.tail].pos)) return "trail tail not finite";

  // The kept length: never over trail_length; once reached, exactly it until it grows again.
  const double tolerance = length_tolerance * (1 + w.trail_length);
  if (w.trail_length != length_then) {
    reached = false;
    length_then = w.trail_length;
  }
  if (kept > w.trail_length + tolerance) return "trail longer than trail_length";
  if (reached && kept < w.trail_length - tolerance) return "trail shorter than trail_length it had reached";
  if (kept >= w.trail_length - tolerance) reached = true;

  // The piece: on the surface with its values in range. A prey's heading is tangent only after
  // the next settle, so only its length is checked.
  if (const place_problem f = check_place(s, p.pos, p.dir, p.normal, p.params, p.speed == 0))
    return piece_problems[f];
  if (p.speed == 0) {
    if (p.value < piece_value_min || p.value >= piece_value_min + piece_value_span) return "piece value out of range";
  } else if (!(p.speed > 0 && p.speed < 1) || !(p.radius > 0 && p.radius < 0.1) || !(p.agility > 0) ||
             p.value < 0 || !std::isfinite(p.wander)) {
    return "prey values out of range";
  }
  return nullptr;
}

const char* camera_fault(const camera_rig& c) {
  // Finite, and view the inverse of camera.
  if (!finite(c.target) || !finite(c.placed) || !finite(c.view)) return "camera not finite";
  const matrix4 product = matrix4_product(c.placed, c.view);
  const matrix4 identity = matrix4_identity();
  for (int i = 0; i < 16; ++i)
    if (std::fabs(product.m[i] - identity.m[i]) > inverse_tolerance) return "view is not the inverse of the camera";
  return nullptr;
}

soak_report soak_play(wormgame& g, piece& p, playfield& surface, const soak_options& options) {
  soak_report report;
  scripted_play play(g, surface, options.frame_times[0]);
  soak_checker checker;
  bool fed_game = false;
  double next_feed = 0;
  double seek_from = 0; // play time of the last catch or the end of the last straight stretch

  auto start_game = [&] {
    const int n = report.games;
    // Fed and unfed games at each frame time, under every camera mode and tracking angle.
    fed_game = n % 2 == 0;
    play.set_frame_time(options.frame_times[(n / 2) % soak_frame_time_count]);
    settings->cameramode = n % 3;
    settings->trackingangle = (n / 3) % tracking_angle_count;
    next_feed = options.feed_interval;
    seek_from = 0;
    play.new_game();
    checker.new_game();
    ++report.games;
  };

  start_game();
  while (report.play_time < options.play_seconds) {
    if (!g.running) {
      if (g.worm.death_time == 0 || g.play_time <= g.worm.death_time) {
        report.fault = "the game ended without the worm's death";
        break;
      }
      ++report.games_ended;
      start_game();
    } else if (g.play_time >= options.game_seconds) {
      ++report.games_cut;
      start_game();
    }
    const bool feeding = fed_game && g.worm.death_time == 0 && g.play_time >= next_feed;
    if (feeding) {
      // The worm's own place is a valid place on the surface for the piece too.
      p.pos = g.worm.pos;
      p.dir = g.worm.dir;
      p.normal = g.worm.normal;
      p.params = g.worm.params;
      next_feed += options.feed_interval;
    }
    const double seeking = g.play_time - seek_from;
    if (seeking >= options.seek_seconds + options.straight_seconds) seek_from = g.play_time;
    soak_steer(play, g.worm, p.pos, seeking < options.seek_seconds);

    const int score = g.score;
    const double before = g.play_time;
    play.frame(options.draw_every > 0 && report.frames % options.draw_every == 0);
    report.play_time += g.play_time - before;
    ++report.frames;
    if (g.score != score) {
      ++(feeding ? report.fed_catches : report.catches);
      seek_from = g.play_time;
    }

    if (options.check_every > 0 && report.frames % options.check_every == 0) {
      const char* f = checker.fault(g, p);
      if (!f) f = camera_fault(play.view().camera);
      if (f) {
        report.fault = f;
        break;
      }
      if (checker.kept > report.longest_trail) report.longest_trail = checker.kept;
      if (checker.points > report.most_points) report.most_points = checker.points;
    }
    if (options.after_frame) options.after_frame(options.context);
  }
  if (report.fault) {
    report.fault_frame = play.frames();
    report.fault_game = report.games;
  }
  return report;
}

std::unique_ptr<wormgame> seeking_game(double seconds, int frame_micros, int jitter) {
  constexpr double grown_length = 3; // then the player stops seeking and only keeps clear
  auto g = make_game(game_type_traditional);
  scripted_play play(*g, *surface_with_key("sphere"), frame_micros / 1e6);
  play.new_game(2026);
  mt_generator noise(7);
  while (g->running && g->play_time < seconds) {
    soak_steer(play, g->worm, g->piece.pos, g->worm.trail_length < grown_length);
    if (jitter)
      play.set_frame_time(
          (frame_micros + static_cast<int>(noise.next32() % (2 * jitter + 1)) - jitter) / 1e6);
    play.frame();
  }
  return g;
}
