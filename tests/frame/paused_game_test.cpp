// The paused game's line and the question before abandoning a game, with scripted keys.
#include "frame/paused_game.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <string>

#include "game/game.h"
#include "gui/menu_style.h"
#include "platform/close_request.h"
#include "playfields/playfield.h"
#include "settings/scripted_input.h"

namespace {

struct named_surface : playfield {
  // The name belongs to the base, so it is assigned in the body; an initialiser list can't set an
  // inherited member.
  explicit named_surface(const char* shown) { name = shown; }
};

TEST(paused_line_test, names_the_surface_the_type_and_the_score_of_a_game_in_progress) {
  // The literal is split because a hex escape takes every hex digit that follows, and the "b" of
  // "bius" would be read as part of it.
  named_surface peanut("Peanut"), moebius("M\xF6" "bius twist");
  struct line_case {
    playfield* surface;
    int type, score;
    bool running;
    const char* line;
  };
  const line_case cases[] = {
      {&peanut, game_type_hunt, 120, true, "Paused: Peanut, Hunt, 120 points"},
      {&moebius, game_type_blind, 1, true, "Paused: M\xF6" "bius twist, Blind, 1 point"},
      {&peanut, game_type_traditional, 0, true, "Paused: Peanut, Traditional, 0 points"},
      {&peanut, game_type_hunt, 120, false, ""}, // over, or never started: nothing to name
      {nullptr, game_type_hunt, 5, true, ""},
  };
  for (const line_case& c : cases) {
    game g;
    g.surface = c.surface;
    g.type = c.type;
    g.score = c.score;
    g.running = c.running;
    // Filled beforehand, so the cases that expect an empty line prove that the function clears the
    // buffer rather than leaving it alone.
    char line[160] = "old";
    format_paused_line(line, sizeof line, &g);
    EXPECT_STREQ(line, c.line);
  }
  char line[8] = "old";
  format_paused_line(line, sizeof line, nullptr);
  EXPECT_STREQ(line, "");
}

class abandon_question_test : public ::testing::Test {
 protected:
  void SetUp() override { set_program_styles(font, font); }
  // A noted request is global and would otherwise answer the question in the next test.
  void TearDown() override { forget_close_request(); }
  test_display display;
  scripted_input input;
};

TEST_F(abandon_question_test, no_is_the_default_and_only_yes_or_a_second_request_abandons) {
  struct answer_case {
    const char* what;
    int keys[3]; // pressed in turn, 0 for none
    bool close_request;
    bool abandoned;
  };
  // "No" has the focus at first and "Yes" is the only other answer, so Down and Up both reach it.
  const answer_case cases[] = {
      {"Enter at once: No", {KEY_ENTER}, false, false},
      {"Escape", {KEY_ESC}, false, false},
      {"Down to Yes", {KEY_DOWN, KEY_ENTER}, false, true},
      {"Up wraps to Yes", {KEY_UP, KEY_ENTER}, false, true},
      {"Yes, then back to No", {KEY_DOWN, KEY_UP, KEY_ENTER}, false, false},
      {"the desktop asks again", {}, true, true},
  };
  for (const answer_case& c : cases) {
    for (int k : c.keys)
      if (k) input.press(k, k == KEY_ENTER ? 13 : k == KEY_ESC ? 27 : 0);
    // Queued in the script so that the request arrives while the question is already open.
    if (c.close_request) input.then([] { note_close_request(); });
    EXPECT_EQ(abandon_confirmed(), c.abandoned) << c.what;
    // Checked per case because the script is shared: a key left over would be read by the next
    // question.
    EXPECT_TRUE(input.finished()) << c.what;
    forget_close_request();
  }
}

}  // namespace
