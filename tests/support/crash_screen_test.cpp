// The crash screen's picture, its blinking frame and the release-then-press rule.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "common/allegro_env.h"
#include "frame/palette.h"
#include "platform/keys.h"
#include "platform/test_seams.h"
#include "platform/text_background.h"
#include "support/crash_handler.h"
#include "support/test_seams.h"

namespace {

// What the player does, tick by tick: from tick `from` on, these keys/buttons are down.
struct input_phase {
  int from;
  int key; // game key code held, or -1
  int mouse;
};

struct input_script {
  explicit input_script(std::vector<input_phase> p) : phases(std::move(p)) {}
  std::vector<input_phase> phases;
  int ticks = 0;                   // pauses so far
  std::vector<bool> frame_was_red; // frame colour seen at each pause

  const input_phase& now() const {
    const input_phase* p = &phases.front();
    for (const auto& ph : phases)
      if (ticks >= ph.from) p = &ph;
    return *p;
  }
};

input_script* script = nullptr;
constexpr int give_up_ticks = 5000;

bool is_red(int colour) {
  RGB c;
  get_color(colour, &c);
  return c.r == 63 && c.g == 0 && c.b == 0;
}

bool scripted_key(int code) { return script->now().key == code; }

void scripted_pause(int ms) {
  EXPECT_EQ(ms, 10);
  script->frame_was_red.push_back(is_red(getpixel(screen, 1, 1)));
  ++script->ticks;
  // A screen that never returns would hang the test: end it with a plain click, released first.
  if (script->ticks >= give_up_ticks) {
    script->phases = {{0, -1, script->ticks % 2}};
  }
  mouse_b = script->now().mouse;
}

class CrashScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    init_allegro_for_tests();
    set_game_palette();
    set_text_background(-1);
    screen = create_bitmap(640, 480);
    picture = create_bitmap(640, 480);
    for (int y = 0; y < 480; ++y) hline(picture, 0, y, 639, 64 + y % 64);
    blit(picture, screen, 0, 0, 0, 0, 640, 480);
    platform_seams().key_state = scripted_key;
    support_seams().crash_pause = scripted_pause;
  }
  void TearDown() override {
    platform_seams().key_state = nullptr;
    support_seams().crash_pause = nullptr;
    mouse_b = 0;
    destroy_bitmap(screen);
    destroy_bitmap(picture);
    screen = nullptr;
    script = nullptr;
  }

  // Runs the crash screen with the player's actions; returns how many ticks it waited.
  int run(input_script& s) {
    script = &s;
    mouse_b = s.now().mouse;
    crash_screen("Couldn't create bitmap");
    return s.ticks;
  }

  BITMAP* picture = nullptr;
};

TEST_F(CrashScreen, SlidesThePictureDownUnderAFramedBlackBarWithTheMessage) {
  input_script s({{0, -1, 0}, {3, KEY_SPACE, 0}});
  run(s);

  for (int y = 50; y < 480; ++y)
    for (int x : {0, 317, 639}) ASSERT_EQ(getpixel(screen, x, y), getpixel(picture, x, y - 50)) << x << "," << y;

  // The bar as the player should see it, drawn here from its description.
  BITMAP* bar = create_bitmap(640, 50);
  int red = 4, black = 0;
  for (int i = 0; i < 256; ++i) {
    RGB c;
    get_color(i, &c);
    if (c.r == 63 && c.g == 0 && c.b == 0) { red = i; break; }
  }
  for (int i = 0; i < 256; ++i) {
    RGB c;
    get_color(i, &c);
    if (c.r == 0 && c.g == 0 && c.b == 0) { black = i; break; }
  }
  clear_to_color(bar, black);
  rectfill(bar, 0, 0, 639, 2, red);     // top
  rectfill(bar, 0, 45, 639, 47, red);   // bottom: the frame encloses rows 0-47
  rectfill(bar, 0, 3, 2, 44, red);      // left
  rectfill(bar, 637, 3, 639, 44, red);  // right
  textout_centre_ex(bar, font, "Software failure!", 320, 12, red, -1);
  textout_centre_ex(bar, font, "Guru meditation: Couldn't create bitmap", 320, 28, red, -1);

  int differing = 0;
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 640; ++x) {
      RGB want, got;
      get_color(getpixel(bar, x, y), &want);
      get_color(getpixel(screen, x, y), &got);
      if (want.r != got.r || want.g != got.g || want.b != got.b) ++differing;
    }
  EXPECT_EQ(differing, 0);
  destroy_bitmap(bar);
}

TEST_F(CrashScreen, FrameBlinksOneSecondRedOneSecondBlackStartingRed) {
  input_script s({{0, -1, 0}, {450, KEY_ENTER, 0}});
  EXPECT_EQ(run(s), 450);
  for (int tick = 0; tick < 450; ++tick)
    ASSERT_EQ(s.frame_was_red[tick], tick % 200 < 100) << "tick " << tick;
}

// Keys held when the crash came must all be let go before a press counts; going from one held key
// to another is no release. Modifiers (codes 103-114) count as keys both ways.
TEST_F(CrashScreen, AKeyHeldFromBeforeDoesNotEndItTheNextPressDoes) {
  constexpr int none = -1;
  struct {
    std::vector<input_phase> phases;
    int ends_at;
  } cases[] = {
      {{{0, KEY_UP, 0}, {150, none, 0}, {160, KEY41_RCONTROL, 0}}, 160},
      {{{0, KEY41_LSHIFT, 0}, {40, KEY_ESC, 0}, {60, none, 0}, {70, KEY_ESC, 0}}, 70},
      {{{0, KEY41_CAPSLOCK, 0}, {300, none, 0}, {420, KEY_A, 0}}, 420},
      {{{0, none, 0}, {7, KEY41_CAPSLOCK, 0}}, 7},
  };
  for (const auto& c : cases) {
    input_script s(c.phases);
    blit(picture, screen, 0, 0, 0, 0, 640, 480);
    EXPECT_EQ(run(s), c.ends_at) << "first held key " << c.phases[0].key;
  }
}

TEST_F(CrashScreen, MouseButtonsCountLikeKeys) {
  input_script s({{0, -1, 1}, {20, -1, 0}, {30, -1, 2}});
  EXPECT_EQ(run(s), 30);
}

} // namespace
