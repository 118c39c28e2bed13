// The reference pictures and the scripted play that leads to each of them.
#include "gallery_scenes.h"

#include <allegro.h>
#include <loadpng.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include "frame/globals.h"
#include "frame/main_menu.h"
#include "frame/palette.h"
#include "game/game_modes.h"
#include "game/finished_game.h"
#include "game/ghost.h"
#include "game/recording_file.h"
#include "game/replay_player.h"
#include "game/wormgame.h"
#include "geometry/camera.h"
#include "geometry/random.h"
#include "gui/dialog.h"
#include "gui/dialog_timer.h"
#include "platform/input_source.h"
#include "gui/menu_style.h"
#include "gui/test_seams.h"
#include "harness/scripted_play.h"
#include "harness/soak.h"
#include "platform/keys.h"
#include "platform/test_seams.h"
#include "playfields/catalog.h"
#include "playfields/playfield.h"
#include "scores/highscore_table.h"
#include "scores/replay_files.h"
#include "scores/score_book.h"
#include "scores/score_screens.h"
#include "screens/game_display.h"
#include "screens/game_end.h"
#include "screens/look_settings.h"
#include "screens/table_watch.h"
#include "screens/test_seams.h"
#include "screens/watch_loop.h"
#include "screens/watched_replay.h"
#include "settings/game_settings.h"
#include "support/crash_handler.h"
#include "support/test_seams.h"
#include "view/game_view.h"
#include "view/surface_picture.h"

