// The command line: checking recordings and telling what they hold without a display, and the
// recording to watch at start.
#include "frame/command_line.h"

#include "frame/usage_text.h"

#include <cinttypes>
#include <ctime>
#include <memory>
#include <string>
#include <utility>

#include "frame/export_command.h"
#include "frame/terminal_progress.h"
#include "game/recording_file.h"
#include "game/replay.h"
#include "game/replay_player.h"
#include "platform/end_signals.h"
#include "platform/terminal.h"
#include "playfields/catalog.h"
#include "playfields/playfield.h"
#include "scores/score_book.h"
#include "screens/ghost_race.h"
#include "screens/look_settings.h"
#include "screens/table_watch.h"
#include "screens/watch_loop.h"
#include "settings/game_settings.h"
#include "support/game_types.h"
#include "support/terminal_text.h"
#include "support/version.h"

namespace {

constexpr int refused_status = 2;
constexpr int interrupted_status = 130; // as a shell tells a program that a signal ended

// The recording --play-replay asked for, read, until the display is up.
std::unique_ptr<opened_recording> requested;
std::string requested_path;

// The progress of a check, on the terminal.
struct check_on_terminal {
  check_on_terminal(const std::string& name, const std::atomic<bool>* stop)
      : shown(name, "checking") {
    progress.stop = stop;
    progress.report = report;
    progress.context = this;
  }
  static void report(double done, void* context) {
    static_cast<check_on_terminal*>(context)->shown.show(done);
  }
  terminal_progress shown;
  check_progress progress;
};

// The line of a checked recording of a game of `type` on `surface`: what its header says (`o`),
// then the verdict.
void print_check_line(std::FILE* out, const std::string& name, const playfield& surface, int type,
                      const recording_outcome& o, const replay_check& check) {
  std::fprintf(out, "%s: %s, %s, score %d, %u frames, play time %.2f s%s: %s\n", name.c_str(),
               terminal_text_from_latin1(surface.name).c_str(), game_type_name(type), o.score,
               o.frames, o.play_time, o.finished ? "" : " (unfinished)",
               replay_verdict(check).c_str());
}

// The recording at `path` read and its surface found, or its line printed to `out` (null).
std::unique_ptr<opened_recording> open_one(const char* path, std::FILE* out) {
  auto opened = std::make_unique<opened_recording>(open_recording_file(path));
  if (opened->ok) return opened;
  std::fprintf(out, "%s: %s\n", terminal_text(path).c_str(), terminal_text(opened->reason).c_str());
  return nullptr;
}

// One recording checked, with its line printed to `out`: 0 ok, 1 differs, 2 cannot be read,
// interrupted_status when `stop` came first (nothing printed).
int check_one(const char* path, std::FILE* out, const std::atomic<bool>* stop) {
  const std::string name = terminal_text(path);
  const std::unique_ptr<opened_recording> opened = open_one(path, out);
  if (!opened) return 2;
  replay_check check;
  {
    check_on_terminal shown(name, stop);
    check = check_recording(opened->recording, *opened->surface, opened->outcome, nullptr,
                            nullptr, &shown.progress);
  }
  if (check.difference == replay_difference::interrupted) return interrupted_status;
  print_check_line(out, name, *opened->surface, opened->recording.header().type, opened->outcome,
                   check);
  return check.same ? 0 : 1;
}

// "2025-12-15 20:20:00 UTC (1765830000)" for seconds since 1970.
std::string time_text(std::int64_t seconds) {
  char text[96];
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm parts{};
  char date[64] = "";
  if (gmtime_r(&t, &parts)) std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S UTC ", &parts);
  std::snprintf(text, sizeof text, "%s(%" PRId64 ")", date, seconds);
  return text;
}

// Every field of the file's header, one per line under its name.
int info_one(const char* path, std::FILE* out) {
  const std::string name = terminal_text(path);
  const read_recording_info_result r = read_recording_info_file(path);
  if (!r.ok) {
    std::fprintf(out, "%s: %s\n", name.c_str(), terminal_text(r.reason).c_str());
    return 2;
  }
  const recording_info& info = r.info;
  const recording_header& h = info.header;
  const recording_outcome& o = info.outcome;
  auto field = [out](const char* label, const std::string& value) {
    std::fprintf(out, "  %s: %s\n", label, value.c_str());
  };
  std::fprintf(out, "%s:\n", name.c_str());
  field("format", std::to_string(h.format));
  field("rules", std::to_string(h.rules) +
                     (rules_known(h.rules) ? ""
                                           : " (newer than this version plays: up to " +
                                                 std::to_string(rules_newest_known()) + ")"));
  field("made by", "Morli " + terminal_text(h.version));
  const playfield* surface = surface_with_key(h.surface.c_str());
  field("surface", terminal_text(h.surface) + " (" +
                       (surface ? terminal_text_from_latin1(surface->name)
                                : std::string("not known to this version")) +
                       ")");
  field("game type", game_type_name(h.type));
  field("seed", std::to_string(h.seed));
  field("player", h.entry.name.empty() ? "none" : terminal_text_from_latin1(h.entry.name));
  field("ended", h.entry.end_time ? time_text(h.entry.end_time) : "unknown");
  field("table", h.entry.table.empty() ? "none" : terminal_text_from_latin1(h.entry.table));
  char ghost[96] = "none";
  if (!h.ghost.empty())
    std::snprintf(ghost, sizeof ghost, "%016" PRIx64 " (state checksum %016" PRIx64 ")",
                  h.ghost.id, h.ghost.checksum);
  field("ghost", ghost);
  field("finished", o.finished ? "yes" : "no");
  field("score", std::to_string(o.score));
  field("frames", std::to_string(o.frames));
  char number[64];
  std::snprintf(number, sizeof number, "%.6f s", o.play_time);
  field("play time", number);
  std::snprintf(number, sizeof number, "%016" PRIx64, o.checksum);
  field("state checksum", number);
  field("frame bytes", std::to_string(info.frame_bytes));
  std::snprintf(number, sizeof number, "%08" PRIx32 " (CRC-32, matches)", info.file_checksum);
  field("file checksum", info.sealed ? number : "none (format 1)");
  return 0;
}

command_line_result finished(int status) { return {true, status}; }

// The status of a run of checks; one stopped by a signal ends the program as that signal does,
// once what was printed is out.
command_line_result checked(int status, std::FILE* out) {
  if (status == interrupted_status) {
    std::fflush(out);
    end_by_signal(end_signal());
  }
  return finished(status);
}

// The options and how many words follow each: at least `least`, at most `most` (-1: any number).
struct command_option {
  const char* name;
  int least, most;
};
constexpr command_option command_options[] = {
    {"--help", 0, 0},         {"--version", 0, 0},     {"--check-replay", 1, -1},
    {"--replay-info", 1, -1}, {"--play-replay", 1, 1},   {"--race-replay", 1, 1},
    {"--export-replay", 0, -1},
};

// A command line the program does not take: why, then the usage's forms, on standard error.
command_line_result refused(const std::string& why) {
  const std::string text = usage_text;
  const std::string forms = text.substr(0, text.find("\n\n") + 1);
  std::fprintf(stderr, "morli: %s\n%s", terminal_text(why).c_str(), forms.c_str());
  return finished(refused_status);
}

}  // namespace

