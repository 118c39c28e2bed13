// The main menu: choosing a surface and a mode, starting, pausing, continuing and restarting
// games, and the way to the high scores and the options.
#include "frame/main_menu.h"

#include <allegro.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "frame/fonts.h"
#include "frame/globals.h"
#include "frame/help_screen.h"
#include "frame/paused_game.h"
#include "frame/surface_choice.h"
#include "game/game_modes.h"
#include "gui/dialog.h"
#include "gui/menu.h"
#include "gui/menu_items.h"
#include "gui/menu_style.h"
#include "gui/basic_gadgets.h"
#include "platform/close_request.h"
#include "platform/display.h"
#include "platform/exit_keepers.h"
#include "platform/input_frame.h"
#include "playfields/catalog.h"
#include "playfields/playfield.h"
#include "scores/recording_checks.h"
#include "scores/save_report.h"
#include "scores/score_book.h"
#include "scores/score_screens.h"
#include "screens/look_settings.h"
#include "settings/game_settings.h"
#include "frame/options_menu.h"
#include "screens/game_display.h"
#include "screens/game_end.h"
#include "screens/game_seed.h"
#include "screens/ghost_race.h"
#include "screens/idle_show.h"
#include "screens/play_loop.h"
#include "screens/recorded_steering.h"
#include "screens/steering_keys.h"
#include "screens/table_watch.h"
#include "support/game_types.h"
#include "support/version.h"
#include "view/view_state.h"

namespace {
enum menu_code { continue_code = 1, new_game_code = 2, scores_code = 3, options_code = 4,
                 quit_code = 5, idle_show_code = 6, race_code = 7, help_code = 8 };

constexpr int title_gap = 8;
constexpr int section_gap = 4;
constexpr int paused_line_size = 160;

// The main menu's own key besides its lines: F1 closes it for the help screen.
class home_dialog : public m_menu {
 public:
  bool key(int ascii, int scancode) override {
    if (m_menu::key(ascii, scancode)) return true;
    if (scancode != KEY_F1) return false;
    close(help_code);
    return true;
  }
};

struct home_menu {
  m_menu* menu = nullptr;
  m_label* paused_line = nullptr;  // names the paused game; empty (a blank line) while none is
  m_text* continue_item = nullptr;
  m_multi* surface_item = nullptr; // the surfaces in catalog order, then "Random"
  m_multi* type_item = nullptr;    // index = game type

