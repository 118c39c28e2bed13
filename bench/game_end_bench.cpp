// The end of a long game: how soon the first end screen (the name entry, or the game-over notice)
// is drawn after the crash's last frame, for a 30-minute game whose recording is verified beside
// the screens; and how long that verification takes, which is what a player would wait for if it
// ran before the screen. Runs without a display, in a scratch folder of its own (it writes
// "morli.cfg" and replays/); reads morli.dat from the working folder for the fonts when there.
//
// Usage: game_end_bench [runs]   (default 5; the worst and the median of the runs are shown)
#include <allegro.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frame/fonts.h"
#include "frame/globals.h"
#include "frame/palette.h"
#include "frame/static_init.h"
#include "game/finished_game.h"
#include "game/replay.h"
#include "gui/dialog.h"
#include "gui/menu_style.h"
#include "harness/scripted_play.h"
#include "harness/soak.h"
#include "platform/input_source.h"
#include "platform/test_seams.h"
#include "playfields/catalog.h"
#include "playfields/playfield.h"
#include "scores/highscore_table.h"
#include "scores/recording_checks.h"
#include "scores/replay_files.h"
#include "scores/score_book.h"
#include "screens/game_end.h"
#include "screens/look_settings.h"
#include "settings/game_settings.h"

namespace {

constexpr int frame_micros = 8333; // 120 frames a second, the default cap
constexpr double game_minutes = 30;
constexpr double goal_ms = 50;
constexpr int crash_frames_at_most = 120 * 60; // a minute of turning one way

double now_seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The player at the end screens: notes when the first one has been drawn (a dialog's second
// frame begins after its first picture), then types a name, Enter, and Escape until they close.
class end_player : public scripted_input_source {
 public:
  double shown_at = 0;

 protected:
  void step() override {
    if (!running_dialog()) return;
    if (++steps_ == 2) shown_at = now_seconds();
    if (steps_ % 3) return; // a dialog opened by the last key has been drawn by then
    const int presses[] = {'B', (KEY_ENTER << 8) | 13};
    if (next_ < 2) {
      press(presses[next_++]);
    } else if (++escapes_ < 100) {
      press((KEY_ESC << 8) | 27);
    } else {
      std::fprintf(stderr, "game_end_bench: the end screens do not close\n");
      std::exit(1);
    }
  }

 private:
  int steps_ = 0, next_ = 0, escapes_ = 0;
};

// The 30-minute game, then the worm turned one way until it runs into its own trail.
std::unique_ptr<wormgame> crashed_game() {
  auto g = seeking_game(game_minutes * 60, frame_micros, 40);
  scripted_play play(*g, *surface_with_key("sphere"), frame_micros / 1e6);
  play.hold(settings_or_defaults().key_left);
  for (int f = 0; f < crash_frames_at_most && g->running; ++f) play.frame();
  return g;
}

struct end_times {
  double ended_ms, shown_ms, checked_ms;
  bool proved;
};

// One game's end, as the main menu has it after play_game returned: a fresh folder, and a book
// that the score enters (the name entry) or that is full of higher scores (the notice).
end_times one_end(const wormgame& g, bool enters) {
  std::filesystem::remove_all("replays");
  std::filesystem::remove("morli.cfg");
  score_book book(catalog_keys());
  book.load();
  if (!enters)
    for (highscore_entry& e : (*book.change("sphere"))[g.type]) {
      std::snprintf(e.name, sizeof e.name, "Best");
      e.score = g.score + 1000;
      e.time = 1700000000;
    }
  end_player player;
  platform_seams().input = &player;
  const double t0 = now_seconds();
  const finished_game f = game_ended_now(g); // what finish_game does first
  const double t1 = now_seconds();
  show_game_end(f, book);
  platform_seams().input = nullptr;
  wait_for_recording_checks();
  const double t2 = now_seconds();
  settle_recording_checks(book);
  // The name entry stored its entry before the verdict: the recording must have followed it.
  const bool kept = recording_proved(f) && std::filesystem::is_regular_file(last_replay_path()) &&
                    (!enters || std::filesystem::is_regular_file(
                                    entry_replay_path("sphere", g.type, f.id)));
  if (player.shown_at == 0) {
    std::fprintf(stderr, "game_end_bench: no end screen was drawn\n");
    std::exit(1);
  }
  return {(t1 - t0) * 1e3, (player.shown_at - t0) * 1e3, (t2 - t0) * 1e3, kept};
}

void print_figures(const char* screen, std::vector<end_times> runs) {
  const auto line = [&](const char* what, double end_times::*field) {
    std::sort(runs.begin(), runs.end(),
              [field](const end_times& a, const end_times& b) { return a.*field < b.*field; });
    std::printf("    %-44s median %8.2f ms, worst %8.2f ms\n", what,
                runs[runs.size() / 2].*field, runs.back().*field);
  };
  std::printf("  %s:\n", screen);
  line("the game taken, its check begun", &end_times::ended_ms);
  line("the first end screen drawn", &end_times::shown_ms);
  line("its recording's verdict in, beside it", &end_times::checked_ms);
  const bool all = std::all_of(runs.begin(), runs.end(), [](const end_times& t) { return t.proved; });
  std::printf("    recording %s in every run\n", all ? "proved and kept (the last game's file, the entry's)" : "NOT kept");
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  run_static_initialisers();
  if (install_allegro(SYSTEM_NONE, &errno, std::atexit) != 0) {
    std::fprintf(stderr, "game_end_bench: the library did not start\n");
    return 1;
  }
  set_color_depth(8);
  set_game_palette();
  DATAFILE* data = load_font_datafile(data_file_name);
  hud_font = data ? static_cast<FONT*>(data[hud_font_object].dat) : font;
  gui_font = data ? static_cast<FONT*>(data[gui_font_object].dat) : font;
  set_program_styles(hud_font, gui_font);
  screen = create_bitmap(640, 480);
  screen_buffer = create_bitmap(640, 480);
  clear_to_color(screen, 0);

  char folder[] = "/tmp/game_end_bench.XXXXXX";
  if (!mkdtemp(folder) || chdir(folder) != 0) {
    std::fprintf(stderr, "game_end_bench: no scratch folder\n");
    return 1;
  }
  static const setting_values defaults; // the mesh a player's game is drawn with at first
  surface_with_key("sphere")->prepare(mesh_from_settings(defaults));
  const auto g = crashed_game();
  const recording_outcome outcome = outcome_of(*g);
  std::printf("game_end_bench: a %.1f-minute Traditional game on the Sphere, %s, score %d, %u "
              "frames, a recording of %zu bytes; %d runs, fonts %s\n",
              g->play_time / 60, g->running ? "still running (no crash came)" : "crashed",
              g->score, g->recording.frame_count(), g->recording.file_bytes(outcome).size(), runs,
              data ? "of morli.dat" : "the library's own");

  const double c0 = now_seconds();
  const bool same = check_recording(g->recording, *g->surface, outcome).same;
  std::printf("  verifying it before the screen would keep the player waiting %.0f ms (%s)\n",
              (now_seconds() - c0) * 1e3, same ? "ok" : "differs");

  for (bool enters : {true, false}) {
    std::vector<end_times> times;
    for (int r = 0; r < runs; ++r) times.push_back(one_end(*g, enters));
    print_figures(enters ? "name entry" : "game-over notice", times);
  }
  std::printf("  goal: the first end screen under %.0f ms after the crash's last frame\n", goal_ms);

  if (chdir("/") == 0) std::filesystem::remove_all(folder);
  if (data) unload_datafile(data);
  return 0;
}