int check_replay_files(int count, char* const* paths, std::FILE* out,
                       const std::atomic<bool>* stop) {
  int worst = 0;
  for (int i = 0; i < count; ++i) {
    if (stop && stop->load()) return interrupted_status; // between files, or during a short one
    const int result = check_one(paths[i], out, stop);
    std::fflush(out); // each line whole as soon as it is known
    if (result == interrupted_status) return result;
    if (result > worst) worst = result;
  }
  return worst;
}

int replay_info_files(int count, char* const* paths, std::FILE* out) {
  int worst = 0;
  for (int i = 0; i < count; ++i) {
    const int result = info_one(paths[i], out);
    if (result > worst) worst = result;
  }
  std::fflush(out);
  return worst;
}

command_line_result take_command_line(int argc, char** argv) {
  if (argc <= 1) return {};
  const std::string option = argv[1];
  const command_option* o = nullptr;
  for (const command_option& known : command_options)
    if (option == known.name) o = &known;
  if (!o) return refused("unknown argument: " + option);
  const int words = argc - 2;
  if (words < o->least) return refused(option + " needs a FILE");
  if (o->most >= 0 && words > o->most)
    return refused("unexpected argument: " + std::string(argv[2 + o->most]));

  if (option == "--help") {
    std::fputs(usage_text, stdout);
    return finished(0);
  }
  if (option == "--version") {
    std::printf("Morli %s\n", game_version);
    return finished(0);
  }
  if (option == "--export-replay") {
    export_arguments a;
    std::string why;
    if (!read_export_arguments(words, argv + 2, a, why)) return refused(why);
    catch_end_signals(); // noting those the program was started to ignore, before the library
    const int status = run_export_command(a);
    // Stopped by a signal: its part file is gone, its line printed; now ended as that signal ends.
    if (end_signal() != 0) end_by_signal(end_signal());
    return finished(status);
  }
  if (option == "--check-replay") {
    catch_end_signals(); // Ctrl-C, kill, a closed terminal: the check stops cleanly
    return checked(check_replay_files(argc - 2, argv + 2, stdout, &end_asked()), stdout);
  }
  if (option == "--replay-info") return finished(replay_info_files(argc - 2, argv + 2, stdout));
  if (option == "--race-replay") {
    // Refused before the game starts, in one line: a race needs a recording it can play.
    race_file f = open_race_file(argv[2]);
    if (!f.ok) {
      std::fprintf(stderr, "%s: %s\n", terminal_text(argv[2]).c_str(),
                   terminal_text(f.reason).c_str());
      return finished(refused_status);
    }
    request_race(std::move(f));
    return {};
  }
  // --play-replay: told on standard error, for nothing is shown of a recording that cannot be
  // read. Its frames are checked in the game, as it opens to be watched.
  requested = open_one(argv[2], stderr);
  requested_path = argv[2];
  return requested ? command_line_result{} : finished(refused_status);
}

bool watch_requested_replay(int& status) {
  if (!requested) return false;
  playfield& surface = *requested->surface;
  const int type = requested->recording.header().type;
  score_book book(catalog_keys());
  book.read(); // the record to beat, shown as in play; a run that only watches changes nothing
  surface.prepare(mesh_from_settings(settings_or_defaults()));
  const std::string line = command_line_replay_line(requested_path.c_str(), book, surface, type,
                                                    requested->outcome.score);
  replay_player player;
  player.load(std::move(requested->recording), surface, requested->outcome);
  requested.reset();
  watch_view view;
  view.line = line.c_str();
  view.record = book.best(surface.key, type);
  view.player = player.header().entry.name.c_str();
  replay_check check;
  status = 0;
  if (watch_replay(player, view, &check) == watch_end::refused) {
    print_check_line(stderr, terminal_text(requested_path), surface, player.header().type,
                     player.claimed(), check);
    status = 1;
  }
  catalog_destroy();
  return true;
}