namespace {

constexpr int picture_w = 640;
constexpr int picture_h = 480;
constexpr double frame_time = 1.0 / 60;
constexpr unsigned rand_seed = 1; // the runtime generator's seed for every picture

// ---------------------------------------------------------------------------------------------
// The state every picture starts from: the shared generator as the static set-up leaves it (and
// a view of each picture's own, whose sky is the first).

struct start_state {
  mt_snapshot random;
};
start_state* start = nullptr;
std::unique_ptr<game_settings> owned_settings;
std::unique_ptr<score_book> book; // each picture's own tables, empty at first
BITMAP* picture = nullptr; // what write_scene saves

// Default settings changed by "key=value" pairs: written as the [game] section of the scratch
// folder's "morli.cfg" and read by a new settings object, the way the game reads them.
bool load_settings(const char* changes) {
  owned_settings.reset(); // writes its own values to the file first
  FILE* cfg = std::fopen(config_file_name(), "w");
  if (!cfg) return false;
  std::fputs("[game]\n", cfg);
  for (const char* c = changes ? changes : ""; *c; c++) std::fputc(*c == ' ' ? '\n' : *c, cfg);
  std::fputc('\n', cfg);
  std::fclose(cfg);
  owned_settings.reset(new game_settings());
  settings = owned_settings.get();
  return true;
}

bool fresh_state(const scene& s) {
  if (!load_settings(s.settings)) return false;
  mt_restore(start->random);
  std::srand(rand_seed);
  catalog_init(); // again after a menu scene: the main menu destroys the surfaces at its end
  for (int i = 0; i < playfield_count; i++) playfields[i]->release();
  book = std::make_unique<score_book>(catalog_keys());
  current_game = nullptr;
  set_fixed_frame_time(frame_time);
  screens_seams().seed = []() -> std::uint32_t { return scripted_seed; }; // games as on every run
  screens_seams().display = nullptr;
  platform_seams().key_state = nullptr;
  platform_seams().input = nullptr;
  // The dialogs' clock stands still: a caret is shown, a notice never closes by itself.
  gui_seams().dialog_clock = []() -> std::int64_t { return 0; };
  clear_to_color(screen_buffer, colour_background);
  clear_to_color(screen, colour_background);
  return true;
}

playfield* surface_by_key(const char* key) {
  for (int i = 0; key && i < playfield_count; i++)
    if (playfields[i]->key && std::strcmp(playfields[i]->key, key) == 0) return playfields[i];
  std::fprintf(stderr, "gallery: no surface \"%s\"\n", key ? key : "(none)");
  return nullptr;
}

// An entry put straight into the scene's tables, as a game of an earlier day left it.
int insert_score(playfield& surface, int type, const char* name, int score, int playtime,
                 std::int64_t time) {
  highscore_entry e;
  set_entry_name(e, name);
  e.score = score;
  e.playtime = playtime;
  e.time = time;
  return insert_into_table((*book->change(surface.key))[type], e);
}

int script_number(const scene& s, int fallback) {
  return s.script && *s.script ? std::atoi(s.script) : fallback;
}

void take_picture(BITMAP* from) { blit(from, picture, 0, 0, 0, 0, picture_w, picture_h); }

// ---------------------------------------------------------------------------------------------
// A surface as a game in "Revolving" shows it right after placing the worm: a random place on
// the surface, the camera above it looking at the centre. Script: the number of frames drawn
// (default 1), so that the stars drift at their speed.
bool draw_surface(const scene& s) {
  playfield* surface = surface_by_key(s.surface);
  if (!surface) return false;
  const look l = look_from_settings(*settings);
  surface->prepare(mesh_of(l));
  point3 pos, dir, normal, params;
  surface->place_random(shared_random(), pos, dir, normal, params);
  const auto view = std::make_unique<view_state>();
  update_camera(view->camera, camera_style_of(l), pos, dir, normal, frame_time);
  const int stars = active_star_count(l.stars);
  for (int frame = script_number(s, 1); frame > 0; frame--) {
    stars_move(view->stars, l.star_speed, stars, frame_time, shared_random());
    clear_to_color(screen_buffer, colour_background);
    drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
    stars_draw(view->stars, screen_buffer, view->camera.placed, stars);
    draw_surface(screen_buffer, *surface, view->camera, l.surface, l.antialias);
    solid_mode();
  }
  take_picture(screen_buffer);
  return true;
}

// ---------------------------------------------------------------------------------------------
// A game played frame by frame. Script words:
//   traditional | hunt | blind   the game type (default traditional)
//   seek=S      S seconds of steering toward the piece and away from the trail
//   feed=S      every S seconds of seeking the piece is put on the worm's head: a catch by the
//               game's own rules, so the worm grows
//   circle      then Left and Fast turn held until the worm crosses its trail
//   sparks=S    then S seconds more (the sparks fly for one)
//   end         then on until the game is over, and the display dimmed as at a game's end
//   name=TEXT   then the name entry, TEXT typed (the picture shows the typed name)
//   last=TEXT   the name last entered, which the name entry offers selected
//   best=N      the table is full, its best N points by "Alice", the others not much less: the
//               game ends with the game-over notice (the picture shows it)
struct game_script {
  int type = game_type_traditional;
  double seek = 0, feed = -1, sparks = -1;
  bool circle = false, end = false;
  char name[32] = "";
  char last[32] = "";
  int best = 0;
};

game_script read_game_script(const char* text) {
  game_script g;
  char word[64];
  int used = 0;
  for (const char* p = text ? text : ""; std::sscanf(p, "%63s%n", word, &used) == 1; p += used) {
    if (!std::strcmp(word, "hunt")) g.type = game_type_hunt;
    if (!std::strcmp(word, "blind")) g.type = game_type_blind;
    if (!std::strcmp(word, "circle")) g.circle = true;
    if (!std::strcmp(word, "end")) g.end = true;
    std::sscanf(word, "seek=%lf", &g.seek);
    std::sscanf(word, "feed=%lf", &g.feed);
    std::sscanf(word, "sparks=%lf", &g.sparks);
    std::sscanf(word, "name=%31s", g.name);
    std::sscanf(word, "last=%31s", g.last);
    std::sscanf(word, "best=%d", &g.best);
  }
  return g;
}

// ---------------------------------------------------------------------------------------------
// The player's part in the menus. Each action waits a few dialog steps, so that a dialog opened
// by the previous key has been drawn; then it presses a key or takes the picture. Once the
// script is done it presses Escape until every menu has closed. Words:
//   up down left right enter esc   a key press
//   a .. z                          a letter key
//   type=TEXT                       the letters of TEXT, one key press each
//   pause=S                         the next game is paused with Escape after S seconds of play
//   shot                            the picture, taken from the screen
class menu_script : public scripted_input_source {
 public:
  explicit menu_script(const char* text) {
    char word[64];
    int used = 0;
    for (const char* p = text ? text : ""; std::sscanf(p, "%63s%n", word, &used) == 1; p += used)
      if (!add_word(word)) bad_ = true;
  }

