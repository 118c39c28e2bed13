// The input frame as the library's keyboard makes it: the reports fed through the library's own
// callbacks (as its input thread calls them) and its key state, one frame per loop pass.
#include "platform/input_frame.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "common/allegro_env.h"
#include "platform/close_request.h"
#include "platform/focus.h"
#include "platform/input_source.h"
#include "platform/report_queue.h"
#include "platform/test_seams.h"

namespace {

// The library's side, by its own numbers: the key state and the shift flags first, then the
// report, as its keyboard handler keeps them.
void library_shifts() {
  key_shifts = (key[KEY_LSHIFT] || key[KEY_RSHIFT] ? KB_SHIFT_FLAG : 0) |
               (key[KEY_LCONTROL] || key[KEY_RCONTROL] ? KB_CTRL_FLAG : 0) |
               (key[KEY_ALT] ? KB_ALT_FLAG : 0);
}
void library_down(int index) {
  key[index] = 1;
  library_shifts();
  keyboard_lowlevel_callback(index);
}
void library_up(int index) {
  key[index] = 0;
  library_shifts();
  keyboard_lowlevel_callback(index | 0x80);
}
void library_typed(int character, int index) {
  int scancode = index;
  keyboard_ucallback(character, &scancode);
}

std::string presses_of(const input_frame& f) {
  std::string s;
  for (int i = 0; i < f.press_count; ++i) {
    const key_press& p = f.presses[i];
    s += (s.empty() ? "" : " ") + std::to_string(p.code);
    if (p.character) s += "/" + std::to_string(p.character);
    if (p.modifiers) s += "+" + std::to_string(p.modifiers);
  }
  return s;
}

class InputFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    init_allegro_for_tests();
    platform_seams().key_state = nullptr; // the library's key[], all up: no keyboard here
    platform_seams().input = nullptr;     // the library's reports
    install_key_reports();
    for (int i = 0; i < KEY_MAX; ++i) key[i] = 0;
    key_shifts = 0;
    begin_input_frames();
  }
  void TearDown() override {
    for (int i = 0; i < KEY_MAX; ++i) key[i] = 0;
    key_shifts = 0;
    begin_input_frames();
    keyboard_lowlevel_callback = nullptr;
    keyboard_ucallback = nullptr;
    forget_close_request();
  }
};

TEST_F(InputFrame, ATapBetweenTwoFramesCountsOnce) {
  const struct {
    int game_code;
    int library_index;
  } keys[] = {{KEY_ESC, KEY_ESC}, {KEY_LEFT, KEY_LEFT}, {KEY41_LCONTROL, KEY_LCONTROL}};
  for (const auto& k : keys) {
    EXPECT_FALSE(next_input_frame().key_down(k.game_code)); // a frame reads its keys
    // Pressed and released while that frame still runs: a tap it has not seen.
    library_down(k.library_index);
    library_up(k.library_index);
    const input_frame& f = next_input_frame();
    EXPECT_TRUE(f.key_down(k.game_code)) << k.game_code << ": the frame after the tap sees it";
    EXPECT_TRUE(f.went_down(k.game_code)) << k.game_code;
    EXPECT_FALSE(next_input_frame().key_down(k.game_code)) << k.game_code << ": counted once";
  }
  // A release alone is no tap, and other keys stay up.
  library_up(KEY_RIGHT);
  EXPECT_FALSE(next_input_frame().key_down(KEY_RIGHT));
  library_down(KEY_UP);
  const input_frame& f = next_input_frame();
  EXPECT_FALSE(f.key_down(KEY_DOWN));
  EXPECT_TRUE(f.key_down(KEY_UP));
  EXPECT_TRUE(next_input_frame().key_down(KEY_UP)) << "held: down in every frame";
  EXPECT_FALSE(next_input_frame().went_down(KEY_UP)) << "but it went down once";
}

