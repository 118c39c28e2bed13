// The command line: checking recordings without a display, and the recording to watch at start.
#include "frame/command_line.h"

#include <memory>
#include <string>
#include <utility>

#include "game/recording_file.h"
#include "game/replay.h"
#include "game/replay_player.h"
#include "playfields/catalog.h"
#include "playfields/playfield.h"
#include "scores/highscore_table.h"
#include "screens/table_watch.h"
#include "screens/watch_loop.h"
#include "support/game_types.h"
#include "view/view_state.h"

namespace {

constexpr const char* usage = "usage: morli [--check-replay FILE... | --play-replay FILE]\n";

// The recording --play-replay asked for, checked, until the display is up.
std::unique_ptr<opened_recording> requested;
std::string requested_path;

// The surfaces' names are 8-bit text (Latin-1, as the game's fonts draw them); a terminal
// wants UTF-8.
std::string utf8_from_latin1(const char* text) {
  std::string out;
  for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c; ++c) {
    if (*c < 0x80) {
      out += static_cast<char>(*c);
    } else {
      out += static_cast<char>(0xC0 | (*c >> 6));
      out += static_cast<char>(0x80 | (*c & 0x3F));
    }
  }
  return out;
}

// One recording checked, with its line printed to `out`: 0 ok, 1 differs, 2 cannot be read. With
// `ok_kept`, an ok recording is kept there instead of printed.
int check_one(const char* path, std::FILE* out,
              std::unique_ptr<opened_recording>* ok_kept = nullptr) {
  auto opened = std::make_unique<opened_recording>(open_recording_file(path));
  if (!opened->ok) {
    std::fprintf(out, "%s: %s\n", path, opened->reason.c_str());
    return 2;
  }
  const replay_check check = check_recording(opened->recording, *opened->surface, opened->outcome);
  if (check.same && ok_kept) {
    *ok_kept = std::move(opened);
    return 0;
  }
  const recording_outcome& o = opened->outcome;
  std::fprintf(out, "%s: %s, %s, score %d, %u frames, play time %.2f s%s: %s\n", path,
               utf8_from_latin1(opened->surface->name).c_str(),
               game_type_name(opened->recording.header().type), o.score, o.frames,
               o.play_time, o.finished ? "" : " (unfinished)", replay_verdict(check).c_str());
  return check.same ? 0 : 1;
}

command_line_result finished(int status) { return {true, status}; }

}  // namespace

int check_replay_files(int count, char* const* paths, std::FILE* out) {
  int worst = 0;
  for (int i = 0; i < count; ++i) {
    const int result = check_one(paths[i], out);
    if (result > worst) worst = result;
  }
  std::fflush(out);
  return worst;
}

command_line_result take_command_line(int argc, char** argv) {
  if (argc <= 1) return {};
  const std::string option = argv[1];
  if (option == "--check-replay" && argc > 2)
    return finished(check_replay_files(argc - 2, argv + 2, stdout));
  if (option == "--play-replay" && argc == 3) {
    // Told on standard error: nothing is shown of a recording that cannot be watched.
    const int result = check_one(argv[2], stderr, &requested);
    requested_path = argv[2];
    return result == 0 ? command_line_result{} : finished(result);
  }
  if (option == "--check-replay" || option == "--play-replay")
    std::fprintf(stderr, "morli: %s takes %s\n", option.c_str(),
                 option == "--check-replay" ? "one or more files" : "one file");
  else
    std::fprintf(stderr, "morli: unknown argument: %s\n", option.c_str());
  std::fputs(usage, stderr);
  return finished(2);
}

bool watch_requested_replay() {
  if (!requested) return false;
  playfield& surface = *requested->surface;
  load_scores(surface); // the record to beat, shown as in play
  if (!surface.prepared) surface.prepare();
  const std::string line = command_line_replay_line(
      requested_path.c_str(), surface, requested->recording.header().type, requested->outcome.score);
  replay_player player;
  player.load(std::move(requested->recording), surface);
  requested.reset();
  const auto seen = std::make_unique<view_state>(); // the program's first sky
  watch_view view;
  view.line = line.c_str();
  watch_replay(player, *seen, view);
  catalog_destroy();
  return true;
}
