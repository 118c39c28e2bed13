// What the program writes, decoded by the ffmpeg programs: the lossless MKV and the GIF hold,
// pixel for pixel, the pictures a watching of the golden game shows of the recorded frame due at
// each frame's time (the look's stars, camera and sparkle included, from --from on too, and the
// "End of replay" hold); MP4 and WebM carry the streams they should at 60 frames a second, as
// many as the play time and the hold make, close to those pictures; their sounds start at the
// times of the steps that made them.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/golden_game.h"
#include "common/recording_files.h"
#include "export/export_format.h"
#include "export/export_helpers.h"
#include "frame/fonts.h"
#include "frame/palette.h"
#include "game/game_fixture.h"
#include "game/ghost.h"
#include "game/replay_player.h"
#include "game/wormgame.h"
#include "scores/replay_files.h"
#include "screens/game_display.h"
#include "screens/look_settings.h"
#include "screens/watch_loop.h"
#include "screens/watched_replay.h"

namespace {

// Traditional on the Sphere, 7.1 s: three catches, the crash at 6.1 s and a second of sparks.
constexpr const char* crash_game = "traditional-sphere-crash";
constexpr int w = 640, h = 480;

// The player's look, as "morli.cfg" holds it and as the program builds it: a lagging tracking
// camera, every star drifting fast enough to leave the ball and come back, antialiased lines.
constexpr const char* busy_cfg =
    "[game]\ncameramode = 1\nsmoothing = 2\ntrackingangle = 2\nantialias = 1\nstars = 4\n"
    "starspeed = 4\n";
look busy_look() {
  setting_values s;
  s.cameramode = 1;
  s.smoothing = 2;
  s.trackingangle = 2;
  s.antialias = true;
  s.stars = 4;
  s.starspeed = 4;
  return look_from_settings(s);
}

// A frame's picture in 24 bits, as the library converts the game's palette for a screen.
using rgb_picture = std::vector<std::uint8_t>;
rgb_picture to_rgb(BITMAP* picture) {
  BITMAP* wide = create_bitmap_ex(24, picture->w, picture->h);
  blit(picture, wide, 0, 0, 0, 0, picture->w, picture->h);
  rgb_picture out(static_cast<std::size_t>(picture->w) * picture->h * 3);
  for (int y = 0; y < picture->h; ++y)
    for (int x = 0; x < picture->w; ++x) {
      const int c = getpixel(wide, x, y);
      std::uint8_t* o = &out[(static_cast<std::size_t>(y) * picture->w + x) * 3];
      o[0] = static_cast<std::uint8_t>(getr24(c));
      o[1] = static_cast<std::uint8_t>(getg24(c));
      o[2] = static_cast<std::uint8_t>(getb24(c));
    }
  destroy_bitmap(wide);
  return out;
}

// Pixels of a decoded frame at `scale` that differ from the picture (each picture pixel a square).
int differing_pixels(const rgb_picture& picture, const std::vector<std::uint8_t>& decoded, int scale) {
  int n = 0;
  const int sw = w * scale;
  for (int y = 0; y < h * scale; ++y)
    for (int x = 0; x < sw; ++x) {
      const std::uint8_t* a = &picture[(static_cast<std::size_t>(y / scale) * w + x / scale) * 3];
      const std::uint8_t* b = &decoded[(static_cast<std::size_t>(y) * sw + x) * 3];
      if (a[0] != b[0] || a[1] != b[1] || a[2] != b[2]) ++n;
    }
  return n;
}

double psnr(const std::uint8_t* a, const std::uint8_t* b, std::size_t n) {
  double se = 0;
  for (std::size_t i = 0; i < n; ++i) se += (a[i] - b[i]) * double(a[i] - b[i]);
  return se == 0 ? 99 : 10 * std::log10(255.0 * 255.0 * n / se);
}

class exported_files : public game_test {
 protected:
  void SetUp() override {
    game_test::SetUp();
    set_game_palette();
    static COLOR_MAP map;
    build_colour_map(&map);
    color_map = &map;
    data = load_font_datafile(MORLI_DATA_FILE);
    ASSERT_NE(data, nullptr);
    kept_fonts[0] = gui_font;
    kept_fonts[1] = hud_font;
    gui_font = static_cast<FONT*>(data[gui_font_object].dat);
    hud_font = static_cast<FONT*>(data[hud_font_object].dat);
    catalog_init();
    // The surface's mesh as the program builds it from the defaults the busy look leaves alone.
    settings->detaillevel = default_settings.detaillevel;
    settings->vismode = default_settings.vismode;
    catalog_release_meshes();
    const std::vector<std::uint8_t> bytes = golden_bytes(crash_game);
    file = read_recording(bytes.data(), bytes.size());
    ASSERT_TRUE(file.ok) << file.reason;
    surface = surface_with_key(file.recording.header().surface.c_str());
    ASSERT_NE(surface, nullptr);
    surface->prepare(mesh_choice{});
    frame_ends.clear();
    frame_reader frames(file.recording.frame_bytes());
    recorded_frame f;
    std::int64_t t = 0;
    while (frames.next(f)) frame_ends.push_back(t += f.micros);
    std::filesystem::copy_file(golden_path(crash_game), folder / "game.replay");
  }
  void TearDown() override {
    gui_font = kept_fonts[0];
    hud_font = kept_fonts[1];
    unload_datafile(data);
    game_test::TearDown();
  }

