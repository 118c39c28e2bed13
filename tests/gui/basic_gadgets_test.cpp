// Rectangles, spacers, texts and buttons: sizes, drawing and the button's code.
#include <gtest/gtest.h>

#include "gui/gui.h"
#include "gui_test_support.h"

namespace {

// Exercises the plain gadgets in two ways: by calling measure and draw directly and comparing
// sizes and pixels, and by running whole dialogs from scripted input. Measuring comes before sizes
// are read, and a gadget's frame adds its insets to the content. The insets here all differ, so a
// swapped side shows up: 1 + 2 gives 3 across and 3 + 4 gives 7 down.
struct bordered : g_frame {
  bordered() { inset_left = 1, inset_right = 2, inset_top = 3, inset_bottom = 4; }
};

// A size of 0 means stretchable: the minimum is just the insets and the maximum is unbounded. A
// given size pins both ends, so 10 by 20 becomes 13 by 27.
TEST(basic_gadgets_test, rectangle_sizes_fixed_or_stretchable) {
  init_allegro_for_tests();
  bordered border;
  g_rectangle stretchy(0, 0);
  stretchy.frame = &border;
  stretchy.measure();
  EXPECT_EQ(stretchy.min_w, 3);
  EXPECT_EQ(stretchy.min_h, 7);
  EXPECT_EQ(stretchy.max_w, INT_MAX);
  EXPECT_EQ(stretchy.max_h, INT_MAX);
  g_rectangle fixed(10, 20);
  fixed.frame = &border;
  fixed.measure();
  EXPECT_EQ(fixed.min_w, 13);
  EXPECT_EQ(fixed.max_w, 13);
  EXPECT_EQ(fixed.min_h, 27);
  EXPECT_EQ(fixed.max_h, 27);
}

TEST(basic_gadgets_test, spacer_makes_a_row_of_its_height_that_the_focus_skips) {
  init_allegro_for_tests();
  gui_static_init();
  m_menu menu(new m_text("A", 1, nullptr), new g_spacer(0, 8), new m_text("B", 2, nullptr), nullptr);
  menu.measure();
  menu.place(0, 0, 640, 480);
  g_gadget* spacer = static_cast<g_gadget*>(nth(&menu.children, 1));
  EXPECT_EQ(spacer->h, 8);
  EXPECT_EQ(menu.row_size[1], 8);
  EXPECT_FALSE(spacer->can_focus());
  menu.focus_enter(G_FORWARD);
  EXPECT_EQ(menu.focus, nth(&menu.children, 0));
  g_event tab;
  tab.code = KEY_TAB;
  // Tab starts on the first text and must land on child 2, passing over the spacer at child 1.
  EXPECT_TRUE(dialog_event(&menu, tab));
  EXPECT_EQ(menu.focus, nth(&menu.children, 2));
}

TEST(basic_gadgets_test, text_lines_width_and_height) {
  init_allegro_for_tests();
  // The trailing newline opens an empty third line, which counts towards the height.
  g_text text("ab\nlonger line\n");
  EXPECT_EQ(text.line_count, 3);
  EXPECT_STREQ(text.lines[0], "ab");
  EXPECT_STREQ(text.lines[1], "longer line");
  EXPECT_STREQ(text.lines[2], "");
  text.measure();
  EXPECT_EQ(text.min_w, text_length(font, "longer line"));
  EXPECT_EQ(text.max_w, INT_MAX);
  EXPECT_EQ(text.min_h, 3 * text_height(font));
  EXPECT_EQ(text.max_h, text.min_h);

  bordered border;
  text.frame = &border;
  // Null text leaves no lines at all, so only the border's 3 by 7 remains.
  text.set_text(nullptr);
  EXPECT_EQ(text.line_count, 0);
  EXPECT_EQ(text.lines, nullptr);
  text.measure();
  EXPECT_EQ(text.min_h, 7);
  EXPECT_EQ(text.min_w, 3);
}

TEST(basic_gadgets_test, text_draws_each_line_centred_in_the_colour_of_its_state) {
  init_allegro_for_tests();
  g_text text("I\nI");
  text.normal_colour = 9;
  text.focus_colour = 10;
  text.disabled_colour = 11;
  BITMAP* bmp = create_bitmap(41, 40);
  // Gives the leftmost and rightmost column holding the colour in rows row_from up to but not
  // including row_to. If none is found, the right edge stays -1, which the checks below rely on.
  auto lit_columns = [&](int colour, int row_from, int row_to) {
    int lo = 1000, hi = -1;
    for (int y = row_from; y < row_to; ++y)
      for (int x = 0; x < bmp->w; ++x)
        if (getpixel(bmp, x, y) == colour) lo = std::min(lo, x), hi = std::max(hi, x);
    return std::make_pair(lo, hi);
  };
  clear_to_color(bmp, 0);
  text.draw(bmp, 0, 0, 41, 40);
  int line = text_height(font);
  auto first = lit_columns(9, 0, line);
  auto second = lit_columns(9, line, 2 * line);
  ASSERT_GE(first.second, 0);
  EXPECT_EQ(first, second);
  int reference = text_length(font, "I");
  BITMAP* alone = create_bitmap(reference, line);
  clear_to_color(alone, 0);
  // Drawn alone to find how many blank columns the glyph has on its left.
  textout_ex(alone, font, "I", 0, 0, 9, -1);
  int lo = 1000;
  for (int y = 0; y < line; ++y)
    for (int x = 0; x < reference; ++x)
      if (getpixel(alone, x, y) == 9) lo = std::min(lo, x);
  // Column 20 is the middle of the 41 wide bitmap; the text starts half its width before that, and
  // the glyph's blank columns come on top.
  EXPECT_EQ(first.first, 20 - reference / 2 + lo);
  clear_to_color(bmp, 0);
  text.set_flags(G_FOCUS);
  text.draw(bmp, 0, 0, 41, 40);
  EXPECT_GE(lit_columns(10, 0, line).second, 0);
  clear_to_color(bmp, 0);
  // Focus is cleared along with enabled, so the disabled colour is tested without a competing
  // state.
  text.clear_flags(G_FOCUS | G_ENABLED);
  text.draw(bmp, 0, 0, 41, 40);
  EXPECT_GE(lit_columns(11, 0, line).second, 0);
  EXPECT_LT(lit_columns(9, 0, 40).second, 0);
  destroy_bitmap(alone);
  destroy_bitmap(bmp);
}

using button_test = gui_screen_test;

TEST_F(button_test, a_button_closes_the_dialog_with_its_code_by_enter_or_click) {
  {
    scripted_input input;
    g_gridgroup root(1, false, false);
    root.add(new g_button("OK", 7));
    input.type(1, KEY_ENTER, 13);
    EXPECT_EQ(run(input, &root), 7);
  }
  {
    scripted_input input;
    g_gridgroup root(1, false, false);
    g_button* ok = new g_button("OK", 7);
    root.add(ok);
    // The script needs click coordinates before the dialog runs, so the root is laid out here
    // first.
    root.measure();
    root.place(0, 0, 640, 480);
    input.mouse(1, root.x + 1, root.y + 1, G_BUTTON_LEFT);
    input.mouse(2, root.x + 1, root.y + 1, 0);
    EXPECT_EQ(run(input, &root), 7);
  }
}

TEST_F(button_test, a_default_frame_gadget_draws_only_its_content) {
  g_gadget plain;
  plain.measure();
  EXPECT_EQ(plain.min_w, 0);
  EXPECT_EQ(plain.max_h, 0);
  BITMAP* before = copy_screen();
  plain.draw(display, 10, 10, 100, 100);
  // Even the focus and pressed states must leave the screen untouched.
  plain.set_flags(G_FOCUS | G_PRESSED);
  plain.draw(display, 10, 10, 100, 100);
  EXPECT_EQ(differing_pixels(before, display), 0);
  destroy_bitmap(before);
}

}  // namespace