  // The chosen surface, or null for "Random".
  playfield* chosen_surface() const {
    const int i = surface_item->index;
    return i >= 0 && i < playfield_count ? playfields[i] : nullptr;
  }
};

home_menu build_home_menu() {
  home_menu h;
  h.menu = new home_dialog();
  h.menu->add(new m_label(game_title, &label_style));
  h.menu->add(new m_label("by Brindlewag", &small_style));
  h.menu->add(new g_spacer(0, title_gap));
  h.paused_line = new m_label("", &label_style);
  h.menu->add(h.paused_line);
  h.menu->add(new g_spacer(0, section_gap));
  h.continue_item = new m_text("Continue game", continue_code, nullptr);
  h.menu->add(h.continue_item);
  h.menu->add(new m_text("New game", new_game_code, nullptr));
  h.surface_item = new m_multi("Surface: ", nullptr, playfield_count + 1);
  h.menu->add(h.surface_item);
  h.type_item = new m_multi("Game type: ", nullptr, game_type_count);
  for (int t = 0; t < game_type_count; t++) h.type_item->add_choice(game_type_names[t]);
  h.menu->add(h.type_item);
  h.menu->add(new g_spacer(0, section_gap));
  h.menu->add(new m_text("Highscores", scores_code, nullptr));
  h.menu->add(new m_text("Options", options_code, nullptr));
  h.menu->add(new m_text("Quit", quit_code, nullptr));
  h.menu->centre_for_keyboard();
  return h;
}

// The surface line's keys by position ("" for a surface without one); "Random" comes after them.
std::vector<std::string> surface_line_keys() {
  std::vector<std::string> keys;
  for (int i = 0; i < playfield_count; i++)
    keys.push_back(playfields[i]->key ? playfields[i]->key : "");
  return keys;
}

// The surface choice saved both ways: by position and by key.
void keep_surface_choice(int i, const std::vector<std::string>& keys) {
  settings->surface = i;
  std::snprintf(settings->surfacekey, sizeof settings->surfacekey, "%s",
                surface_choice_key(i, keys).c_str());
}

// The choices of the last run, and every change kept for the next (saved with the settings).
void remember_choices(home_menu& h) {
  const std::vector<std::string> keys = surface_line_keys();
  const int type = settings->gametype;
  h.surface_item->index = saved_surface_choice(settings->surfacekey, settings->surface, keys);
  h.type_item->index = type >= 0 && type < h.type_item->choice_count ? type : 0;
  keep_surface_choice(h.surface_item->index, keys); // as the line opened, by position and key
  h.surface_item->on_change = [keys](int i) { keep_surface_choice(i, keys); };
  h.type_item->on_change = [](int i) { settings->gametype = i; };
}

// The two choice lines keep one width, which the paused game's line may make the menu exceed:
// they stay together in the middle instead of spreading to its edges.
void keep_choice_width(home_menu& h) {
  h.surface_item->measure();
  h.type_item->measure();
  h.surface_item->fixed_w = h.type_item->fixed_w =
      std::max(h.surface_item->min_w, h.type_item->min_w);
}

// "Continue game" and the line above it follow the game in progress.
void show_game_in_progress(home_menu& h) {
  if (current_game->running)
    h.continue_item->set_flags(G_ENABLED);
  else
    h.continue_item->clear_flags(G_ENABLED);
  char line[paused_line_size];
  format_paused_line(line, sizeof line, current_game);
  h.paused_line->set_text(line);
}

// "Quit" or a close request: at once, unless a game in progress is to be abandoned first. An end
// signal asks nothing: the game in progress is kept as the last game's recording.
bool leaving_confirmed() {
  if (!current_game->running || must_end()) return true;
  forget_close_request(); // the question itself must stay open; a new request answers it
  return abandon_confirmed();
}

void prepare_if_needed(playfield& s) {
  s.prepare(mesh_from_settings(settings_or_defaults()));
}

// "Random": any surface; a test's recorded game (MORLI_TEST_STEERING) brings its own.
playfield* random_surface() {
  if (const char* key = recorded_steering_surface())
    if (playfield* recorded = surface_with_key(key)) return recorded;
  return playfields[std::rand() % playfield_count];
}

// The games the menu plays and how they are seen: one object per game type, the one in play
// (also current_game), and the view every game is shown through.
struct games_in_menu {
  wormgame* games[game_type_count] = {};
  wormgame* playing = nullptr;     // the game in play or paused, or the last one
  bool surface_by_chance = false;  // "Random" chose its surface
  std::unique_ptr<view_state> view = std::make_unique<view_state>(); // large: never on the stack
  std::unique_ptr<ghost_race> race; // the ghost the game in play races; null: none
  bool ghost_hidden = false;        // H in play: the next race's ghost starts hidden too
};

// What a game paused by F1 or F11 was paused for: the help screen, or the display's switch.
void after_pause(play_end why) {
  if (why == play_end::help) show_help();
  if (why == play_end::switch_display) toggle_window_mode();
}

// A race asked for (R on a table's row, --race-replay) is on its ghost's surface and game type:
// the menu's lines show them, and the games that follow take them as any choice.
void choose_race_lines(const home_menu& h, const race_file& f) {
  for (int i = 0; i < playfield_count; i++)
    if (playfields[i] == f.opened.surface) {
      h.surface_item->index = i;
      keep_surface_choice(i, surface_line_keys());
    }
  h.type_item->index = f.opened.recording.header().type;
  settings->gametype = h.type_item->index;
}

// The race a new game on surface s runs, if any: the one asked for, else the options' choice.
std::unique_ptr<ghost_race> race_for(const playfield& s, int type, const score_book& book,
                                     race_file* asked) {
  if (asked) return start_race(*asked);
  race_file chosen;
  if (settings->ghost == ghost_off ||
      !chosen_race(book, s.key, type, settings->ghost, settings->lastname, chosen))
    return nullptr;
  return start_race(chosen);
}

// Plays until the game is paused, or ends without auto restart (or with Escape at its notice).
// A new game reads the menu's choices each time, so "Random" picks afresh for every restarted
// game.
void play(const home_menu& h, games_in_menu& m, score_book& book, bool new_game) {
  for (;;) {
    if (new_game) {
      // A game left paused for a new one is the last game played.
      if (m.playing->running) keep_paused_game(*m.playing);
      race_file asked;
      const bool race_asked = take_requested_race(asked);
      if (race_asked) choose_race_lines(h, asked);
      m.playing = m.games[h.type_item->index];
      current_game = m.playing;
      playfield* s = h.chosen_surface();
      if (!s && playfield_count == 0) return;
      m.surface_by_chance = !s;
      if (!s) s = random_surface();
      m.playing->surface = s;
      prepare_if_needed(*s);
      m.race = race_for(*s, m.playing->type, book, race_asked ? &asked : nullptr);
      if (m.race) {
        m.race->hidden = m.ghost_hidden;
        begin_race(*m.playing, *m.race);
      } else {
        m.playing->reset(fresh_game_seed());
      }
      m.view->camera.snaps = true; // no swoop from where the last game ended
    } else {
      prepare_if_needed(*m.playing->surface); // the options may have released its mesh
    }
    const score_lines lines = score_lines_for(*m.playing, book, m.surface_by_chance);
    const play_end end = play_game(*m.playing, *m.view, lines, m.race.get());
    if (m.race) m.ghost_hidden = m.race->hidden;
    if (end != play_end::over) {
      after_pause(end);
      return;
    }
    const bool next = finish_game(*m.playing, book); // the name entry, or the game-over notice
    // A close request at the name entry, the table or the notice ends the run of games too.
    if (close_requested()) return;
    // R on a row of the table after the game: its race is the next game.
    if (!race_requested() && (!settings->autorestart || !next)) return;
    new_game = true;
  }
}

// The Escape that paused a game may still be down: it must not also close the menu. Nor may a
// steering key held through the end of a game move it.
void wait_for_keys_release() {
  key_set keys = steering_keys();
  keys.set(KEY_ESC);
  wait_for_let_go(keys);
}
}  // namespace