  std::int64_t total() const { return frame_ends.back(); }

  // How many recorded frames end at t or before: the frame a picture at time t shows.
  std::uint32_t frame_due(std::int64_t t) const {
    std::uint32_t n = 0;
    while (n < frame_ends.size() && frame_ends[n] <= t) ++n;
    return n;
  }

  // The pictures a watching in the busy look shows after each of `wanted` frames, watched
  // straight through frame after frame, in 24 bits.
  // With `raced` and `ghost`, those of that recording watched with the crash game as its ghost.
  std::map<std::uint32_t, rgb_picture> watched_pictures(const std::set<std::uint32_t>& wanted,
                                                        const read_recording_result* raced = nullptr,
                                                        ghost* beside = nullptr) {
    std::map<std::uint32_t, rgb_picture> out;
    const read_recording_result& shown = raced ? *raced : file;
    replay_player player;
    EXPECT_TRUE(player.load(shown.recording, *surface, shown.outcome));
    watched_replay watching(player, busy_look());
    if (beside) watching.race(*beside);
    const score_lines lines{}; // empty tables: "High score: none yet", then "by YOU!"
    BITMAP* picture = create_bitmap(w, h);
    for (;;) {
      if (wanted.count(player.frame())) {
        draw_watch_frame(picture, watching, watch_view{}, lines);
        out[player.frame()] = to_rgb(picture);
      }
      if (player.done()) break;
      watching.press(watch_key::step_forward);
    }
    destroy_bitmap(picture);
    return out;
  }

  // Exports the golden game with `arguments` (after the recording and the file) in the busy
  // look; the program's line and status must say it was written.
  std::string exported(const std::string& name, const std::string& arguments) {
    const ran r = run_export(folder, "game.replay " + name + " " + arguments, busy_cfg);
    EXPECT_EQ(r.status, 0) << r.output;
    return folder / name;
  }

  // Every frame of `file` at `scale`, at frame indices `at` of a range starting at `from`,
  // against the watching's pictures of the frames due then; the count of frames decoded.
  // With `raced` (and `beside`), against those pictures of that recording.
  int expect_pixel_exact(const std::string& file, int scale, std::int64_t from, int rate,
                         const std::set<int>& at, const read_recording_result* raced = nullptr,
                         ghost* beside = nullptr) {
    std::set<std::uint32_t> due;
    for (int k : at) due.insert(frame_due(from + std::int64_t{k} * 1000000 / rate));
    const std::map<std::uint32_t, rgb_picture> pictures = watched_pictures(due, raced, beside);
    int compared = 0;
    const int n = decode_frames(file, "rgb24", std::size_t(w) * h * scale * scale * 3,
                                [&](int k, const std::vector<std::uint8_t>& decoded) {
                                  if (!at.count(k)) return;
                                  const std::uint32_t f = frame_due(from + std::int64_t{k} * 1000000 / rate);
                                  EXPECT_EQ(differing_pixels(pictures.at(f), decoded, scale), 0)
                                      << file << ": frame " << k << " (recorded frame " << f << ")";
                                  ++compared;
                                });
    EXPECT_EQ(compared, static_cast<int>(at.size())) << file;
    return n;
  }

