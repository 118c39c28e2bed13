// The export's frame loop: the watching opened (checked), the range checked, then for every frame
// time the watching moved on to it, its picture drawn and written, and the track mixed up to it.
#include "export/replay_export.h"

#include <allegro.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "export/export_writer.h"
#include "export/part_file.h"
#include "export/sound_track.h"
#include "game/replay.h"
#include "game/replay_player.h"
#include "game/wormgame.h"
#include "screens/ghost_race.h"
#include "screens/watch_loop.h"
#include "screens/watched_replay.h"
#include "support/sound_synth.h"
#include "view/game_sounds.h"
#include "view/score_lines.h"

namespace {

constexpr int picture_w = 640;
constexpr int picture_h = 480;
constexpr int highest_number = 9999; // -2 ... -9999 before a name counts as taken for good

// Where the steps' sounds go while the watching moves on.
struct hearing {
  sound_track* track;
  std::int64_t from_micros;
};

void hear_step(const wormgame& g, const camera_rig& camera, std::int64_t micros, void* context) {
  const hearing& h = *static_cast<const hearing*>(context);
  const step_sounds heard = sounds_of_step(g, camera);
  for (int i = 0; i < heard.count; ++i)
    h.track->start(heard.sounds[i], track_sample_at(micros - h.from_micros));
}

// The longest any sound lasts, so that one begun before the range is heard where it still rings.
std::int64_t longest_sound_micros() {
  int longest = 0;
  for (int id = 0; id < sound_count; ++id)
    longest = std::max(longest, sound_length(static_cast<sound_id>(id)));
  // The catch plays at up to one and a half octaves lower than its base: never longer than 3x.
  return static_cast<std::int64_t>(longest) * 3 * 1000000 / sound_rate;
}

std::string seconds_text(std::int64_t micros) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f s", micros / 1e6);
  return text;
}

// Why a range cannot be exported, or "" when it can.
std::string range_problem(const export_request& r, std::int64_t total) {
  const std::string length = "the game lasts " + seconds_text(total);
  if (r.from_micros < 0) return "--from cannot be before the start";
  if (r.to_micros >= 0) {
    if (r.to_micros > total)
      return "--to " + seconds_text(r.to_micros) + " is past the end: " + length;
    if (r.to_micros <= r.from_micros) return "--to must be after --from";
  }
  if (r.from_micros >= total)
    return "--from " + seconds_text(r.from_micros) + " is at or past the end: " + length;
  return "";
}

bool keep_opening(double, void* context) {
  const export_progress& p = *static_cast<const export_progress*>(context);
  return !p.keep_going || p.keep_going(0, p.context);
}

export_result refused(std::string message) {
  export_result r;
  r.status = export_status::refused;
  r.message = std::move(message);
  return r;
}

export_result stopped() {
  export_result r;
  r.status = export_status::stopped;
  r.message = "stopped";
  return r;
}

export_result failed(const std::string& out, const std::string& words) {
  export_result r;
  r.status = export_status::failed;
  r.message = "cannot write " + out + ": " + words;
  return r;
}

// An 8-bit picture of the game's size, freed with its owner.
struct picture_deleter {
  void operator()(BITMAP* b) const { destroy_bitmap(b); }
};

}  // namespace

std::int64_t export_frame_count(std::int64_t from, std::int64_t to, bool hold, int rate) {
  const std::int64_t span = std::max<std::int64_t>(to - from, 0);
  const std::int64_t game = (span * rate + 999999) / 1000000; // every frame time before `to`
  return game + (hold ? static_cast<std::int64_t>(end_hold_seconds * rate) : 0);
}

std::int64_t export_frame_micros(std::int64_t from, std::int64_t k, int rate) {
  return from + k * 1000000 / rate;
}

std::string numbered_name(const std::string& name, int n) {
  const std::size_t slash = name.rfind('/');
  std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash) ||
      dot == (slash == std::string::npos ? 0 : slash + 1))
    dot = name.size();
  return name.substr(0, dot) + "-" + std::to_string(n) + name.substr(dot);
}