 protected:
  // Called once at the start of every frame: in a dialog, the script's clock.
  void step() override {
    if (!running_dialog()) return; // a game's frames, or a wait for keys to be let go
    if (++steps_ < settle_steps) return;
    steps_ = 0;
    while (next_ < count_ && actions_[next_].pause >= 0) pause_at = actions_[next_++].pause;
    if (next_ < count_) {
      const action& a = actions_[next_++];
      if (a.key) {
        press(a.key);
      } else {
        take_picture(screen);
        shot_ = true;
      }
    } else if (++escapes_ <= max_escapes) {
      // A paused game would take Escape in the main menu as "continue": it is over instead.
      if (current_game) current_game->running = false;
      press(escape_key);
    } else {
      std::fprintf(stderr, "gallery: the menus do not close\n");
      std::exit(1);
    }
  }

 public:
  // The whole script ran and took its picture.
  bool finished() const { return !bad_ && next_ == count_ && shot_; }
  bool well_formed() const { return !bad_; }

  // In a game started from the menus: Escape goes down once, at the pause time.
  static double pause_at;
  static bool game_key(int code) {
    if (code != KEY_ESC || pause_at < 0 || !current_game) return false;
    if (current_game->play_time < pause_at) return false;
    pause_at = -1;
    return true;
  }

 private:
  struct action {
    int key = 0;       // (code << 8) | character, or 0 to take the picture
    double pause = -1; // a pause time instead of a step
  };

  bool add_word(const char* w) {
    static const struct {
      const char* word;
      int key;
    } keys[] = {{"up", KEY_UP << 8},       {"down", KEY_DOWN << 8},
                {"left", KEY_LEFT << 8},   {"right", KEY_RIGHT << 8},
                {"enter", (KEY_ENTER << 8) | 13}, {"esc", escape_key},
                {"f1", KEY_F1 << 8}};
    if (count_ + 64 > max_actions) return false;
    action& a = actions_[count_];
    for (const auto& k : keys)
      if (!std::strcmp(w, k.word)) return a.key = k.key, ++count_;
    if (!std::strcmp(w, "shot")) return ++count_;
    if (std::sscanf(w, "pause=%lf", &a.pause) == 1) return ++count_;
    if (w[0] >= 'a' && w[0] <= 'z' && !w[1]) return a.key = letter(w[0]), ++count_;
    if (!std::strncmp(w, "type=", 5)) {
      for (const char* c = w + 5; *c; c++) actions_[count_++].key = letter(*c);
      return true;
    }
    return false;
  }

  static int letter(char c) {
    const char lower = c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
    if (lower < 'a' || lower > 'z') return (KEY_SPACE << 8) | ' ';
    return ((KEY_A + lower - 'a') << 8) | static_cast<unsigned char>(c);
  }

