// The session walker: the scripted player, the model of "morli.cfg", the checks and the shrinker.
#include "harness/session_walk.h"

#include <allegro.h>

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "frame/fonts.h"
#include "frame/globals.h"
#include "frame/main_menu.h"
#include "frame/palette.h"
#include "frame/static_init.h"
#include "frame/surface_choice.h"
#include "game/game.h"
#include "game/game_modes.h"
#include "screens/test_seams.h"
#include "game/worm.h"
#include "gui/dialog.h"
#include "gui/dialog_timer.h"
#include "gui/group.h"
#include "platform/input_source.h"
#include "gui/menu_items.h"
#include "gui/test_seams.h"
#include "harness/soak.h"
#include "platform/keys.h"
#include "platform/test_seams.h"
#include "platform/text_background.h"
#include "playfields/catalog.h"
#include "scores/highscore_table.h"
#include "scores/score_rows.h"
#include "scores/score_screens.h"
#include "scores/recording_checks.h"
#include "scores/test_seams.h"
#include "settings/config_entry.h"
#include "settings/game_settings.h"
#include "support/config_store.h"
#include "support/version.h"

namespace {

// ---- what a walk does

enum action_kind {
  // main menu
  act_new_game, act_continue, act_scores, act_options, act_quit, act_escape_main,
  // play
  act_steer, act_circle, act_feed, act_pause, act_die,
  // name entry
  act_type_name, act_escape_name,
  // a table
  act_scores_ok, act_clear,
  // "Really clear highscores?"
  act_clear_yes, act_clear_no,
  // options
  act_change_line, act_bind_key, act_options_done, act_options_escape, act_merge,
  // a notice ("You need to quit and restart the game" once; no notice follows the options now)
  act_notice_ok,
  // "Abandon the game in progress?" (kept last: the numbers of recorded walks stay valid)
  act_abandon_no, act_abandon_yes,
  // Kinds added later come last, so that the walks kept in the tests keep their numbers:
  // a table: Left, Right, Page Up or Page Down to another table
  act_browse,
  // the game-over notice: a key
  act_over_key,
  // the name entry: Enter (or Escape) on the name it holds, the last one offered
  act_keep_name,
  act_kind_count
};

enum screen_kind {
  screen_main, screen_play, screen_name, screen_scores, screen_confirm, screen_options,
  screen_notice, screen_abandon, screen_ended, screen_save_failed, screen_over, screen_unknown
};

const char* const screen_names[] = {"main menu", "play",    "name entry", "high scores",
                                    "clear?",    "options", "notice",   "abandon?",
                                    "program ended", "save failure", "game over", "unknown"};

screen_kind screen_of(int kind) {
  if (kind == act_abandon_no || kind == act_abandon_yes) return screen_abandon;
  if (kind == act_browse) return screen_scores;
  if (kind == act_over_key) return screen_over;
  if (kind == act_keep_name) return screen_name;
  if (kind <= act_escape_main) return screen_main;
  if (kind <= act_die) return screen_play;
  if (kind <= act_escape_name) return screen_name;
  if (kind <= act_clear) return screen_scores;
  if (kind <= act_clear_no) return screen_confirm;
  if (kind <= act_merge) return screen_options;
  return screen_notice;
}

// The keys that step from one table to another.
const int browse_keys[] = {KEY_LEFT, KEY_RIGHT, KEY_PGUP, KEY_PGDN};
constexpr int browse_key_count = 4;

// The prepared files a merge can choose, in the walk's folder.
const char* const merge_files[] = {"other.cfg", "noscores.cfg", "morli.cfg", "missing.cfg", nullptr};
constexpr int merge_choices = 5; // the four files (one never there) and cancelling the selector

constexpr int die_after_frames = 20;

// Keys a binding may take: letters, digits, space, the arrows, Enter and the modifiers; and
// Escape, which cancels and keeps the line's key.
const int bindable_keys[] = {KEY_A, KEY_D, KEY_J, KEY_L, KEY_Q, KEY_W, KEY_Z, KEY_1, KEY_0,
                             KEY_SPACE, KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN, KEY_ENTER,
                             KEY41_LSHIFT, KEY41_RCONTROL, KEY41_ALT, KEY_ESC};
constexpr int bindable_count = sizeof bindable_keys / sizeof bindable_keys[0];

const char name_characters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .-!#=";

// ---- the model of "morli.cfg", in memory shared with the program's runs

constexpr int max_settings = 48;
constexpr int max_surfaces = 32;
constexpr int max_actions = 2048;
constexpr int text_size = 64;

enum setting_kind { setting_key, setting_choice, setting_yes_no };

struct model_setting {
  char key[32];
  char label[48];
  int kind;
  int value;
  int default_value;
  int count;          // choices of a choice line
  int values[16];     // their stored values
};

struct model_entry {
  char name[text_size];
  int score, playtime;
  int time_lo, time_hi; // a name typed during the walk ended its game between these
  bool recorded;        // entered from a game the walk only steered: its recording is kept
};

struct session_model {
  bool ready = false; // filled from the first run's settings object
  int setting_count = 0;
  model_setting settings[max_settings];
  int surface_count = 0;
  char surface_keys[max_surfaces][32];
  int menu_surface = 0, menu_type = 0; // the main menu's choices, kept from run to run
  model_entry tables[max_surfaces][game_type_count][highscore_places];
  char last_name[text_size]; // the name entry offers it, selected
};

struct shared_walk {
  std::uint64_t rng;
  bool replaying;
  int budget;             // actions to record
  int count;              // actions in the list
  int next;               // the next one to replay
  walk_action list[max_actions];
  session_model model;
  long long steps, frames;
  int games;
  bool finished;          // the closing quit has happened
  char fault[1024];
};

shared_walk* shared = nullptr;

std::uint64_t next_random() { // splitmix64: the walk's own generator, carried across runs
  std::uint64_t z = (shared->rng += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
int random_below(int n) { return n > 0 ? static_cast<int>(next_random() % unsigned(n)) : 0; }

void copy_text(char* out, std::size_t size, const char* in) {
  std::snprintf(out, size, "%s", in ? in : "");
}

void empty_tables(session_model& m) {
  m.last_name[0] = '\0';
  for (auto& surface : m.tables)
    for (auto& table : surface)
      for (model_entry& e : table) {
        copy_text(e.name, sizeof e.name, "Nobody");
        e.score = e.playtime = e.time_lo = e.time_hi = 0;
        e.recorded = false;
      }
}

// The lines of the options menu as the settings code defines them: every entry with a line.
void read_setting_lines(session_model& m, game_settings& s) {
  m.setting_count = 0;
  for (node* n = s.entries.next; n != &s.entries && m.setting_count < max_settings; n = n->next) {
    auto* e = static_cast<config_entry*>(n);
    if (!e->key || !e->label) continue;
    model_setting& ms = m.settings[m.setting_count];
    copy_text(ms.key, sizeof ms.key, e->key);
    copy_text(ms.label, sizeof ms.label, e->label);
    ms.count = 0;
    if (auto* k = dynamic_cast<key_entry*>(e)) {
      ms.kind = setting_key;
      ms.default_value = k->default_value;
    } else if (auto* c = dynamic_cast<multi_entry*>(e)) {
      ms.kind = setting_choice;
      ms.default_value = c->default_value;
      ms.count = c->count < 16 ? c->count : 16;
      for (int i = 0; i < ms.count; i++) ms.values[i] = c->choices[i].value;
    } else if (auto* b = dynamic_cast<bool_entry*>(e)) {
      ms.kind = setting_yes_no;
      ms.default_value = b->default_value ? 1 : 0;
    } else {
      continue; // a kind of line the walk cannot work: not modelled
    }
    ms.value = ms.default_value;
    m.setting_count++;
  }
}

int choice_position(const model_setting& s, int value) {
  for (int i = 0; i < s.count; i++)
    if (s.values[i] == value) return i;
  return 0;
}

// A step of a choice line by Left (-1) or Right (+1), wrapping as the menu does.
int stepped(const model_setting& s, int value, int step) {
  if (s.kind == setting_yes_no) return value ? 0 : 1;
  const int i = choice_position(s, value);
  return s.values[((i + step) % s.count + s.count) % s.count];
}

bool same_entry(const model_entry& a, const model_entry& b) {
  return a.score == b.score && a.playtime == b.playtime && a.time_lo == b.time_lo &&
         a.time_hi == b.time_hi && std::strcmp(a.name, b.name) == 0;
}

// A new entry goes before the first one with a lower score; -1 when it earns no place.
int insert_entry(model_entry (&table)[highscore_places], const model_entry& e) {
  int place = 0;
  while (place < highscore_places && !(table[place].score < e.score)) ++place;
  if (place == highscore_places) return -1;
  for (int p = highscore_places - 1; p > place; --p) table[p] = table[p - 1];
  table[place] = e;
  return place;
}

// What a merge of a file came to: its scores (places that are not empty) and those added.
struct merge_tally {
  int found = 0, added = 0;
};

// A score file's entries go in one by one, in the file's order; those already held are skipped
// and the first that earns no place ends the table's merge (the rest are still counted).
merge_tally merge_into_model(session_model& m, const char* file) {
  merge_tally tally;
  if (!std::filesystem::is_regular_file(file)) return tally;
  select_config_file(file);
  char section[1024], key[64];
  for (int s = 0; s < m.surface_count; s++)
    for (int type = 0; type < game_type_count; type++) {
      score_section_name(section, m.surface_keys[s], type);
      bool table_full = false;
      for (int place = 0; place < highscore_places; place++) {
        model_entry e;
        e.recorded = false; // a merge brings no recordings
        std::snprintf(key, sizeof key, "name%d", place);
        copy_text(e.name, sizeof e.name, get_config_string(section, key, "Nobody"));
        std::snprintf(key, sizeof key, "score%d", place);
        e.score = get_config_int(section, key, 0);
        std::snprintf(key, sizeof key, "playtime%d", place);
        e.playtime = get_config_int(section, key, 0);
        std::snprintf(key, sizeof key, "time%d", place);
        e.time_lo = e.time_hi = get_config_int(section, key, 0);
        const bool a_score = std::strcmp(e.name, "Nobody") != 0 || e.score != 0 ||
                             e.playtime != 0 || e.time_lo != 0;
        if (a_score) tally.found++;
        bool held = false;
        for (const model_entry& old : m.tables[s][type]) held = held || same_entry(old, e);
        if (held || table_full) continue;
        if (insert_entry(m.tables[s][type], e) < 0) table_full = true;
        else if (a_score) tally.added++;
      }
    }
  return tally;
}

// Compares what the game would read back from "morli.cfg" with the model: every setting line
// (a missing key reads as its default) and every table (a missing place reads as "Nobody").
// A time known only within a window is pinned to the file's value once it lies inside it.
std::string compare_file(session_model& m, const char* when, bool settled = true) {
  if (!select_config_file(config_file_name())) return std::string("file: cannot read morli.cfg ") + when;
  char buffer[1200];
  for (int i = 0; i < m.setting_count; i++) {
    const model_setting& s = m.settings[i];
    const int v = get_config_int("game", s.key, s.default_value);
    if (v != s.value) {
      std::snprintf(buffer, sizeof buffer, "file: %s: \"%s\" holds %d, the player left %d", when,
                    s.key, v, s.value);
      return buffer;
    }
  }
  const std::string last = get_config_string("game", "lastname", "");
  if (last != m.last_name) {
    std::snprintf(buffer, sizeof buffer, "file: %s: \"lastname\" holds \"%s\", the player last entered \"%s\"",
                  when, last.c_str(), m.last_name);
    return buffer;
  }
  // The surface choice by key and by position, written together.
  std::vector<std::string> keys(m.surface_keys, m.surface_keys + m.surface_count);
  const int surface = get_config_int("game", "surface", 0);
  const std::string surface_key = get_config_string("game", "surfacekey", "");
  if (!surface_key.empty() && surface_key != surface_choice_key(surface, keys)) {
    std::snprintf(buffer, sizeof buffer, "file: %s: \"surface = %d\" beside \"surfacekey = %s\"",
                  when, surface, surface_key.c_str());
    return buffer;
  }
  char section[1024], key[64];
  for (int s = 0; s < m.surface_count; s++)
    for (int type = 0; type < game_type_count; type++) {
      score_section_name(section, m.surface_keys[s], type);
      for (int place = 0; place < highscore_places; place++) {
        model_entry& e = m.tables[s][type][place];
        std::snprintf(key, sizeof key, "name%d", place);
        const std::string name = get_config_string(section, key, "Nobody");
        std::snprintf(key, sizeof key, "score%d", place);
        const int score = get_config_int(section, key, 0);
        std::snprintf(key, sizeof key, "playtime%d", place);
        const int playtime = get_config_int(section, key, 0);
        std::snprintf(key, sizeof key, "time%d", place);
        const int time = get_config_int(section, key, 0);
        if (name != e.name || score != e.score || playtime != e.playtime || time < e.time_lo ||
            time > e.time_hi) {
          std::snprintf(buffer, sizeof buffer,
                        "file: %s: [%s] place %d holds \"%s\" %d (%d s, time %d), the player saw "
                        "\"%s\" %d (%d s, time %d-%d)",
                        when, section, place, name.c_str(), score, playtime, time, e.name, e.score,
                        e.playtime, e.time_lo, e.time_hi);
          return buffer;
        }
        e.time_lo = e.time_hi = time;
        // A game of the walk keeps its recording, named by its id and by its entry; no other
        // place has one.
        std::snprintf(key, sizeof key, "replay%d", place);
        const std::string replay = get_config_string(section, key, "");
        const std::string names_entry = " " + std::to_string(score) + " " +
                                        std::to_string(playtime) + " " + std::to_string(time) +
                                        " " + name;
        const std::string file =
            "replays/" + std::string(section) + "." + replay.substr(0, 16) + ".replay";
        const bool fits = replay.size() > 16 && replay.substr(16) == names_entry &&
                          replay.find_first_not_of("0123456789abcdef") >= 16 &&
                          std::filesystem::is_regular_file(file);
        // A game whose recording differs keeps its entry's key until the program settles the
        // verdict (after the end screens, in the main menu), naming no file by then.
        const std::string pending =
            "replays/" + std::string(section) + "." + replay.substr(0, 16) + ".pending";
        const bool dropped = !settled && replay.size() > 16 && replay.substr(16) == names_entry &&
                             !std::filesystem::exists(file) && !std::filesystem::exists(pending);
        if (e.recorded ? !fits : !replay.empty() && !dropped) {
          std::snprintf(buffer, sizeof buffer,
                        "file: %s: [%s] place %d (\"%s\" %d) has \"replay%d = %s\"%s, the player "
                        "%s",
                        when, section, place, name.c_str(), score, place, replay.c_str(),
                        replay.empty() || std::filesystem::is_regular_file(file) ? "" : ", no file",
                        e.recorded ? "played that game" : "played no such game");
          return buffer;
        }
      }
    }
  return "";
}

// The options line an action works: named by its settings key, so that a list kept in a test
// still means the same line when lines are added.
int line_of(const walk_action& a) {
  const session_model& m = shared->model;
  if (a.text[0] == '\0') return a.a;
  for (int i = 0; i < m.setting_count; i++)
    if (std::strcmp(m.settings[i].key, a.text) == 0) return i;
  return -1;
}

// ---- the scripted player inside one run of the program

const char* caption_of(g_gadget* g) {
  if (auto* t = dynamic_cast<m_text*>(g)) return t->text;
  if (auto* d = dynamic_cast<m_dual*>(g)) return d->caption;
  if (auto* s = dynamic_cast<m_string*>(g)) return s->caption;
  return nullptr;
}

g_gadget* child_with_caption(g_gadget* root, const char* caption) {
  auto* group = dynamic_cast<g_group*>(root);
  if (!group) return nullptr;
  for (node* n = group->children.next; n != &group->children; n = n->next) {
    auto* g = static_cast<g_gadget*>(n);
    const char* c = caption_of(g);
    if (c && std::strcmp(c, caption) == 0) return g;
  }
  return nullptr;
}

g_gadget* first_child(g_gadget* root) {
  auto* group = dynamic_cast<g_group*>(root);
  if (!group || group->children.next == &group->children) return nullptr;
  return static_cast<g_gadget*>(group->children.next);
}

screen_kind identify(g_gadget* root) {
  g_gadget* first = first_child(root);
  const char* c = first ? caption_of(first) : nullptr;
  if (!c) return screen_unknown;
  if (std::strcmp(c, game_title) == 0) return screen_main;
  if (std::strcmp(c, "High score!") == 0) return screen_name;
  if (std::strncmp(c, "Game over: ", 11) == 0) return screen_over;
  const std::size_t n = std::strlen(c);
  if (std::strncmp(c, "Clear ", 6) == 0 && n > 6 && c[n - 1] == '?') return screen_confirm;
  if (std::strcmp(c, "Abandon the game in progress?") == 0) return screen_abandon;
  if (std::strncmp(c, "Could not save ", 15) == 0 || std::strstr(c, " is larger than ")) return screen_save_failed;
  if (child_with_caption(root, "Merge highscores")) return screen_options;
  if (child_with_caption(root, "Clear highscores")) return screen_scores;
  return screen_unknown;
}

// The player: answers the dialog loop's input calls and the game's key and clock reads, carries
// out one action at a time and checks what it led to.
class player : public scripted_input_source {
 public:
  bool key_held(int code) {
    // Once the game has ended the player lets go: nothing steers a dead worm's menus.
    if (!current_game || !current_game->running) release_keys();
    if (code == KEY_ESC && escape_tap_) { // down for exactly one read: the game's Escape check
      escape_tap_ = false;
      return true;
    }
    return code >= 0 && code < KEY41_MAX && held_[code];
  }

  void frame(); // the game is about to update a frame: the player's turn in play
  bool choose_file(char* path, int size);
  void merge_notice(const char* text);
  void program_ended();

 private:
  // The keys of a menu action, one per dialog step.
  enum op_kind { op_to, op_key, op_modifier };
  struct op {
    int kind;
    const char* caption; // op_to: the line to move the focus to (with Down, which wraps)
    int key;             // op_key: (code << 8) | character; op_modifier: the code
  };
  static constexpr int max_ops = 400;

  void push(int kind, const char* caption, int key) {
    if (op_count_ < max_ops) ops_[op_count_++] = {kind, caption, key};
  }
  void plan_to(const char* caption) { push(op_to, caption, 0); }
  void plan_key(int code, int ch = 0) { push(op_key, nullptr, (code << 8) | ch); }
  void plan_enter() { plan_key(KEY_ENTER, 13); }
  void plan_escape() { plan_key(KEY_ESC, 27); }
  void plan_choice(const char* caption, int target);

  void step() override { // the player's turn in the menus; frames of play are the game's
    if (running_dialog()) dialog_step();
  }
  void dialog_step();
  void left_play(screen_kind now);
  void arrive(screen_kind now);
  void look_at(screen_kind now, g_gadget* root);
  void check_picture(screen_kind now);
  void check_options_lines(g_gadget* root);
  void check_table(g_gadget* root);
  void check_main_menu(g_gadget* root);
  void check_name_field(g_gadget* root);
  void name_closed(const std::string& text);
  void choose(screen_kind now);
  bool offered(const walk_action& a, screen_kind now);
  walk_action pick(screen_kind now);
  walk_action closing_action(screen_kind now);
  void start(const walk_action& a);
  void apply_options(screen_kind* after);
  screen_kind after_game_end();
  // Lets go of every key but a modifier just pressed in a dialog, which the dialog has yet to
  // see go down (it is let go at the next step).
  void release_keys() {
    for (int c = 0; c < KEY41_MAX; ++c)
      if (c != modifier_up_) held_[c] = false;
  }
  [[noreturn]] void fail(const std::string& what);

  bool held_[KEY41_MAX] = {};
  bool escape_tap_ = false;
  int modifier_up_ = -1; // a modifier pressed in a dialog, let go at the next step

  op ops_[max_ops];
  int op_count_ = 0, op_next_ = 0, op_tries_ = 0;

  bool acting_ = false;
  walk_action action_;
  screen_kind expect_ = screen_main;
  int frames_left_ = 0; // play actions
  int feeds_left_ = 0;
  bool merged_ = false;
  char expected_notice_[text_size * 2] = ""; // after a merge of a file: what it must say
  bool notice_shown_ = false;

  model_setting lines_[max_settings]; // the options menu's lines while it is open
  bool lines_seen_ = false;

  // The game as the frames saw it last.
  game* last_game_ = nullptr;
  double last_play_time_ = 0;
  int last_score_ = 0;
  bool game_changed_ = false; // the walk moved a piece or killed the worm: no recording replays it
  int last_surface_ = -1, last_type_ = 0;
  int last_frame_clock_ = 0; // wall-clock seconds at the last frame: bounds the entry's time
  bool game_paused_ = false;
  bool picture_shown_ = false;
  soak_checker checker_;

  screen_kind scores_return_ = screen_main;
  int table_surface_ = -1, table_type_ = 0; // the table a high-score screen shows
  const char* main_focus_ = nullptr; // the line the main menu must come back on, if known

  std::string field_;           // what the name entry's field holds
  bool field_selected_ = false; // all of it selected: typing replaces it
};

player* the_player = nullptr;

bool read_held(int code) { return the_player->key_held(code); }

constexpr std::int64_t walk_clock_frequency = 1000000000;
std::int64_t walk_clock_now = 0, walk_clock_step = 1;
std::int64_t read_walk_clock() {
  walk_clock_now += walk_clock_step;
  the_player->frame();
  return walk_clock_now;
}

bool choose_walk_file(char* path, int size) { return the_player->choose_file(path, size); }
void show_walk_merge_notice(const char* text) { the_player->merge_notice(text); }

void player::fail(const std::string& what) {
  copy_text(shared->fault, sizeof shared->fault, what.c_str());
  std::fflush(nullptr);
  _exit(3); // the failure is known; nothing of the program's own exit runs
}

int surface_index(const playfield* s) {
  for (int i = 0; i < playfield_count; i++)
    if (playfields[i] == s) return i;
  return -1;
}

// Every pixel in the colours the screen may use: the text colours, and the game's ramps once a
// game has been shown (menus sit on its dimmed picture).
void player::check_picture(screen_kind now) {
  BITMAP* b = screen;
  const bool ramps = picture_shown_ || now == screen_play;
  for (int y = 0; y < b->h; y++) {
    const unsigned char* row = b->line[y];
    for (int x = 0; x < b->w; x++) {
      const int c = row[x];
      if (c <= colour_dim_text || (ramps && c >= grey_ramp_first)) continue;
      char buffer[160];
      std::snprintf(buffer, sizeof buffer, "palette: colour %d at (%d, %d) on the %s", c, x, y,
                    screen_names[now]);
      fail(buffer);
    }
  }
}

// After a restart as at any time: the options open on the values the player left.
void player::check_options_lines(g_gadget* root) {
  const session_model& m = shared->model;
  for (int i = 0; i < m.setting_count; i++) {
    const model_setting& s = m.settings[i];
    g_gadget* line = child_with_caption(root, s.label);
    int shown = INT_MIN;
    if (auto* k = dynamic_cast<m_key*>(line)) {
      shown = k->scancode;
    } else if (auto* c = dynamic_cast<m_multi*>(line)) {
      if (s.kind == setting_yes_no) shown = c->index;
      else if (c->index >= 0 && c->index < s.count) shown = s.values[c->index];
    }
    if (shown != s.value) {
      char buffer[200];
      std::snprintf(buffer, sizeof buffer,
                    "screen: the options show \"%s\" as %d, the player left %d", s.label, shown,
                    s.value);
      fail(buffer);
    }
  }
}

// The title and rows of a high-score screen: the table the player asked for, with the names and
// scores the player last saw in it.
void player::check_table(g_gadget* root) {
  if (table_surface_ < 0) fail("screen: a high-score screen the walk did not open");
  const model_entry(&table)[highscore_places] = shared->model.tables[table_surface_][table_type_];
  const playfield* surface = playfields[table_surface_];
  char title[200];
  std::snprintf(title, sizeof title, "%s: %s", surface->name, game_type_name(table_type_));
  const char* shown_title = caption_of(first_child(root));
  if (!shown_title || std::strcmp(shown_title, title) != 0)
    fail(std::string("screen: the table is titled \"") + (shown_title ? shown_title : "") +
         "\", the player expects \"" + title + "\"");
  auto* group = dynamic_cast<g_group*>(root);
  int place = 0;
  const highscore_entry* first = nullptr; // the rows show the places of one table, in order
  for (node* n = group->children.next; n != &group->children; n = n->next) {
    auto* row = dynamic_cast<m_score_row*>(static_cast<g_gadget*>(n));
    if (!row) continue;
    if (place >= highscore_places) fail("screen: a table with more than ten rows");
    const model_entry& e = table[place];
    const highscore_entry* shown = row->entry();
    if (place == 0) first = shown;
    if (!shown || shown != first + place)
      fail(std::string("screen: row ") + std::to_string(place) + " of " + title +
           " shows a place of another table");
    if (std::strcmp(shown->name, e.name) != 0 || shown->score != e.score) {
      char buffer[2400];
      std::snprintf(buffer, sizeof buffer,
                    "screen: [%s] row %d shows \"%s\" %d, the player expects \"%s\" %d",
                    shared->model.surface_keys[table_surface_], place, shown->name, shown->score,
                    e.name, e.score);
      fail(buffer);
    }
    place++;
  }
  if (place != highscore_places) fail("screen: a table with fewer than ten rows");
}

// The name entry's field: the text the player left in it, or the last name, selected.
void player::check_name_field(g_gadget* root) {
  auto* group = dynamic_cast<g_group*>(root);
  m_string* field = nullptr;
  for (node* n = group->children.next; n != &group->children && !field; n = n->next)
    field = dynamic_cast<m_string*>(static_cast<g_gadget*>(n));
  if (!field) fail("screen: a name entry without a field");
  if (field->buffer != field_ || field->selected != field_selected_)
    fail(std::string("screen: the name field holds \"") + field->buffer + "\"" +
         (field->selected ? " selected" : "") + ", the player expects \"" + field_ + "\"" +
         (field_selected_ ? " selected" : ""));
}

// The main menu: the line naming the paused game, the choices the player left (in this run or
// the last), and the cursor back where the player left it.
void player::check_main_menu(g_gadget* root) {
  static const char* const types[] = {"Traditional", "Hunt", "Blind"};
  char expected[160] = "";
  if (game_paused_ && last_surface_ >= 0)
    std::snprintf(expected, sizeof expected, "Paused: %s, %s, %d point%s",
                  playfields[last_surface_]->name, types[last_type_], last_score_,
                  last_score_ == 1 ? "" : "s");
  const char* shown = "";
  auto* group = dynamic_cast<g_group*>(root);
  for (node* n = group->children.next; n != &group->children; n = n->next)
    if (auto* label = dynamic_cast<m_label*>(static_cast<g_gadget*>(n)))
      if (std::strncmp(label->text, "Paused:", 7) == 0) shown = label->text;
  if (std::strcmp(shown, expected) != 0)
    fail(std::string("screen: the main menu says \"") + shown + "\" of the paused game, the player "
         "expects \"" + expected + "\"");

  const session_model& m = shared->model;
  auto* surface = dynamic_cast<m_multi*>(child_with_caption(root, "Surface: "));
  auto* type = dynamic_cast<m_multi*>(child_with_caption(root, "Game type: "));
  if (!surface || !type || surface->index != m.menu_surface || type->index != m.menu_type) {
    char buffer[200];
    std::snprintf(buffer, sizeof buffer,
                  "screen: the main menu shows surface %d and type %d, the player left %d and %d",
                  surface ? surface->index : -1, type ? type->index : -1, m.menu_surface,
                  m.menu_type);
    fail(buffer);
  }
  if (main_focus_) {
    const char* c = group->focus ? caption_of(group->focus) : nullptr;
    if (!c || std::strcmp(c, main_focus_) != 0)
      fail(std::string("screen: the main menu came back on \"") + (c ? c : "") +
           "\", the player left \"" + main_focus_ + "\"");
    main_focus_ = nullptr;
  }
}

// Where the game goes when the worm's death has ended it: the name entry, which offers the last
// name selected, or the game-over notice.
screen_kind player::after_game_end() {
  const session_model& m = shared->model;
  if (last_surface_ >= 0 &&
      last_score_ > m.tables[last_surface_][last_type_][highscore_places - 1].score) {
    field_ = m.last_name;
    field_selected_ = !field_.empty();
    return screen_name;
  }
  return screen_over;
}

// The action has led to `now`: is that the screen it should, with the picture and the file
// as they should be?
void player::arrive(screen_kind now) {
  if (!acting_) return;
  acting_ = false;
  shared->steps++;
  if (now == screen_unknown) fail("screen: the program shows a screen the walk does not know");
  if (now != expect_) {
    fail(std::string("screen: expected the ") + screen_names[expect_] + " after \"" +
         describe(action_) + "\", found the " + screen_names[now]);
  }
  if (now != screen_ended) check_picture(now);
  // The recordings of games that ended are checked beside the screens: their verdicts first.
  wait_for_recording_checks();
  const std::string f =
      compare_file(shared->model, ("after \"" + describe(action_) + "\"").c_str(), false);
  if (!f.empty()) fail(f);
}

// What a newly shown screen must show.
void player::look_at(screen_kind now, g_gadget* root) {
  if (now == screen_main) {
    g_gadget* cont = child_with_caption(root, "Continue game");
    if (!cont || cont->has_flags(G_ENABLED) != game_paused_)
      fail(game_paused_ ? "screen: \"Continue game\" is not offered for the paused game"
                        : "screen: \"Continue game\" is offered with no game paused");
    check_main_menu(root);
  }
  if (now == screen_options && !lines_seen_) {
    check_options_lines(root);
    for (int i = 0; i < shared->model.setting_count; i++) lines_[i] = shared->model.settings[i];
    lines_seen_ = true;
  }
  if (now != screen_options) lines_seen_ = false;
  if (now == screen_scores) check_table(root);
  if (now == screen_name) check_name_field(root);
}

// Leaving play for a dialog: paused, or ended by the worm's death.
void player::left_play(screen_kind now) {
  release_keys();
  escape_tap_ = false;
  last_score_ = current_game->score; // a dying worm can still catch in its last frames
  last_play_time_ = current_game->play_time;
  if (current_game->running) {
    if (action_.kind != act_pause) fail("game: play stopped without Escape or the worm's death");
    game_paused_ = true;
    expect_ = screen_main;
  } else {
    game_paused_ = false;
    expect_ = after_game_end();
  }
  (void)now;
}

void player::dialog_step() {
  if (modifier_up_ >= 0) {
    held_[modifier_up_] = false;
    modifier_up_ = -1;
    return;
  }
  g_gadget* root = running_dialog();
  const screen_kind now = identify(root);
  if (now == screen_save_failed) {
    const char* line = caption_of(first_child(root));
    fail(std::string("file: a save failed: \"") + (line ? line : "") + "\"");
  }
  if (acting_ && screen_of(action_.kind) == screen_play) left_play(now);

  if (acting_ && op_next_ < op_count_) {
    if (screen_of(action_.kind) != now)
      fail(std::string("screen: the ") + screen_names[screen_of(action_.kind)] +
           " closed before the keys of \"" + describe(action_) + "\" were pressed; now the " +
           screen_names[now]);
    const op& o = ops_[op_next_];
    if (o.kind == op_to) {
      auto* group = dynamic_cast<g_group*>(root);
      const char* c = group && group->focus ? caption_of(group->focus) : nullptr;
      if (!(c && std::strcmp(c, o.caption) == 0)) {
        if (++op_tries_ > 64) fail(std::string("screen: the focus never reaches \"") + o.caption + "\"");
        press(KEY_DOWN << 8);
        return;
      }
      op_next_++;
      op_tries_ = 0;
      dialog_step(); // there: the next key goes in this same step
      return;
    }
    op_next_++;
    if (o.kind == op_modifier) {
      held_[o.key] = true; // modifiers never reach the key buffer: the dialog sees them go down
      key_went_down(o.key);
      modifier_up_ = o.key;
    } else {
      press(o.key);
    }
    return;
  }
  if (acting_ && action_.kind == act_merge && !merged_) fail("screen: the merge asked for no file");
  if (acting_ && action_.kind == act_merge && expected_notice_[0] && !notice_shown_)
    fail(std::string("screen: the merge never said \"") + expected_notice_ + "\"");
  arrive(now);
  look_at(now, root);
  choose(now);
}

void player::frame() {
  auto* g = dynamic_cast<wormgame*>(current_game);
  if (!g || !g->running) return; // the clock read as a game starts running
  piece* p = nullptr;
  if (auto* s = dynamic_cast<simplegame*>(g)) p = &s->piece;
  if (auto* h = dynamic_cast<huntgame*>(g)) p = &h->piece;
  if (!p) fail("game: a game mode the walk does not know");

  const bool new_game = g != last_game_ || g->play_time < last_play_time_ ||
                        (g->play_time == 0 && last_play_time_ > 0);
  if (new_game) {
    checker_.new_game();
    shared->games++;
    game_changed_ = false;
    if (acting_ && screen_of(action_.kind) == screen_play) {
      // The last game ended and the next began by itself ("Auto restart:").
      expect_ = after_game_end();
      arrive(screen_play);
    }
  }
  last_game_ = g;
  last_play_time_ = g->play_time;
  last_score_ = g->score;
  last_surface_ = surface_index(g->surface);
  last_type_ = g->type;
  last_frame_clock_ = static_cast<int>(std::time(nullptr));
  picture_shown_ = true;
  game_paused_ = false;
  shared->frames++;
  if (g->play_time > 0)
    if (const char* f = checker_.fault(*g, *p)) fail(std::string("game: ") + f);

  if (acting_ && screen_of(action_.kind) != screen_play) arrive(screen_play);
  if (!acting_) choose(screen_play);
  if (screen_of(action_.kind) != screen_play) fail("screen: a menu action chosen during play");

  release_keys();
  worm& w = g->worm;
  switch (action_.kind) {
    case act_die:
      if (frames_left_ == 1 && w.death_time == 0) {
        worm_die(w, g->play_time, g->random); // as if it had hit its trail
        game_changed_ = true;
      }
      if (frames_left_ > 1) frames_left_--;
      return; // then plays on until the game has ended
    case act_steer:
    case act_feed: {
      const point3 left = cross(w.normal, w.dir);
      const point3 to = sub(p->pos, w.pos);
      held_[dot(left, to) > 0 ? settings->key_left : settings->key_right] = true;
      if (action_.kind == act_feed && feeds_left_ > 0 && frames_left_ % 3 == 0 && w.death_time == 0) {
        // The piece on the worm's head: a catch through the game's own path, as the soak does.
        p->pos = w.pos, p->dir = w.dir, p->normal = w.normal, p->params = w.params;
        feeds_left_--;
        game_changed_ = true;
      }
      break;
    }
    case act_circle:
      held_[settings->key_left] = held_[settings->key_down] = true;
      break;
    case act_pause:
      // Escape must be up for a frame of this run before it counts as pressed.
      if (frames_left_ == 1) escape_tap_ = true;
      break;
    default:
      break;
  }
  if (frames_left_ > 0) frames_left_--;
  if (frames_left_ == 0 && action_.kind != act_pause) arrive(screen_play);
}

bool player::choose_file(char* path, int size) {
  if (!acting_ || action_.kind != act_merge) fail("screen: a file selector the walk did not ask for");
  merged_ = true;
  const char* file = action_.a >= 0 && action_.a < merge_choices ? merge_files[action_.a] : nullptr;
  if (!file) return false; // the player cancels the selector
  copy_text(path, size, file);
  const merge_tally t = merge_into_model(shared->model, file);
  if (!std::filesystem::exists(file))
    std::snprintf(expected_notice_, sizeof expected_notice_, "%s: not found", file);
  else if (t.added > 0)
    std::snprintf(expected_notice_, sizeof expected_notice_, "Merged %d score%s from %s", t.added,
                  t.added == 1 ? "" : "s", file);
  else if (t.found > 0)
    std::snprintf(expected_notice_, sizeof expected_notice_, "No new scores in %s", file);
  else
    std::snprintf(expected_notice_, sizeof expected_notice_, "%s holds no high scores", file);
  return true;
}

// The one notice after a merge, shown before the options come back.
void player::merge_notice(const char* text) {
  if (!acting_ || action_.kind != act_merge || !expected_notice_[0] || notice_shown_)
    fail(std::string("screen: a merge notice the walk did not expect: \"") + text + "\"");
  notice_shown_ = true;
  if (std::strcmp(text, expected_notice_) != 0)
    fail(std::string("screen: the merge says \"") + text + "\", the player expects \"" +
         expected_notice_ + "\"");
}

void player::program_ended() {
  release_keys();
  if (!acting_) fail("screen: the program ended with no action under way");
  arrive(screen_ended);
}

// ---- choosing the next action

bool player::offered(const walk_action& a, screen_kind now) {
  if (a.kind < 0 || a.kind >= act_kind_count || screen_of(a.kind) != now) return false;
  switch (a.kind) {
    case act_continue: return game_paused_;
    case act_new_game: return a.a >= 0 && a.a <= playfield_count && a.b >= 0 && a.b < game_type_count;
    case act_scores: return a.a >= 0 && a.a < playfield_count && a.b >= 0 && a.b < game_type_count;
    case act_change_line:
    case act_bind_key: {
      const int line = line_of(a);
      if (line < 0 || line >= shared->model.setting_count) return false;
      const bool key_line = shared->model.settings[line].kind == setting_key;
      return (a.kind == act_bind_key) == key_line;
    }
    default: return true;
  }
}

walk_action player::pick(screen_kind now) {
  struct weighted {
    int kind, weight;
  };
  static const weighted weights[] = {
      {act_new_game, 30},  {act_continue, 25},    {act_scores, 10},      {act_options, 25},
      {act_quit, 8},       {act_escape_main, 4},  {act_steer, 25},       {act_circle, 8},
      {act_feed, 20},      {act_pause, 25},       {act_die, 20},         {act_type_name, 90},
      {act_escape_name, 10}, {act_scores_ok, 70}, {act_clear, 30},       {act_clear_yes, 50},
      {act_clear_no, 50},  {act_change_line, 45}, {act_bind_key, 15},    {act_options_done, 25},
      {act_options_escape, 8}, {act_merge, 12},   {act_notice_ok, 1},    {act_abandon_no, 40},
      {act_abandon_yes, 60}, {act_browse, 30},   {act_over_key, 1},     {act_keep_name, 30}};
  for (int attempt = 0; attempt < 100; attempt++) {
    int total = 0;
    for (const weighted& w : weights)
      if (screen_of(w.kind) == now) total += w.weight;
    int r = random_below(total);
    walk_action a;
    for (const weighted& w : weights) {
      if (screen_of(w.kind) != now) continue;
      if (r < w.weight) {
        a.kind = w.kind;
        break;
      }
      r -= w.weight;
    }
    switch (a.kind) {
      case act_new_game: a.a = random_below(playfield_count + 1), a.b = random_below(game_type_count); break;
      case act_scores: a.a = random_below(playfield_count), a.b = random_below(game_type_count); break;
      case act_steer: a.a = 10 + random_below(80); break;
      case act_circle: a.a = 20 + random_below(60); break;
      case act_feed: a.a = 1 + random_below(4); break;
      case act_type_name: {
        const int n = 1 + random_below(12);
        for (int i = 0; i < n; i++)
          a.text[i] = name_characters[random_below(sizeof name_characters - 1)];
        a.text[n] = '\0';
        a.b = random_below(5) == 0; // Escape instead of Enter keeps the name too
        break;
      }
      case act_scores_ok: case act_clear_no: case act_abandon_no: a.b = random_below(2); break;
      case act_change_line:
      case act_bind_key:
        a.a = random_below(shared->model.setting_count);
        copy_text(a.text, sizeof a.text, shared->model.settings[a.a].key);
        a.b = a.kind == act_bind_key ? bindable_keys[random_below(bindable_count)]
                                     : (random_below(2) ? 1 : -1) * (1 + random_below(2));
        break;
      case act_merge: a.a = random_below(merge_choices); break;
      case act_browse: a.a = random_below(browse_key_count); break;
      case act_keep_name: a.b = random_below(2); break;
      case act_over_key: a.b = random_below(2); break;
      default: break;
    }
    if (offered(a, now)) return a;
  }
  return closing_action(now);
}

// Once the list is spent: the shortest way to "Quit".
walk_action player::closing_action(screen_kind now) {
  walk_action a;
  switch (now) {
    case screen_main: a.kind = act_quit; break;
    case screen_play: a.kind = act_pause; break;
    case screen_name: a.kind = act_type_name, copy_text(a.text, sizeof a.text, "Last"); break;
    case screen_scores: a.kind = act_scores_ok; break;
    case screen_confirm: a.kind = act_clear_no; break;
    case screen_options: a.kind = act_options_done; break;
    case screen_abandon: a.kind = act_abandon_yes; break;
    case screen_over: a.kind = act_over_key; break;
    default: a.kind = act_notice_ok; break;
  }
  return a;
}

void player::choose(screen_kind now) {
  if (now == screen_ended || now == screen_unknown) return;
  walk_action a;
  bool found = false;
  if (shared->replaying) {
    while (shared->next < shared->count && !found) {
      a = shared->list[shared->next++];
      found = offered(a, now);
    }
  } else if (shared->count < shared->budget) {
    a = pick(now);
    shared->list[shared->count++] = a;
    found = true;
  }
  if (!found) a = closing_action(now);
  start(a);
}

// Right on a choice line until it shows choice `target` (its choices wrap).
void player::plan_choice(const char* caption, int target) {
  auto* line = dynamic_cast<m_multi*>(child_with_caption(running_dialog(), caption));
  if (!line || line->choice_count <= target) fail(std::string("screen: no line \"") + caption + "\"");
  plan_to(caption);
  for (int i = line->index; i != target; i = (i + 1) % line->choice_count) plan_key(KEY_RIGHT);
}

// The options close: their lines become the settings, and the file holds them.
void player::apply_options(screen_kind* after) {
  session_model& m = shared->model;
  // "Run in a window" switches the display as they close (none here): no notice comes.
  for (int i = 0; i < m.setting_count; i++) m.settings[i].value = lines_[i].value;
  *after = screen_main;
}

// Enter or Escape in the name entry with `text` in the field: spaces alone are no name, and the
// dialog stays with the field emptied; a name goes into the table, which shows, and becomes the
// last name.
void player::name_closed(const std::string& text) {
  session_model& m = shared->model;
  if (last_surface_ < 0) fail("screen: a name entry with no game played");
  // The name as the file can hold it: no spaces at either end, no '=' at the start.
  std::string typed = text;
  typed.erase(0, std::min(typed.size(), typed.find_first_not_of(" =")));
  typed.erase(typed.find_last_not_of(' ') + 1);
  if (typed.empty()) {
    field_.clear();
    field_selected_ = false;
    expect_ = screen_name;
    return;
  }
  model_entry e;
  copy_text(e.name, sizeof e.name, typed.c_str());
  e.score = last_score_;
  e.playtime = static_cast<int>(last_play_time_);
  e.time_lo = last_frame_clock_;
  e.time_hi = static_cast<int>(std::time(nullptr)) + 1;
  e.recorded = !game_changed_;
  insert_entry(m.tables[last_surface_][last_type_], e);
  copy_text(m.last_name, sizeof m.last_name, typed.c_str());
  table_surface_ = last_surface_, table_type_ = last_type_;
  scores_return_ = settings->autorestart ? screen_play : screen_main;
  expect_ = screen_scores;
}

void player::start(const walk_action& a) {
  action_ = a;
  acting_ = true;
  op_count_ = op_next_ = op_tries_ = 0;
  merged_ = false;
  expected_notice_[0] = '\0';
  notice_shown_ = false;
  session_model& m = shared->model;
  switch (a.kind) {
    case act_new_game:
      plan_choice("Surface: ", a.a);
      plan_choice("Game type: ", a.b);
      plan_to("New game"), plan_enter();
      m.menu_surface = a.a, m.menu_type = a.b;
      main_focus_ = nullptr; // after a game: "Continue game" or "New game", not a line left
      expect_ = screen_play;
      break;
    case act_scores:
      plan_choice("Surface: ", a.a);
      plan_choice("Game type: ", a.b);
      plan_to("Highscores"), plan_enter();
      m.menu_surface = a.a, m.menu_type = a.b;
      main_focus_ = "Highscores";
      table_surface_ = a.a, table_type_ = a.b;
      scores_return_ = screen_main;
      expect_ = screen_scores;
      break;
    case act_continue:
      plan_to("Continue game"), plan_enter(), main_focus_ = nullptr, expect_ = screen_play;
      break;
    case act_options:
      plan_to("Options"), plan_enter(), main_focus_ = "Options", expect_ = screen_options;
      break;
    case act_quit: // with a game paused, a question first
      plan_to("Quit"), plan_enter(), main_focus_ = "Quit";
      expect_ = game_paused_ ? screen_abandon : screen_ended;
      break;
    case act_abandon_no:
      if (a.b) plan_escape(); else plan_to("No"), plan_enter();
      expect_ = screen_main;
      break;
    case act_abandon_yes: plan_to("Yes"), plan_enter(), expect_ = screen_ended; break;
    case act_escape_main: plan_escape(), expect_ = game_paused_ ? screen_play : screen_ended; break;
    case act_steer: case act_circle: frames_left_ = a.a, expect_ = screen_play; break;
    case act_feed: feeds_left_ = a.a, frames_left_ = 3 * a.a + 1, expect_ = screen_play; break;
    case act_pause: frames_left_ = 3, expect_ = screen_main; break;
    case act_die:
      frames_left_ = die_after_frames; // a worm dies on a trail, never on its first frame
      expect_ = screen_main;           // set again when the game has ended
      break;
    case act_type_name: {
      for (const char* c = a.text; *c; c++) plan_key(0, static_cast<unsigned char>(*c));
      if (a.b) plan_escape(); else plan_enter();
      std::string text = (field_selected_ ? "" : field_) + a.text; // typing replaces a selection
      if (text.size() > static_cast<std::size_t>(highscore_name_typed)) text.resize(highscore_name_typed);
      field_selected_ = false;
      name_closed(text);
      break;
    }
    case act_escape_name: plan_escape(), name_closed(field_); break;
    case act_keep_name:
      if (a.b) plan_escape(); else plan_enter();
      name_closed(field_);
      break;
    case act_over_key:
      // Never a steering key, which the notice would take for one held from play. Escape asks
      // for the main menu; any other key, with "Auto restart", for the next game at once.
      if (a.b) {
        plan_key(KEY_SPACE, ' ');
        expect_ = settings->autorestart ? screen_play : screen_main;
      } else {
        plan_escape();
        expect_ = screen_main;
      }
      break;
    case act_browse: {
      const int key = browse_keys[a.a];
      plan_key(key);
      if (key == KEY_LEFT || key == KEY_RIGHT)
        table_type_ = (table_type_ + (key == KEY_LEFT ? game_type_count - 1 : 1)) % game_type_count;
      else
        table_surface_ = (table_surface_ + (key == KEY_PGUP ? playfield_count - 1 : 1)) % playfield_count;
      expect_ = screen_scores;
      break;
    }
    case act_scores_ok:
      if (a.b) plan_escape(); else plan_to("Ok"), plan_enter();
      expect_ = scores_return_;
      break;
    case act_clear: plan_to("Clear highscores"), plan_enter(), expect_ = screen_confirm; break;
    case act_clear_yes:
      plan_to("Yes"), plan_enter();
      for (model_entry& e : m.tables[table_surface_][table_type_]) {
        copy_text(e.name, sizeof e.name, "Nobody");
        e.score = e.playtime = e.time_lo = e.time_hi = 0;
        e.recorded = false;
      }
      expect_ = screen_scores; // the emptied table
      break;
    case act_clear_no:
      if (a.b) plan_escape(); else plan_to("No"), plan_enter();
      expect_ = screen_scores; // back to the table, as it was
      break;
    case act_change_line: {
      model_setting& line = lines_[line_of(a)];
      plan_to(line.label);
      const int steps = a.b < 0 ? -a.b : a.b;
      for (int i = 0; i < steps; i++) {
        plan_key(a.b < 0 ? KEY_LEFT : KEY_RIGHT);
        line.value = stepped(line, line.value, a.b < 0 ? -1 : 1);
      }
      expect_ = screen_options;
      break;
    }
    case act_bind_key: {
      model_setting& line = lines_[line_of(a)];
      plan_to(line.label);
      plan_enter(); // the line waits for the next key, whatever it is
      if (a.b >= KEY41_MODIFIERS) push(op_modifier, nullptr, a.b);
      else plan_key(a.b, a.b == KEY_ENTER ? 13 : a.b == KEY_SPACE ? ' ' : a.b == KEY_ESC ? 27 : 0);
      if (a.b != KEY_ESC) { // Escape cancels; a key another line holds swaps with it
        for (int i = 0; i < m.setting_count; i++)
          if (&lines_[i] != &line && lines_[i].kind == setting_key && lines_[i].value == a.b)
            lines_[i].value = line.value;
        line.value = a.b;
      }
      expect_ = screen_options;
      break;
    }
    case act_options_done: plan_to("Done"), plan_enter(), apply_options(&expect_); break;
    case act_options_escape: plan_escape(), apply_options(&expect_); break;
    case act_merge: // back in the options afterwards, their lines as they were left
      plan_to("Merge highscores"), plan_enter(), expect_ = screen_options;
      break;
    case act_notice_ok: plan_to("Ok"), plan_enter(), expect_ = screen_main; break;
    default: break;
  }
}

// ---- one run of the program, in a child process

COLOR_MAP walk_colour_map;
BITMAP* walk_screen = nullptr;

[[noreturn]] void run_program(const walk_options& options) {
  alarm(static_cast<unsigned>(options.hang_seconds)); // a hung run dies and is reported
  static player p;
  the_player = &p;
  std::srand(static_cast<unsigned>(next_random()));
  clear_to_color(screen, colour_background);

  settings = new game_settings; // reads "morli.cfg" as the program does at start-up
  session_model& m = shared->model;
  if (!m.ready) {
    read_setting_lines(m, *settings);
    m.ready = true;
  }
  platform_seams().input = &p;
  platform_seams().key_state = read_held;
  walk_clock_step = static_cast<std::int64_t>(options.frame_time * walk_clock_frequency);
  // Stepped per reading, so never paced: frames follow each other at full speed.
  set_frame_clock(read_walk_clock, walk_clock_frequency, false);
  scores_seams().choose_file = choose_walk_file;
  scores_seams().show_merge_notice = show_walk_merge_notice;
  // The dialogs' clock stands still: no notice closes by itself before the player's key.
  gui_seams().dialog_clock = []() -> std::int64_t { return 0; };

  main_menu();
  p.program_ended();
  delete settings; // writes the settings back, as at the program's end
  settings = nullptr;
  std::exit(0); // and everything else the program does as it ends
}

// The score file a merge can choose: a few tables of a few surfaces, in no particular order.
void write_other_file(std::uint64_t seed) {
  static const char* const names[] = {"Ann", "Bo", "Carla", "Dmitri", "Eve", "Finn", "Gus"};
  std::FILE* f = std::fopen("other.cfg", "w");
  if (!f) return;
  std::uint64_t r = seed * 6364136223846793005ull + 1442695040888963407ull;
  auto next = [&r](int n) {
    r = r * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<int>((r >> 33) % unsigned(n));
  };
  for (int t = 0; t < 4; t++) {
    char section[1024];
    score_section_name(section, shared->model.surface_keys[next(shared->model.surface_count)], next(game_type_count));
    std::fprintf(f, "[%s]\n", section);
    const int places = 1 + next(highscore_places);
    for (int p = 0; p < places; p++)
      std::fprintf(f, "name%d = %s\nscore%d = %d\nplaytime%d = %d\ntime%d = %d\n", p,
                   names[next(7)], p, 1 + next(300), p, 5 + next(200), p, 1600000000 + next(100000));
  }
  std::fclose(f);
  // Settings only: a merge takes scores, never another player's settings.
  f = std::fopen("noscores.cfg", "w");
  if (!f) return;
  std::fprintf(f, "[game]\ndetaillevel = 4\nkey_left = 1\nautorestart = 1\n");
  std::fclose(f);
}

walk_result walk(std::uint64_t seed, const std::vector<walk_action>* replay,
                 const walk_options& options) {
  walk_result result;
  char folder[] = "/tmp/morli_walk_XXXXXX";
  const std::filesystem::path home = std::filesystem::current_path();
  if (!mkdtemp(folder)) {
    result.ok = false;
    result.fault = "setup: cannot make a folder";
    return result;
  }
  std::filesystem::current_path(folder);

  shared->rng = seed;
  shared->replaying = replay != nullptr;
  shared->budget = options.actions < max_actions ? options.actions : max_actions;
  shared->count = 0;
  shared->next = 0;
  if (replay) {
    for (const walk_action& a : *replay)
      if (shared->count < max_actions) shared->list[shared->count++] = a;
  }
  shared->steps = shared->frames = 0;
  shared->games = 0;
  shared->fault[0] = '\0';
  session_model& m = shared->model;
  m.ready = false;
  m.setting_count = 0;
  m.surface_count = 0;
  m.menu_surface = m.menu_type = 0;
  for (int i = 0; playfields[i] && i < max_surfaces; i++) {
    copy_text(m.surface_keys[i], sizeof m.surface_keys[i], playfields[i]->key);
    m.surface_count++;
  }
  empty_tables(m);
  write_other_file(seed);

  for (int run = 0;; run++) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) run_program(options);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) {
      result.fault = "setup: cannot start a run of the program";
    } else if (WIFSIGNALED(status)) {
      result.fault = std::string("crash: the program died of signal ") + std::to_string(WTERMSIG(status)) +
                     (WTERMSIG(status) == SIGALRM ? " (hung)" : "");
    } else if (WEXITSTATUS(status) != 0) {
      result.fault = shared->fault[0] ? shared->fault : "crash: the program ended with a failure";
    } else {
      result.fault = compare_file(m, "after quitting");
    }
    if (!result.fault.empty()) {
      result.ok = false;
      break;
    }
    const bool spent = replay ? shared->next >= shared->count : shared->count >= shared->budget;
    if (spent) break;
    result.restarts++;
  }
  const int used = replay && !result.ok ? shared->next : shared->count;
  result.actions.assign(shared->list, shared->list + used);
  result.steps = shared->steps;
  result.frames = shared->frames;
  result.games = shared->games;