// Every modifier going down is a press, with the modifiers held then, whatever else changed since
// the last frame: once, a snapshot of the key state compared with the last one lost a modifier's
// press when a key of a higher code went up in the same look, and kept only one of two pressed
// together. (Presses: code/character+modifiers.)
TEST_F(InputFrame, NoModifierPressIsLost) {
  struct step {
    char what; // d: down, u: up, t: typed with a character
    int index; // the library's key index
    int character = 0;
  };
  const struct {
    const char* what;
    int held_before; // a library index held since an earlier frame, or 0
    std::vector<step> steps;
    std::string presses;
  } cases[] = {
      {"Left Control down while Right Shift goes up", KEY_RSHIFT,
       {{'d', KEY_LCONTROL}, {'u', KEY_RSHIFT}}, "105+3"},
      {"Left Shift down while Right Control goes up", KEY_RCONTROL,
       {{'u', KEY_RCONTROL}, {'d', KEY_LSHIFT}}, "103+1"},
      {"Left Control down while Alt goes up", KEY_ALT,
       {{'d', KEY_LCONTROL}, {'u', KEY_ALT}}, "105+6"},
      {"two modifiers together", 0, {{'d', KEY_LSHIFT}, {'d', KEY_RCONTROL}}, "103+1 106+3"},
      {"a modifier tapped", 0, {{'d', KEY_CAPSLOCK}, {'u', KEY_CAPSLOCK}}, "114"},
      {"a typed key between two modifiers keeps its place", 0,
       {{'d', KEY_LSHIFT}, {'t', KEY_A, 'A'}, {'d', KEY_ALT}}, "103+1 1/65+1 107+5"},
      {"a held modifier's repeats are no new presses", KEY_LCONTROL,
       {{'d', KEY_LCONTROL}, {'d', KEY_LCONTROL}}, ""},
      {"an ordinary key goes down only as a typed press", 0,
       {{'d', KEY_Q}, {'t', KEY_Q, 'q'}, {'u', KEY_Q}}, "17/113"},
  };
  for (const auto& c : cases) {
    if (c.held_before) library_down(c.held_before);
    next_input_frame();
    for (const step& s : c.steps) {
      if (s.what == 'd') library_down(s.index);
      if (s.what == 'u') library_up(s.index);
      if (s.what == 't') library_typed(s.character, s.index);
    }
    EXPECT_EQ(presses_of(next_input_frame()), c.presses) << c.what;
    for (int i = 0; i < KEY_MAX; ++i)
      if (key[i]) library_up(i);
    EXPECT_EQ(presses_of(next_input_frame()), "") << c.what << ": and nothing when let go";
  }
}

TEST_F(InputFrame, AFrameHoldsWhatIsHeldAndTheMouse) {
  library_down(KEY_RCONTROL);
  library_down(KEY_LEFT);
  mouse_b = 1;
  const input_frame& f = next_input_frame();
  EXPECT_EQ(f.modifiers, key_mod_ctrl);
  EXPECT_TRUE(f.key_down(KEY_LEFT));
  EXPECT_TRUE(f.key_down(KEY41_RCONTROL));
  EXPECT_FALSE(f.key_down(-1));
  EXPECT_FALSE(f.key_down(KEY41_MAX));
  EXPECT_EQ(f.mouse_buttons, 1);
  EXPECT_TRUE(f.anything_down());
  EXPECT_TRUE(f.anything_went_down());
  mouse_b = 0;
  library_up(KEY_RCONTROL);
  library_up(KEY_LEFT);
  EXPECT_FALSE(next_input_frame().anything_down());
}

// A loop that begins (play, watching, the crash screen) reads nothing from before, and what is
// held as it begins counts once it has been let go.
TEST_F(InputFrame, ALoopBeginsAfresh) {
  library_down(KEY_SPACE);
  library_typed(' ', KEY_SPACE);
  library_down(KEY_ESC);
  library_up(KEY_ESC);
  note_focus_loss();
  begin_input_frames();
  const input_frame& f = next_input_frame();
  EXPECT_EQ(f.press_count, 0) << "typed before";
  EXPECT_FALSE(f.key_down(KEY_ESC)) << "tapped before";
  EXPECT_FALSE(f.focus_lost) << "lost before";
  EXPECT_TRUE(f.key_down(KEY_SPACE));
  EXPECT_FALSE(f.went_down(KEY_SPACE)) << "held as the loop began";
  EXPECT_FALSE(f.anything_went_down());
  library_down(KEY_ENTER);
  EXPECT_FALSE(next_input_frame().anything_went_down()) << "Space is still held";
  library_up(KEY_SPACE);
  library_up(KEY_ENTER);
  next_input_frame();
  library_down(KEY_ENTER);
  EXPECT_TRUE(next_input_frame().anything_went_down()) << "all let go, then a press";
}

TEST_F(InputFrame, TheFocusAndACloseRequestComeWithTheFrame) {
  note_focus_loss();
  EXPECT_TRUE(next_input_frame().focus_lost);
  EXPECT_FALSE(next_input_frame().focus_lost) << "once for each loss";
  note_close_request();
  EXPECT_TRUE(next_input_frame().close_requested);
  EXPECT_TRUE(next_input_frame().close_requested) << "until the player chooses to stay";
  forget_close_request();
  EXPECT_FALSE(next_input_frame().close_requested);
}

TEST_F(InputFrame, PressesNotReadComeFirstNextTimeUnlessForgotten) {
  library_typed('a', KEY_A);
  library_typed('b', KEY_B);
  const input_frame f = next_input_frame();
  ASSERT_EQ(presses_of(f), "1/97 2/98");
  library_typed('c', KEY_C);
  unread_presses(f.presses + 1, 1); // the dialog closed after 'a'
  EXPECT_EQ(presses_of(next_input_frame()), "2/98 3/99");
  library_typed('d', KEY_D);
  unread_presses(f.presses, 1);
  const unsigned epoch = presses_epoch();
  forget_presses(); // a dialog opens
  EXPECT_NE(presses_epoch(), epoch);
  EXPECT_EQ(presses_of(next_input_frame()), "");
}