  static constexpr int escape_key = (KEY_ESC << 8) | 27;
  static constexpr int settle_steps = 3;
  static constexpr int max_escapes = 20;
  static constexpr int max_actions = 256;
  action actions_[max_actions];
  int count_ = 0, next_ = 0, steps_ = 0, escapes_ = 0;
  bool shot_ = false, bad_ = false;
};
double menu_script::pause_at = -1;

// Plays a game by its script; returns false when it cannot. The game object stays alive in g.
bool play_game(const scene& s, const game_script& gs, std::unique_ptr<wormgame>& owned,
               piece*& p) {
  playfield* surface = surface_by_key(s.surface ? s.surface : "sphere");
  if (!surface) return false;
  surface->prepare(mesh_from_settings(*settings));
  if (gs.type == game_type_hunt) {
    huntgame* g = new huntgame();
    owned.reset(g);
    p = &g->piece;
  } else {
    simplegame* g = gs.type == game_type_blind ? new blindgame() : new simplegame();
    owned.reset(g);
    p = &g->piece;
  }
  wormgame& g = *owned;
  scripted_play play(g, *surface, frame_time);
  play.lines.record = book->best(surface->key, gs.type);
  play.new_game();
  double next_feed = gs.feed;
  while (g.running && g.play_time < gs.seek) {
    if (gs.feed > 0 && g.play_time >= next_feed) {
      // The worm's own place is a valid place on the surface for the piece too.
      p->pos = g.worm.pos, p->dir = g.worm.dir, p->normal = g.worm.normal;
      p->params = g.worm.params;
      next_feed += gs.feed;
    }
    soak_steer(play, g.worm, p->pos);
    play.frame(true);
  }
  if (gs.circle) {
    play.release_all();
    play.hold(settings->key_left);
    play.hold(settings->key_down);
    for (int frame = 0; g.running && g.worm.death_time == 0; frame++) {
      if (frame > 60 * 60) {
        std::fprintf(stderr, "gallery: %s: the worm does not cross its trail\n", s.name);
        return false;
      }
      play.frame(true);
    }
    play.release_all();
  }
  if (gs.sparks >= 0) {
    const double until = g.play_time + gs.sparks;
    while (g.running && g.play_time < until) play.frame(true);
  }
  if (gs.end) {
    while (g.running) play.frame(true);
  }

  return true;
}

bool draw_game(const scene& s) {
  const game_script gs = read_game_script(s.script);
  playfield* surface = surface_by_key(s.surface ? s.surface : "sphere");
  for (int place = 0; surface && gs.best > 0 && place < highscore_places; place++)
    insert_score(*surface, gs.type, place == 0 ? "Alice" : "Bob", gs.best - 100 * place, 300,
                 1700000000);
  std::unique_ptr<wormgame> g;
  piece* p = nullptr;
  if (!play_game(s, gs, g, p)) return false;
  if (gs.end) {
    // As the game loop does at a game's end: the last frame shown, then dimmed.
    blit(screen_buffer, screen, 0, 0, 0, 0, picture_w, picture_h);
    dim_display();
    std::snprintf(settings->lastname, sizeof settings->lastname, "%s", gs.last);
    if (gs.name[0] || gs.last[0] || gs.best > 0) {
      char keys[64];
      std::snprintf(keys, sizeof keys, gs.name[0] ? "type=%s shot enter" : "shot enter",
                    gs.name);
      menu_script script(keys);
      platform_seams().input = &script;
      show_game_end(game_ended_now(*g), *book);
      platform_seams().input = nullptr;
      if (!script.finished()) {
        std::fprintf(stderr, "gallery: %s: the end screens did not go as the script says "
                     "(score %d)\n", s.name, g->score);
        return false;
      }
      return true;
    }
    take_picture(screen);
  } else {
    take_picture(screen_buffer);
  }
  current_game = nullptr;
  return true;
}

// ---------------------------------------------------------------------------------------------
// The game's main menu on the screen bitmap, worked by the scene's menu script.
bool run_menus(const scene& s, void (*menus)()) {
  menu_script script(s.script);
  if (!script.well_formed()) {
    std::fprintf(stderr, "gallery: %s: bad script \"%s\"\n", s.name, s.script);
    return false;
  }
  menu_script::pause_at = -1;
  platform_seams().key_state = menu_script::game_key;
  platform_seams().input = &script;
  menus();
  platform_seams().input = nullptr;
  platform_seams().key_state = nullptr;
  current_game = nullptr;
  if (!script.finished()) {
    std::fprintf(stderr, "gallery: %s: the menus did not go as the script says\n", s.name);
    return false;
  }
  return true;
}

bool draw_menus(const scene& s) { return run_menus(s, main_menu); }

// High-score tables of the scene's surface, then the menu script on the table screen.
// Fixed times (shown in UTC): no clock or date of the day the picture was drawn.
struct score_row_data {
  const char* name;
  int score, playtime, time;
};
playfield* shown_surface = nullptr;
int shown_place = -1;
replay_watcher shown_watcher;

bool show_table_scene(const scene& s, playfield* surface, int highlight,
                const replay_watcher& watcher = nullptr) {
  shown_surface = surface;
  shown_place = highlight;
  shown_watcher = watcher;
  const bool shown = run_menus(s, [] {
    show_scores(*book, *shown_surface, game_type_traditional, shown_place, shown_watcher);
  });
  shown_watcher = nullptr;
  return shown;
}

// Ada, Grace, Linus and Edsger in the Traditional table: the rows both table scenes start from.
void insert_sample_traditional_entries(playfield& surface) {
  const score_row_data entries[] = {{"Ada", 412, 187, 1700000000}, {"Grace", 260, 95, 1700086400},
                                    {"Linus", 96, 41, 1700172800}, {"Edsger", 28, 12, 1700259200}};
  for (const auto& e : entries)
    insert_score(surface, game_type_traditional, e.name, e.score, e.playtime, e.time);
}

// Traditional with a few entries, the newest highlighted, as the name entry shows it; Hunt and
// Blind with one each, so that browsing to them shows other rows.
bool draw_scores(const scene& s) {
  playfield* surface = surface_by_key(s.surface);
  if (!surface) return false;
  insert_sample_traditional_entries(*surface);
  insert_score(*surface, game_type_hunt, "Ada", 377, 241, 1765819320);
  insert_score(*surface, game_type_blind, "Grace", 58, 33, 2000000000);
  const int place = insert_score(*surface, game_type_traditional, "Barbara", 131, 64, 1700345600);
  return show_table_scene(s, surface, place);
}

void watch_nothing(const char*, const playfield&, int, const highscore_entry&) {}

// A table whose entries by Ada and Linus have recordings: their rows show the mark, and the
// script's cursor may move onto one. The files live in the tool's scratch folder for the picture:
// a golden game's, for only an intact recording shows its mark.
bool draw_scores_with_replays(const scene& s) {
  playfield* surface = surface_by_key(s.surface);
  if (!surface) return false;
  insert_sample_traditional_entries(*surface);
  std::error_code failed;
  std::filesystem::create_directory(replay_folder(), failed);
  const std::string golden = std::string(MORLI_GOLDEN_DIR) + "/traditional-sphere-crash.replay";
  std::uint64_t id = 0;
  for (highscore_entry& e : (*book->change(surface->key))[game_type_traditional])
    if (!std::strcmp(e.name, "Ada") || !std::strcmp(e.name, "Linus")) {
      e.recording = ++id;
      const std::string path = entry_replay_path(surface->key, game_type_traditional, id);
      std::filesystem::copy_file(golden, path, std::filesystem::copy_options::overwrite_existing,
                                 failed);
    }
  const bool shown = show_table_scene(s, surface, -1, watch_nothing);
  std::filesystem::remove_all(replay_folder(), failed);
  return shown;
}

// A table nobody has entered yet.
bool draw_empty_scores(const scene& s) {
  playfield* surface = surface_by_key(s.surface);
  return surface && show_table_scene(s, surface, -1);
}

// A full table, its first name as long as the name entry allows (43 characters).
bool draw_full_scores(const scene& s) {
  playfield* surface = surface_by_key(s.surface);
  if (!surface) return false;
  const score_row_data entries[] = {
      {"Maximilian Alexander von Hohenzollern-Baden", 98765, 3599, 1700000000},
      {"Ada", 412, 187, 1700086400},        {"Grace", 260, 95, 1700172800},
      {"Barbara", 131, 64, 1700259200},     {"Linus", 96, 41, 1700345600},
      {"J\xF6rg", 77, 38, 1700432000},      {"Edsger", 28, 12, 1700518400},
      {"Niklaus", 21, 9, 1700604800},       {"Frances", 14, 8, 1700691200},
      {"Tony", 1, 2, 1700777600}};
  for (const auto& e : entries)
    insert_score(*surface, game_type_traditional, e.name, e.score, e.playtime, e.time);
  return show_table_scene(s, surface, -1);
}

// "Preparing..." with the bar part-way, as a surface's mesh build shows it over the main menu's
// screen. Script: the part done in percent.
bool draw_preparing(const scene& s) {
  playfield* surface = surface_by_key(s.surface ? s.surface : "sphere");
  if (!surface) return false;
  surface->progress_begin();
  surface->progress_step(script_number(s, 50), 100);
  take_picture(screen);
  return true;
}

// ---------------------------------------------------------------------------------------------
// A recorded game watched as `morli --play-replay` shows it: the golden crash on the Sphere
// (7.1 s, the crash at 6.1 s), watched straight through, frame after frame, to the place the
// script names. Script words:
//   at=S        seconds of the recording (the last frame that ends there or before); default:
//               its end ("End of replay")
//   before_end=S  S seconds before its end, as the End key goes
//   back=N      then N frames back
//   paused      paused there
//   speed=X     at X times the speed
//   show        as the idle show shows it: no line, "Press any key"
//   opening=P   the bar of an opening P percent done, over the main menu's background instead
bool draw_watching(const scene& s) {
  double at = -1, before_end = -1, speed = 1, opening = -1;
  int back = 0;
  bool paused = false, show = false, race = false;
  char word[64];
  int used = 0;
  for (const char* p = s.script ? s.script : ""; std::sscanf(p, "%63s%n", word, &used) == 1; p += used) {
    if (!std::strcmp(word, "race")) race = true;
    std::sscanf(word, "at=%lf", &at);
    std::sscanf(word, "before_end=%lf", &before_end);
    std::sscanf(word, "back=%d", &back);
    std::sscanf(word, "speed=%lf", &speed);
    std::sscanf(word, "opening=%lf", &opening);
    if (!std::strcmp(word, "paused")) paused = true;
    if (!std::strcmp(word, "show")) show = true;
  }
  if (opening >= 0) {
    draw_watch_opening(screen, opening / 100, true);
    take_picture(screen);
    return true;
  }
  // A race: the game that outlives the crash game, watched with the crash game as its ghost.
  const std::string crash = std::string(MORLI_GOLDEN_DIR) + "/traditional-sphere-crash.replay";
  const std::string path =
      race ? std::string(MORLI_GOLDEN_DIR) + "/traditional-sphere-outlives.replay" : crash;
  replay_player player;
  std::string reason;
  if (!open_for_watching(path.c_str(), mesh_from_settings(*settings), player, reason)) {
    std::fprintf(stderr, "gallery: %s: %s\n", path.c_str(), reason.c_str());
    return false;
  }
  const std::string line = command_line_replay_line(path.c_str(), *book, *player.game().surface,
                                                    player.header().type, player.claimed().score);
  watched_replay watched(player, look_from_settings(*settings));
  const auto beside = std::make_unique<ghost>();
  if (race) {
    opened_recording g = open_recording_file(crash.c_str());
    const recording_outcome claimed = g.outcome;
    if (!g.ok || !beside->load(std::move(g.recording), *g.surface, claimed, 1)) {
      std::fprintf(stderr, "gallery: %s: %s\n", crash.c_str(), g.reason.c_str());
      return false;
    }
    watched.race(*beside);
  }
  std::int64_t until = player.total_micros();
  if (at >= 0) until = static_cast<std::int64_t>(at * 1e6);
  if (before_end >= 0) until -= static_cast<std::int64_t>(before_end * 1e6);
  while (!player.done() && player.micros() + player.next_micros() <= until)
    watched.press(watch_key::step_forward);
  for (int n = 0; n < back; ++n) watched.press(watch_key::step_back);
  player.set_paused(paused);
  player.set_speed(speed);
  watch_view view;
  view.line = show ? nullptr : line.c_str();
  view.show = show;
  score_lines lines = score_lines_for(player.game(), *book, false);
  lines.player = player.header().entry.name.c_str(); // as watching names the recording's player
  draw_watch_frame(screen_buffer, watched, view, lines);
  take_picture(screen_buffer);
  return true;
}

// The crash screen over a game's last frame, its frame red. Script: the message.
bool crash_key_down = false;
bool crash_keys(int) { return crash_key_down; }
void crash_tick(int) { crash_key_down = true; } // after one tick: a key, which ends the screen

bool draw_crash(const scene& s) {
  game_script gs;
  gs.seek = 2;
  std::unique_ptr<wormgame> g;
  piece* p = nullptr;
  if (!play_game(s, gs, g, p)) return false;
  blit(screen_buffer, screen, 0, 0, 0, 0, picture_w, picture_h);
  crash_key_down = false;
  platform_seams().key_state = crash_keys;
  support_seams().crash_pause = crash_tick;
  crash_screen(s.script ? s.script : "");
  support_seams().crash_pause = nullptr;
  platform_seams().key_state = nullptr;
  current_game = nullptr;
  take_picture(screen);
  return true;
}

}  // namespace