void main_menu() {
  playfield_count = 0;
  while (playfields[playfield_count]) playfield_count++;
  set_program_styles(hud_font, gui_font);

  home_menu h = build_home_menu();
  for (int i = 0; i < playfield_count; i++) h.surface_item->add_choice(playfields[i]->name);
  h.surface_item->add_choice("Random");
  score_book book(catalog_keys());
  book.load();
  check_kept_recordings(book); // what the last run left pending, and the tables' files
  keep_choice_width(h);
  remember_choices(h);
  report_failed_saves(); // a file too large to read is told before the first menu

  games_in_menu m;
  m.games[game_type_traditional] = new simplegame();
  m.games[game_type_hunt] = new huntgame();
  m.games[game_type_blind] = new blindgame();
  m.playing = m.games[0];
  current_game = m.playing;

  const replay_watcher watch_entry = table_watcher(book);
  idle_show_timer idle_show(h.menu, idle_show_code);
  // The display lost: the game in play or paused is kept as the program ends where it stands.
  const exit_keeper keep_game([&m, &book] { keep_game_on_the_way_out(*m.playing, book); });

  for (bool quit = false; !quit;) {
    settle_recording_checks(book);
    // The menus show over the game in progress, dimmed; with none, over a clean screen: the
    // lines of a game that has ended are not the player's any more.
    if (!current_game->running) clear_display();
    show_game_in_progress(h);
    wait_for_keys_release();
    if (!current_game->running) idle_show.arm(); // a paused game waits for its player instead
    // A race asked for (--race-replay, R in a table) starts at once.
    const int code = race_requested() ? static_cast<int>(race_code) : do_dialog(h.menu, 0, 0);
    idle_show.disarm();
    // Back from the high scores, the options or a question, the cursor is where the player left.
    h.menu->first_focus = h.menu->left_focus;
    switch (code) {
      case continue_code:
        h.menu->first_focus = nullptr; // a paused game comes back on "Continue game"
        play(h, m, book, false);
        break;
      case new_game_code:
        h.menu->first_focus = nullptr;
        play(h, m, book, true);
        break;
      case scores_code: {
        // "Random" has no table of its own: the surface last played shows, or the first.
        playfield* s = h.chosen_surface();
        if (!s) s = m.playing->surface ? m.playing->surface : playfields[0];
        if (s) show_scores(book, *s, h.type_item->index, -1, watch_entry, table_racer());
        break; // a race asked for there starts as the menu comes back
      }
      case race_code:
        h.menu->first_focus = nullptr;
        play(h, m, book, true);
        break;
      case options_code:
        show_options(*settings, book);
        break;
      case idle_show_code: // then the menu again, as it was
        play_idle_show(book, installed_show_recording(data_file_name));
        break;
      case help_code: // then the menu again, on the same line
        show_help();
        break;
      case DIALOG_ESCAPE:
        if (m.playing->running) {
          h.menu->first_focus = nullptr;
          play(h, m, book, false);
        } else {
          quit = true;
        }
        break;
      case quit_code:
      case DIALOG_QUIT:
        quit = leaving_confirmed();
        break;
      case DIALOG_CANNOT_OPEN: // no menu can be shown: nothing left to do but leave
        quit = true;
        break;
      default:
        break;
    }
    // Asked to close in play or on another screen: they have all been left on the way here.
    if (!quit && close_requested()) quit = leaving_confirmed();
  }

  // A game left paused is the last game played.
  keep_game_on_the_way_out(*m.playing, book);
  finish_recording_checks();
  settle_recording_checks(book);
  for (wormgame*& g : m.games) {
    delete g;
    g = nullptr;
  }
  current_game = nullptr;
  delete h.menu;
  catalog_destroy();
}