  std::error_code ignored;
  std::filesystem::current_path(home, ignored);
  std::filesystem::remove_all(folder, ignored);
  return result;
}

std::string fault_kind(const std::string& fault) { return fault.substr(0, fault.find(':')); }

}  // namespace

void prepare_walks(const char* data_file) {
  static bool done = false;
  if (done) return;
  done = true;
  set_uformat(U_ASCII);
  install_allegro(SYSTEM_NONE, &errno, std::atexit);
  set_color_depth(8);
  if (!screen_buffer) screen_buffer = create_bitmap(640, 480);
  walk_screen = create_bitmap(640, 480);
  screen = walk_screen;
  set_game_palette();
  build_colour_map(&walk_colour_map);
  color_map = &walk_colour_map;
  gui_fg_color = colour_text;
  gui_bg_color = colour_background;
  set_text_background(-1);
  DATAFILE* data = data_file ? load_font_datafile(data_file) : nullptr; // kept for good
  gui_font = data ? static_cast<FONT*>(data[gui_font_object].dat) : font;
  hud_font = data ? static_cast<FONT*>(data[hud_font_object].dat) : font;
  font = gui_font;
  if (!playfields[0]) run_static_initialisers();
  void* memory = mmap(nullptr, sizeof(shared_walk), PROT_READ | PROT_WRITE,
                      MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) {
    std::perror("session walks: shared memory");
    std::exit(1);
  }
  shared = new (memory) shared_walk();
}