export_result export_replay(replay_player& player, const look& l, const score_lines& lines,
                            const export_request& request, const export_progress& progress) {
  if (is_video(request.format) && !video_export_built()) return refused(video_missing_text());
  if (request.scale < export_scale_min || request.scale > export_scale_max)
    return refused("the scale must be 1, 2, 3 or 4");
  if (!player.loaded()) return refused("no recording");

  // The watching the pictures come from, checked as --check-replay checks it.
  watched_replay watched(player, l);
  const auto raced = std::make_unique<ghost>();
  if (request.ghost && open_named_ghost(player.header(), *raced)) watched.race(*raced);
  export_progress asked = progress;
  const replay_check check = watched.open(keep_opening, &asked);
  if (check.difference == replay_difference::interrupted) return stopped();
  if (!check.same)
    return refused("the recording does not replay as it says: " + replay_verdict(check));
  const std::int64_t total = player.total_micros();
  const std::string problem = range_problem(request, total);
  if (!problem.empty()) return refused(problem);
  const bool hold = request.to_micros < 0;
  const std::int64_t from = request.from_micros, to = hold ? total : request.to_micros;
  const int rate = frame_rate_of(request.format);
  const std::int64_t frames = export_frame_count(from, to, hold, rate);

  std::unique_ptr<BITMAP, picture_deleter> picture(create_bitmap_ex(8, picture_w, picture_h));
  if (!picture) return failed(request.out, "out of memory");
  PALETTE palette;
  get_palette(palette);

  part_file part;
  std::string error;
  if (!part.create(request.out, error)) return failed(request.out, error);
  writer_setup setup;
  setup.format = request.format;
  setup.scale = request.scale;
  setup.width = picture_w;
  setup.height = picture_h;
  setup.sound = request.sound && is_video(request.format);
  std::unique_ptr<export_writer> writer =
      is_video(request.format) ? open_video_writer(part.path(), setup, error)
                               : open_gif_writer(part.fd(), setup, error);
  if (!writer) return failed(request.out, error);

  std::unique_ptr<sound_track> track;
  std::vector<float> samples;
  if (setup.sound) {
    track = std::make_unique<sound_track>();
    samples.resize(static_cast<std::size_t>(track_rate / rate + 1) * track_channels * 2);
  }
  hearing heard{track.get(), from};
  if (track) {
    watched.seek_micros(std::max<std::int64_t>(from - longest_sound_micros(), 0));
    watched.listen(hear_step, &heard);
  }
  // Mixes the track up to `micros` (every sound up to there is known).
  auto mix_to = [&](std::int64_t micros) {
    if (!track) return true;
    const std::int64_t end = track_sample_at(micros - from);
    while (track->position() < end) {
      const int n = static_cast<int>(
          std::min<std::int64_t>(end - track->position(), samples.size() / track_channels));
      track->render(samples.data(), n);
      if (!writer->add_sound(samples.data(), n)) return false;
    }
    return true;
  };

  const watch_view plain; // the game and, at the end, "End of replay": nothing else over it
  std::uint32_t drawn_frame = ~0u;
  bool drawn_end = false;
  for (std::int64_t k = 0; k < frames; ++k) {
    const std::int64_t t = export_frame_micros(from, k, rate);
    watched.seek_micros(t);
    // The same frame of the game is the same picture: drawn again only when it moved on.
    if (player.frame() != drawn_frame || watched.at_end() != drawn_end) {
      draw_watch_frame(picture.get(), watched, plain, lines);
      drawn_frame = player.frame();
      drawn_end = watched.at_end();
    }
    if (!writer->add_picture(picture.get(), palette) || !mix_to(t))
      return failed(request.out, writer->error());
    const double done = static_cast<double>(k + 1) / frames;
    if (progress.keep_going && !progress.keep_going(done, progress.context)) return stopped();
  }
  if (!mix_to(export_frame_micros(from, frames, rate)) || !writer->finish())
    return failed(request.out, writer->error());

  export_result r;
  r.frames = frames;
  for (int n = 1;; ++n) {
    const std::string name = n == 1 ? request.out : numbered_name(request.out, n);
    bool taken = false;
    if (part.place(name, request.replace, error, &taken)) {
      r.path = name;
      break;
    }
    if (!taken || n >= highest_number) return failed(request.out, error);
  }
  struct stat st;
  if (stat(r.path.c_str(), &st) == 0) r.bytes = st.st_size;
  r.status = export_status::written;
  return r;
}