  scratch_folder folder;
  read_recording_result file;
  playfield* surface = nullptr;
  std::vector<std::int64_t> frame_ends; // when each recorded frame ends, in microseconds
  DATAFILE* data = nullptr;
  FONT* kept_fonts[2] = {};
};

TEST_F(exported_files, mkv_holds_the_watched_pictures_of_the_whole_game_and_the_hold) {
  if (!video_export_built()) GTEST_SKIP() << "built without video";
  const std::string mkv = exported("game.mkv", "--scale 1");
  EXPECT_EQ(probe(mkv, "v:0", "codec_name"), "ffv1");
  EXPECT_EQ(probe(mkv, "v:0", "avg_frame_rate"), "60/1");
  EXPECT_EQ(probe(mkv, "a:0", "codec_name"), "flac");
  // Every 60th of a second of play, then two seconds of "End of replay".
  const int game_frames = static_cast<int>(std::ceil(total() * 60 / 1e6));
  const int frames = game_frames + 120;
  // The start, a frame between recorded frames, the catches and the crash, the sparks, the
  // last frame of play, the hold.
  const std::set<int> at = {0, 1, 2, 85, 86, 223, 283, 366, 400, game_frames - 1, game_frames,
                            frames - 1};
  EXPECT_EQ(expect_pixel_exact(mkv, 1, 0, 60, at), frames);
}

TEST_F(exported_files, mkv_from_a_time_on_shows_what_watching_straight_through_shows) {
  if (!video_export_built()) GTEST_SKIP() << "built without video";
  const std::string mkv = exported("part.mkv", "--scale 2 --from 3.3 --to 3.8 --no-sound");
  EXPECT_EQ(probe(mkv, "a", "codec_name"), "") << "no sound stream";
  EXPECT_EQ(expect_pixel_exact(mkv, 2, 3300000, 60, {0, 1, 15, 29}), 30);
}

TEST_F(exported_files, gif_of_a_range_loops_at_four_hundredths_with_its_first_and_last_frames_exact) {
  const std::string gif = exported("part.gif", "--from 5.5 --to 7.1");
  // 1.6 s at 25 a second, up to the end of play but without the hold (--to names the end).
  EXPECT_EQ(expect_pixel_exact(gif, 1, 5500000, 25, {0, 20, 39}), 40);
  const ran durations = run_command("ffprobe -v error -show_entries packet=duration_time "
                                    "-of csv=p=0 " + quoted(gif));
  std::istringstream lines(durations.output);
  std::string line;
  int packets = 0;
  while (std::getline(lines, line)) {
    EXPECT_EQ(line, "0.040000") << "packet " << packets;
    ++packets;
  }
  EXPECT_EQ(packets, 40);
  // Looping forever: the NETSCAPE2.0 block with a count of 0.
  std::ifstream in(gif, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(bytes.find(std::string("NETSCAPE2.0\x03\x01\x00\x00", 15)), std::string::npos);
}

// A game that raced the crash game: its export shows the ghost beside it as watching does while
// the ghost's file is in replays/, and without the file the game alone, as watching shows it then.
TEST_F(exported_files, a_raced_game_shows_its_ghost_while_the_ghosts_file_is_there) {
  const std::uint64_t ghost_id = 0x77;
  const recording_bytes raced_bytes =
      golden_changed("traditional-sphere-outlives", [&](recording_parts& p) {
        p.header.ghost = {ghost_id, file.outcome.checksum};
      });
  const read_recording_result raced = read_recording(raced_bytes.data(), raced_bytes.size());
  ASSERT_TRUE(raced.ok) << raced.reason;
  std::ofstream(folder / "raced.replay", std::ios::binary)
      .write(reinterpret_cast<const char*>(raced_bytes.data()), raced_bytes.size());
  const std::string ghost_name =
      std::filesystem::path(entry_replay_path("sphere", game_type_traditional, ghost_id))
          .filename()
          .string();
  std::filesystem::create_directory(folder / "replays");
  std::filesystem::copy_file(golden_path(crash_game), folder / ("replays/" + ghost_name));
  // Both games were recorded at the same frame times: frame_due holds for the raced one too.
  frame_reader frames(raced.recording.frame_bytes());
  std::int64_t t = 0;
  std::size_t n = 0;
  for (recorded_frame f; n < frame_ends.size() && frames.next(f); ++n)
    ASSERT_EQ(t += f.micros, frame_ends[n]) << "frame " << n;
  // Where the two worms have parted, and the ghost's burst after its crash at 6.1 s.
  const std::set<int> at = {0, 10, 19};
  for (const char* name : {"with.gif", "without.gif"}) {
    const ran r = run_export(folder, std::string("raced.replay ") + name + " --from 5.8 --to 6.6",
                             busy_cfg);
    ASSERT_EQ(r.status, 0) << r.output;
    std::filesystem::remove(folder / ("replays/" + ghost_name));
  }
  ghost beside;
  ASSERT_TRUE(beside.load(file.recording, *surface, file.outcome, ghost_id));
  EXPECT_EQ(expect_pixel_exact(folder / "with.gif", 1, 5800000, 25, at, &raced, &beside), 20);
  EXPECT_EQ(expect_pixel_exact(folder / "without.gif", 1, 5800000, 25, at, &raced), 20);
  // The two differ: the ghost is in one of them.
  const std::map<std::uint32_t, rgb_picture> alone = watched_pictures({frame_due(5800000)}, &raced);
  ghost again;
  ASSERT_TRUE(again.load(file.recording, *surface, file.outcome, ghost_id));
  const std::map<std::uint32_t, rgb_picture> both =
      watched_pictures({frame_due(5800000)}, &raced, &again);
  EXPECT_NE(alone.begin()->second, both.begin()->second);
}

TEST_F(exported_files, gif_of_the_whole_game_ends_with_the_hold) {
  const std::string gif = exported("game.gif", "");
  const int game_frames = static_cast<int>(std::ceil(total() * 25 / 1e6));
  EXPECT_EQ(expect_pixel_exact(gif, 1, 0, 25, {0, game_frames - 1, game_frames + 49}), game_frames + 50);
}

// MP4 and WebM at scale 2 over a second of play: the streams, the rate, the count and length,
// and every frame close to the watched picture converted to BT.709 4:2:0 by ffmpeg.
TEST_F(exported_files, mp4_and_webm_are_close_to_the_watched_pictures_at_60_a_second) {
  if (!video_export_built()) GTEST_SKIP() << "built without video";
  struct format_case {
    const char* name;
    const char* video;
    const char* audio;
  };
  const format_case cases[] = {{"part.mp4", "h264", "aac"}, {"part.webm", "vp9", "opus"}};
  const std::int64_t from = 2000000;
  const int frames = 60;
  std::set<std::uint32_t> due;
  for (int k = 0; k < frames; ++k) due.insert(frame_due(from + std::int64_t{k} * 1000000 / 60));
  const std::map<std::uint32_t, rgb_picture> pictures = watched_pictures(due);
  // The watched pictures, one per frame, converted by ffmpeg as a video of them would be.
  const std::string raw = folder / "watched.rgb";
  {
    std::ofstream out(raw, std::ios::binary);
    for (int k = 0; k < frames; ++k) {
      const rgb_picture& p = pictures.at(frame_due(from + std::int64_t{k} * 1000000 / 60));
      out.write(reinterpret_cast<const char*>(p.data()), static_cast<std::streamsize>(p.size()));
    }
  }
  const std::size_t yuv_bytes = std::size_t(1280) * 960 * 3 / 2;
  std::vector<std::vector<std::uint8_t>> converted;
  {
    const std::string command = "ffmpeg -v error -f rawvideo -pix_fmt rgb24 -s 640x480 -r 60 -i " +
                                quoted(raw) + " -vf scale=1280:960:flags=neighbor:out_color_matrix="
                                "bt709:out_range=tv,format=yuv420p -f rawvideo -";
    std::FILE* p = popen(command.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::vector<std::uint8_t> frame(yuv_bytes);
    while (std::fread(frame.data(), 1, frame.size(), p) == frame.size()) converted.push_back(frame);
    pclose(p);
  }
  ASSERT_EQ(converted.size(), static_cast<std::size_t>(frames));

  for (const format_case& c : cases) {
    const std::string file = exported(c.name, "--from 2 --to 3");
    EXPECT_EQ(probe(file, "v:0", "codec_name"), c.video) << c.name;
    EXPECT_EQ(probe(file, "a:0", "codec_name"), c.audio) << c.name;
    EXPECT_EQ(probe(file, "v:0", "avg_frame_rate"), "60/1") << c.name;
    EXPECT_EQ(probe(file, "v:0", "width"), "1280") << c.name;
    EXPECT_EQ(probe(file, "v:0", "color_space"), "bt709") << c.name;
    EXPECT_EQ(probe(file, "v:0", "nb_read_frames", true), std::to_string(frames)) << c.name;
    const double duration = std::stod(run_command("ffprobe -v error -show_entries format=duration "
                                                  "-of csv=p=0 " + quoted(file)).output);
    EXPECT_NEAR(duration, 1.0, 1.0 / 60 + 1e-3) << c.name;
    double sums[3] = {0, 0, 0}, lowest = 99;
    const std::size_t plane[3] = {std::size_t(1280) * 960, std::size_t(640) * 480, std::size_t(640) * 480};
    const int n = decode_frames(file, "yuv420p", yuv_bytes, [&](int k, const std::vector<std::uint8_t>& f) {
      if (k >= frames) return;
      std::size_t offset = 0;
      for (int p = 0; p < 3; ++p) {
        const double db = psnr(f.data() + offset, converted[k].data() + offset, plane[p]);
        sums[p] += db;
        lowest = std::min(lowest, db);
        offset += plane[p];
      }
    });
    EXPECT_EQ(n, frames) << c.name;
    for (int p = 0; p < 3; ++p) EXPECT_GE(sums[p] / frames, 40) << c.name << " plane " << "YUV"[p];
    EXPECT_GE(lowest, 35) << c.name;
  }
  // Faststart: the index before the media, so that a player starts before the whole file is in.
  std::ifstream in(folder / "part.mp4", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  EXPECT_LT(bytes.find("moov"), bytes.find("mdat"));
}

// The catches and the crash start where their steps happened, to within a frame, in the sound as
// ffmpeg decodes it (after the encoder's priming, which the container tells).
TEST_F(exported_files, sounds_start_at_their_steps_times) {
  if (!video_export_built()) GTEST_SKIP() << "built without video";
  std::vector<std::int64_t> expected;
  {
    replay_player player;
    ASSERT_TRUE(player.load(file.recording, *surface, file.outcome));
    while (player.step())
      if (player.game().events.caught || player.game().events.died) expected.push_back(player.micros());
  }
  ASSERT_EQ(expected.size(), 4u) << "three catches and the crash";
  constexpr int rate = 48000;
  constexpr int loud = 1000;              // well above the codecs' noise, within 1 ms of a start
  constexpr int quiet_before = rate / 50; // 20 ms of near silence before each start
  for (const char* name : {"game.mp4", "game.webm"}) { // FLAC has no priming to account for
    const std::string file = exported(name, "--scale 1");
    const std::vector<std::int16_t> sound = decode_sound(file, rate);
    ASSERT_GT(sound.size(), static_cast<std::size_t>(total() * rate / 1000000)) << name;
    std::vector<std::int64_t> starts;
    int quiet = quiet_before;
    for (std::size_t i = 0; i < sound.size(); ++i) {
      if (std::abs(sound[i]) >= loud) {
        if (quiet >= quiet_before) starts.push_back(static_cast<std::int64_t>(i) * 1000000 / rate);
        quiet = 0;
      } else if (std::abs(sound[i]) < loud / 4) {
        ++quiet;
      }
    }
    ASSERT_EQ(starts.size(), expected.size()) << name;
    for (std::size_t s = 0; s < starts.size(); ++s)
      EXPECT_NEAR(starts[s], expected[s], 1000000 / 60) << name << ": sound " << s;
  }
}

}  // namespace