walk_result record_walk(std::uint64_t seed, const walk_options& options) {
  return walk(seed, nullptr, options);
}

walk_result replay_walk(const std::vector<walk_action>& actions, const walk_options& options) {
  return walk(0, &actions, options);
}

std::vector<walk_action> shrink_walk(std::vector<walk_action> actions, const std::string& fault,
                                     const walk_options& options) {
  const std::string kind = fault_kind(fault);
  for (bool dropped = true; dropped;) {
    dropped = false;
    for (std::size_t i = 0; i < actions.size();) {
      std::vector<walk_action> fewer = actions;
      fewer.erase(fewer.begin() + static_cast<long>(i));
      const walk_result r = replay_walk(fewer, options);
      if (!r.ok && fault_kind(r.fault) == kind) {
        actions = r.actions.size() < fewer.size() ? r.actions : fewer;
        dropped = true;
      } else {
        i++;
      }
    }
  }
  return actions;
}

std::string describe(const walk_action& a) {
  static const char* const types[] = {"Traditional", "Hunt", "Blind"};
  auto surface = [](int i) -> std::string {
    if (i >= 0 && i < catalog_size && playfields[i]) return playfields[i]->name;
    return "Random";
  };
  auto type = [](int t) -> std::string { return t >= 0 && t < 3 ? types[t] : "?"; };
  char buffer[200];
  switch (a.kind) {
    case act_new_game: return "new game: " + surface(a.a) + ", " + type(a.b);
    case act_continue: return "continue game";
    case act_scores: return "highscores: " + surface(a.a) + ", " + type(a.b);
    case act_options: return "options";
    case act_quit: return "quit (and start again)";
    case act_escape_main: return "Escape in the main menu";
    case act_steer: return "steer to the piece for " + std::to_string(a.a) + " frames";
    case act_circle: return "circle for " + std::to_string(a.a) + " frames";
    case act_feed: return "feed " + std::to_string(a.a) + " pieces";
    case act_pause: return "pause (Escape)";
    case act_die: return "the worm dies";
    case act_type_name: return std::string("type the name \"") + a.text + "\" and " + (a.b ? "Escape" : "Enter");
    case act_escape_name: return "Escape in the name entry";
    case act_scores_ok: return a.b ? "leave the table with Escape" : "\"Ok\" under the table";
    case act_clear: return "\"Clear highscores\"";
    case act_clear_yes: return "\"Yes\", clear";
    case act_clear_no: return a.b ? "Escape: do not clear" : "\"No\", do not clear";
    case act_change_line:
      std::snprintf(buffer, sizeof buffer, "options: %s %d step%s %s", a.text, a.b < 0 ? -a.b : a.b,
                    a.b == 1 || a.b == -1 ? "" : "s", a.b < 0 ? "left" : "right");
      return buffer;
    case act_bind_key:
      std::snprintf(buffer, sizeof buffer, "options: bind %s to key %d", a.text, a.b);
      return buffer;
    case act_options_done: return "\"Done\"";
    case act_options_escape: return "leave the options with Escape";
    case act_merge: {
      const char* file = a.a >= 0 && a.a < merge_choices ? merge_files[a.a] : nullptr;
      return file ? std::string("merge ") + file : "merge, but cancel the file selector";
    }
    case act_notice_ok: return "\"Ok\" to a notice";
    case act_abandon_no: return a.b ? "Escape: keep the paused game" : "\"No\", keep the paused game";
    case act_abandon_yes: return "\"Yes\", abandon the paused game";
    case act_browse: {
      static const char* const keys[] = {"Left", "Right", "Page Up", "Page Down"};
      return std::string(a.a >= 0 && a.a < browse_key_count ? keys[a.a] : "?") + " to another table";
    }
    case act_over_key: return "a key to the game-over notice";
    case act_keep_name: return std::string("keep the name offered with ") + (a.b ? "Escape" : "Enter");
    default: return "?";
  }
}

std::string describe(const std::vector<walk_action>& list) {
  std::string out;
  for (std::size_t i = 0; i < list.size(); i++) {
    const walk_action& a = list[i];
    char code[96];
    std::snprintf(code, sizeof code, "{%d, %d, %d, \"%s\"}", a.kind, a.a, a.b, a.text);
    out += "  " + std::to_string(i + 1) + ". " + describe(a) + "   " + code + "\n";
  }
  return out;
}