// The pictures. Names of the 24 surfaces are their keys; the others say what they show.
// To pin one more picture, add its line here and run `scripts/gallery --update`.
const scene scenes[] = {
    // Every surface in "Wireframe" at the default detail level.
    {"sphere", draw_surface, "sphere", "", ""},
    {"torus", draw_surface, "torus", "", ""},
    {"thicktorus", draw_surface, "thicktorus", "", ""},
    {"thintorus", draw_surface, "thintorus", "", ""},
    {"top", draw_surface, "top", "", ""},
    {"paralemon", draw_surface, "paralemon", "", ""},
    {"peanut", draw_surface, "peanut", "", ""},
    {"spool", draw_surface, "spool", "", ""},
    {"barrel", draw_surface, "barrel", "", ""},
    {"bread", draw_surface, "bread", "", ""},
    {"bowl", draw_surface, "bowl", "", ""},
    {"ufo", draw_surface, "ufo", "", ""},
    {"spiral", draw_surface, "spiral", "", ""},
    {"softcube", draw_surface, "softcube", "", ""},
    {"metacage", draw_surface, "metacage", "", ""},
    {"spikeball", draw_surface, "spikeball", "", ""},
    {"fortress", draw_surface, "fortress", "", ""},
    {"chair", draw_surface, "chair", "", ""},
    {"sphericon", draw_surface, "sphericon", "", ""},
    {"tritorus", draw_surface, "tritorus", "", ""},
    {"trefoil", draw_surface, "trefoil", "", ""},
    {"moebius", draw_surface, "moebius", "", ""},
    {"mtwist", draw_surface, "mtwist", "", ""},
    {"klein", draw_surface, "klein", "", ""},
    // Other detail levels and antialiased lines.
    {"torus-verylow", draw_surface, "torus", "detaillevel=0", ""},
    {"ufo-verylow", draw_surface, "ufo", "detaillevel=0", ""},
    {"chair-verylow", draw_surface, "chair", "detaillevel=0", ""},
    {"trefoil-verylow", draw_surface, "trefoil", "detaillevel=0", ""},
    {"sphere-silly", draw_surface, "sphere", "detaillevel=4", ""},
    {"spool-silly", draw_surface, "spool", "detaillevel=4", ""},
    {"fortress-silly", draw_surface, "fortress", "detaillevel=4", ""},
    {"moebius-silly", draw_surface, "moebius", "detaillevel=4", ""},
    {"thintorus-antialias", draw_surface, "thintorus", "antialias=1", ""},
    {"bowl-antialias", draw_surface, "bowl", "antialias=1", ""},
    {"tritorus-antialias", draw_surface, "tritorus", "antialias=1", ""},
    {"klein-antialias", draw_surface, "klein", "antialias=1", ""},
    // "Dots", one surface of each family.
    {"sphere-dots", draw_surface, "sphere", "vismode=1", ""},
    {"peanut-dots", draw_surface, "peanut", "vismode=1", ""},
    {"spikeball-dots-stars", draw_surface, "spikeball", "vismode=1 stars=2", ""},
    {"klein-dots", draw_surface, "klein", "vismode=1", ""},
    // The star field at each density, then after two seconds at each speed.
    {"mtwist-stars", draw_surface, "mtwist", "stars=1", ""},
    {"torus-stars", draw_surface, "torus", "stars=2", ""},
    {"trefoil-stars", draw_surface, "trefoil", "stars=3", ""},
    {"barrel-stars-silly", draw_surface, "barrel", "stars=4", ""},
    {"stars-speed-slow", draw_surface, "sphere", "stars=2 starspeed=1", "120"},
    {"stars-speed-medium", draw_surface, "sphere", "stars=2 starspeed=2", "120"},
    {"stars-speed-fast", draw_surface, "sphere", "stars=2 starspeed=3", "120"},
    {"stars-speed-silly", draw_surface, "sphere", "stars=2 starspeed=4", "120"},
    // Games in progress, steered toward the piece; each game type, each camera mode.
    {"game-traditional", draw_game, "sphere", "stars=1", "traditional seek=5 feed=1.5"},
    {"game-hunt", draw_game, "torus", "stars=1", "hunt seek=5"},
    {"game-blind", draw_game, "peanut", "stars=1 starspeed=2", "blind seek=5 feed=1.5"},
    {"game-tracking-low", draw_game, "sphere", "cameramode=1 trackingangle=0", "seek=4"},
    {"game-tracking-medium", draw_game, "sphere", "cameramode=1 trackingangle=1", "seek=4"},
    {"game-tracking-high", draw_game, "sphere", "cameramode=1 trackingangle=2", "seek=4"},
    {"game-tracking-above", draw_game, "sphere", "cameramode=1 trackingangle=3", "seek=4"},
    {"game-sliding", draw_game, "thicktorus", "cameramode=2", "seek=4"},
    // "Camera inertia: High": the same game as game-tracking-medium, the camera lagging behind.
    {"game-tracking-medium-inertia-high", draw_game, "sphere",
     "cameramode=1 trackingangle=1 smoothing=3", "seek=4"},
    // A game's end: the sparks, the dimmed screen, the name entry, the table.
    {"game-sparks", draw_game, "sphere", "", "seek=2.5 feed=0.5 circle sparks=0.3"},
    {"game-over-dimmed", draw_game, "sphere", "", "seek=2.5 feed=0.5 circle end"},
    {"name-entry", draw_game, "sphere", "", "seek=2.5 feed=0.5 circle end name=Alice"},
    {"name-entry-last-name", draw_game, "sphere", "", "seek=2.5 feed=0.5 circle end last=Alice"},
    {"game-over-notice", draw_game, "sphere", "", "seek=2.5 feed=0.5 circle end best=10000"},
    {"highscores", draw_scores, "sphere", "", "shot"},
    {"highscores-hunt", draw_scores, "sphere", "", "right shot"},
    {"highscores-blind", draw_scores, "sphere", "", "left shot"},
    {"highscores-empty", draw_empty_scores, "torus", "", "shot"},
    {"highscores-full", draw_full_scores, "sphere", "", "shot"},
    {"highscores-clear", draw_scores, "sphere", "", "down enter shot"},
    {"highscores-replays", draw_scores_with_replays, "sphere", "", "up shot"},
    // The menus.
    {"main-menu", draw_menus, nullptr, "", "shot"},
    {"main-menu-paused", draw_menus, nullptr, "", "pause=1.5 enter shot"},
    {"abandon-question", draw_menus, nullptr, "", "pause=1.5 enter up enter shot"},
    {"options-menu", draw_menus, nullptr, "", "up up enter shot"},
    {"options-key-wait", draw_menus, nullptr, "", "up up enter down enter shot"},
    {"options-changed", draw_menus, nullptr, "",
     "up up enter enter q down enter w down enter e down enter r down right down right down "
     "right down right down right down right down right down right down right down right down "
     "right down right down right down shot"},
    {"help", draw_menus, nullptr, "", "f1 shot"},
    {"help-over-paused-game", draw_menus, nullptr, "", "pause=1.5 enter f1 shot"},
    {"help-keys-changed", draw_menus, nullptr,
     "key_left=1 key_right=4 key_up=23 key_down=19 joystick=1", "f1 shot"},
    {"preparing", draw_preparing, "sphere", "", "40"},
    // Watching a recording: the time line, paused where End and a frame back go; at twice the
    // speed; the sparks; the end of the replay, watched and as the idle show ends; an opening.
    {"watch-paused", draw_watching, "sphere", "", "before_end=3 back=1 paused"},
    {"watch-speed-2x", draw_watching, "sphere", "", "at=2.5 speed=2"},
    {"watch-sparks", draw_watching, "sphere", "", "at=6.3"},
    {"watch-end", draw_watching, "sphere", "", ""},
    // A race: the ghost (the crash game) parted from the player's game, then bursting.
    {"race", draw_watching, "sphere", "", "race at=5.2 paused"},
    {"race-ghost-burst", draw_watching, "sphere", "", "race at=6.3 paused"},
    {"watch-show-end", draw_watching, "sphere", "", "show"},
    {"watch-opening", draw_watching, "sphere", "", "opening=40"},
    {"crash-screen", draw_crash, "sphere", "", "Screen mode not supported"},
};
const int scene_count = sizeof scenes / sizeof scenes[0];