// Held keys swallowed: the frames read as if nothing were pressed until they are let go, and
// what was typed meanwhile (their repeats) is forgotten; the next press counts.
TEST_F(InputFrame, SwallowedKeysActOnlyOnceLetGo) {
  library_down(KEY_LEFT);
  library_down(KEY_DOWN);
  swallow_held_keys(key_set().set(KEY_LEFT).set(KEY_DOWN).set(KEY_RIGHT));
  EXPECT_TRUE(swallowing_keys());
  library_typed(0, KEY_LEFT); // a repeat
  library_typed(13, KEY_ENTER);
  library_down(KEY_UP);
  const input_frame& f = next_input_frame();
  EXPECT_EQ(f.press_count, 0);
  EXPECT_FALSE(f.anything_down()) << "not Left, nor Up pressed meanwhile";
  library_up(KEY_LEFT);
  EXPECT_TRUE(next_input_frame().press_count == 0 && swallowing_keys()) << "Down is still held";
  library_typed(0, KEY_DOWN);
  library_up(KEY_DOWN);
  const input_frame& let_go = next_input_frame();
  EXPECT_EQ(let_go.press_count, 0) << "the last repeat, forgotten as Down goes up";
  EXPECT_FALSE(swallowing_keys());
  EXPECT_TRUE(let_go.went_down(KEY_UP)) << "a key that was not swallowed reads again, as new";
  library_typed(' ', KEY_SPACE);
  EXPECT_EQ(presses_of(next_input_frame()), "75/32");

  // Nothing of the set held: what was typed so far goes at once, and nothing is swallowed.
  library_typed('x', KEY_X);
  swallow_held_keys(key_set().set(KEY_LEFT));
  EXPECT_FALSE(swallowing_keys());
  EXPECT_EQ(next_input_frame().press_count, 0);
}

TEST_F(InputFrame, SwallowedButtonsToo) {
  mouse_b = 2;
  library_down(KEY_ESC);
  swallow_held_keys(all_keys(), true);
  library_up(KEY_ESC);
  const input_frame& f = next_input_frame();
  EXPECT_EQ(f.mouse_buttons, 0) << "the button is still held, and swallowed";
  EXPECT_TRUE(swallowing_keys());
  mouse_b = 0;
  next_input_frame();
  EXPECT_FALSE(swallowing_keys());
  mouse_b = 1;
  EXPECT_EQ(next_input_frame().mouse_buttons, 1);
  mouse_b = 0;
}

// A wait for keys to be let go makes frames until they are; meanwhile the frames read nothing.
int polls_until_up = 0;
bool held_a_while(int code) { return code == KEY_TAB && polls_until_up-- > 0; }

TEST_F(InputFrame, AWaitForTheLetGoEndsOnceTheKeysAreUp) {
  struct resting : input_source {
    int rests = 0;
    int take_events(input_event*, int) override { return 0; }
    void forget_events() override {}
    void read_mouse(int* x, int* y, int* b) override { *x = *y = *b = 0; }
    void rest(int) override { ++rests; }
  } source;
  platform_seams().input = &source;
  platform_seams().key_state = held_a_while;
  polls_until_up = 5;
  wait_for_let_go(key_set().set(KEY_TAB));
  EXPECT_LT(polls_until_up, 0);
  EXPECT_FALSE(swallowing_keys());
  const int rests = source.rests;
  EXPECT_EQ(rests, 5) << "a rest before each frame that looked again";
  wait_for_let_go(all_keys()); // nothing held: returns at once
  EXPECT_EQ(source.rests, rests);
  platform_seams().input = nullptr;
  platform_seams().key_state = nullptr;
}

// The queue between the library's input thread and the program's: every report arrives, whole
// and in order, while both sides run at once (the ThreadSanitizer run watches this one).
TEST(ReportQueue, ReportsCrossFromTheInputThreadWholeAndInOrder) {
  struct report {
    int n, twice;
  };
  static report_queue<report, 64> queue;
  constexpr int count = 100000;
  std::thread input_thread([] {
    for (int n = 0; n < count;)
      if (queue.add({n, 2 * n})) ++n; // a full queue drops; this test's thread tries again
  });
  int next = 0;
  bool whole = true;
  report got[16];
  while (next < count) {
    const int n = queue.take(got, 16);
    for (int i = 0; i < n; ++i) {
      whole = whole && got[i].n == next && got[i].twice == 2 * next;
      ++next;
    }
  }
  input_thread.join();
  EXPECT_TRUE(whole);
  EXPECT_EQ(queue.take(got, 16), 0);
}

}  // namespace