bool scenes_begin() {
  if (!start) start = new start_state;
  start->random = mt_save();
  if (!screen) screen = create_bitmap(picture_w, picture_h);
  if (!picture) picture = create_bitmap(picture_w, picture_h);
  if (!screen || !picture) {
    std::fprintf(stderr, "gallery: cannot make the screen bitmaps\n");
    return false;
  }
  // The menus' text styles, as the main menu sets them: the name entry and the score table
  // may come before any main menu.
  set_program_styles(hud_font, gui_font);
  // The score tables show dates in local time: the same for everyone.
  setenv("TZ", "UTC", 1);
  return true;
}

bool write_scene(const scene& s, const std::string& folder) {
  if (!fresh_state(s)) {
    std::fprintf(stderr, "gallery: %s: cannot set the settings\n", s.name);
    return false;
  }
  if (!s.draw(s)) return false;
  PALETTE pal;
  get_palette(pal);
  const std::string path = folder + "/" + s.name + ".png";
  if (save_png(path.c_str(), picture, pal) != 0) {
    std::fprintf(stderr, "gallery: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

void scenes_end() {
  screens_seams().seed = nullptr;
  set_fixed_frame_time(0);
  set_frame_clock(nullptr, 0);
  owned_settings.reset();
  if (picture) destroy_bitmap(picture);
  picture = nullptr;
  delete start;
  start = nullptr;
}
