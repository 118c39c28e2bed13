// Scrolled views: layout of the content, arrow-key scrolling, drawing through the view, clicks.
#include "gui/g_virtual.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "gui/g_happyframe.h"
#include "gui/gridgroup.h"
#include "gui_test_support.h"

namespace {

// Content of a given smallest size whose every row has its own colour, and that notes the
// size it was laid out at and where clicks reached it.
class striped_content : public g_gadget {
public:
  int least_w, least_h;
  // Stays -1 until arrange() runs, so a layout that never happened cannot pass for a real size.
  int laid_w = -1, laid_h = -1;
  int last_draw_y = 0;
  std::vector<std::string> log;

  striped_content(int w, int h) : least_w(w), least_h(h) {}
  // Gives 1 to 200, never the 0 that the test bitmap is cleared to. Rows 200 apart share a colour,
  // but any 100 rows in view together differ: row 128 gives 129, row 227 gives 28.
  static int colour_of_row(int row) { return 1 + row % 200; }

  void measure() override {
    min_w = least_w;
    min_h = least_h;
    max_w = max_h = INT_MAX;
  }
  void arrange(int width, int height) override {
    laid_w = width;
    laid_h = height;
  }
  void draw(BITMAP* bmp, int x, int y, int w, int h) override {
    last_draw_y = y;
    // Paints all h rows, hidden ones included, so only the clip rectangle keeps them inside the
    // view.
    for (int row = 0; row < h; ++row) hline(bmp, x, y + row, x + w - 1, colour_of_row(row));
  }
  bool mouse_down(int x, int y, int, int) override {
    log.push_back("down " + std::to_string(x) + "," + std::to_string(y));
    return true;
  }
  bool mouse_up(int x, int y, int, int) override {
    log.push_back("up " + std::to_string(x) + "," + std::to_string(y));
    return true;
  }
  void mouse_move(int x, int y) override {
    log.push_back("move " + std::to_string(x) + "," + std::to_string(y));
  }
};

// A 4-pixel border around a 100 x 100 view onto content at least 50 x 300.
class ScrolledView : public gui_screen_test {
protected:
  g_happyframe_group border{false};
  // Owned and deleted by the view. It must stay declared above the view, because members are
  // initialised in this order and the view's constructor takes the pointer.
  striped_content* content = new striped_content(50, 300);
  g_container view{content};

  void SetUp() override {
    gui_screen_test::SetUp();
    view.frame = &border;
    view.fixed_w = view.fixed_h = 108;
    view.measure();
    view.place(0, 0, 108, 108);
  }
};

TEST_F(ScrolledView, ShrinksToOneVisiblePixelAndGrowsAsFarAsTheContent) {
  g_container loose{new striped_content(50, 300)};
  loose.frame = &border;
  loose.measure();
  // Two 4-pixel borders and one pixel of view; the content's own minimum of 50 x 300 does not
  // count, since it can be scrolled.
  EXPECT_EQ(loose.min_w, 8 + 1);
  EXPECT_EQ(loose.min_h, 8 + 1);
  EXPECT_EQ(loose.max_w, INT_MAX);

  // A view of content with a bounded size is bounded by it plus the border.
  struct bounded : striped_content {
    using striped_content::striped_content;
    void measure() override {
      // Sets both maxima to INT_MAX, so it has to run before the two limits below.
      striped_content::measure();
      max_w = 70;
      max_h = 320;
    }
  };
  g_container tight{new bounded(50, 300)};
  tight.frame = &border;
  tight.measure();
  EXPECT_EQ(tight.max_w, 8 + 70);
  EXPECT_EQ(tight.max_h, 8 + 320);
}

TEST_F(ScrolledView, ContentNarrowerThanTheViewIsLaidOutAtTheViewWidth) {
  EXPECT_EQ(view.view_w, 100);
  EXPECT_EQ(view.view_h, 100);
  // Each side is the larger of the content's minimum and the view: 100 over 50 across, 300 over
  // 100 down.
  EXPECT_EQ(view.content_w, 100);
  EXPECT_EQ(view.content_h, 300);
  EXPECT_EQ(content->laid_w, 100);
  EXPECT_EQ(content->laid_h, 300);

  // Not used by name, yet needed: constructing it routes key-state reads to the script, where no
  // Shift is held.
  scripted_input input;
  EXPECT_TRUE(view.key(0, KEY_RIGHT));
  EXPECT_EQ(view.scroll_x, 0) << "nothing to scroll sideways";
  EXPECT_TRUE(view.key(0, KEY_LEFT));
  EXPECT_EQ(view.scroll_x, 0);
}

// A key as the dialog hands it to the view, with the modifiers held.
bool hand_key(g_gadget& view, int code, int modifiers = 0) {
  g_event e;
  e.code = code;
  e.modifiers = modifiers;
  return dialog_event(&view, e);
}

TEST_F(ScrolledView, ShiftDownScrolls128AtATimeAndStopsAtTheEnd) {
  const int expected_down[] = {128, 200, 200}; // content 300 high in a view 100 high
  for (int expected : expected_down) {
    EXPECT_TRUE(hand_key(view, KEY_DOWN, key_mod_shift));
    EXPECT_EQ(view.scroll_y, expected);
  }
  EXPECT_TRUE(hand_key(view, KEY_UP));
  EXPECT_EQ(view.scroll_y, 184) << "one plain step of 16";
  EXPECT_TRUE(hand_key(view, KEY_UP, key_mod_shift | key_mod_ctrl));
  EXPECT_EQ(view.scroll_y, 56);
  EXPECT_TRUE(hand_key(view, KEY_UP, key_mod_shift));
  EXPECT_EQ(view.scroll_y, 0);
  EXPECT_TRUE(view.key(0, KEY_DOWN)) << "its own key() reads no modifier outside an event";
  EXPECT_EQ(view.scroll_y, 16);

  // Keys other than the arrows are left to others, Escape and Enter included.
  for (int other : {KEY_ESC, KEY_ENTER, KEY_TAB, KEY_A}) EXPECT_FALSE(view.key(0, other));
}

TEST_F(ScrolledView, DrawsTheScrolledContentInsideTheBorderOnly) {
  view.scroll_y = 128;
  BITMAP* bmp = create_bitmap(120, 120);
  clear_to_color(bmp, 0);
  // Drawn at 5,6 though placed at 0,0, so the inside runs from 9,10 to 108,109. Unclipped, the
  // content would cover y = 10 - 128 = -118 to 181 and overwrite the pixels probed at x = 60.
  view.draw(bmp, 5, 6, 108, 108);
  // The view's first row shows content row 128, its last row content row 227.
  EXPECT_EQ(getpixel(bmp, 9, 10), striped_content::colour_of_row(128));
  EXPECT_EQ(getpixel(bmp, 108, 109), striped_content::colour_of_row(227));
  // The border is the painter's, not the content's; nothing spills outside the gadget.
  EXPECT_EQ(getpixel(bmp, 5, 60), border.shadow);
  EXPECT_EQ(getpixel(bmp, 112, 60), border.highlight);
  EXPECT_EQ(getpixel(bmp, 60, 8), border.base);
  EXPECT_EQ(getpixel(bmp, 60, 112), border.base);
  EXPECT_EQ(getpixel(bmp, 60, 5), 0);
  EXPECT_EQ(getpixel(bmp, 60, 114), 0);
  // The clip rectangle is given back.
  EXPECT_EQ(bmp->cl, 0);
  EXPECT_EQ(bmp->ct, 0);
  EXPECT_EQ(bmp->cr, 120);
  EXPECT_EQ(bmp->cb, 120);
  destroy_bitmap(bmp);
}

TEST_F(ScrolledView, ClicksInsideReachTheContentAtScrolledCoordinates) {
  view.scroll_y = 40;
  EXPECT_TRUE(view.mouse_down(10, 10, 1, 1));
  view.mouse_move(12, 14);
  EXPECT_TRUE(view.mouse_up(12, 14, 0, 1));
  // The 4-pixel border is subtracted and the scroll offset added: y 10 becomes 10 - 4 + 40 = 46,
  // and y 14 becomes 50.
  EXPECT_EQ(content->log, (std::vector<std::string>{"down 6,46", "move 8,50", "up 8,50"}));
}

TEST_F(ScrolledView, AClickInTheBorderGoesToTheViewItself) {
  view.set_flags(G_CLICKABLE);
  EXPECT_TRUE(view.mouse_down(2, 50, 1, 1));
  EXPECT_TRUE(view.has_flags(G_PRESSED)) << "the view's own gadget behaviour";
  EXPECT_TRUE(view.captured);
  EXPECT_TRUE(content->log.empty()) << "the content never saw the press";

  // Undoes the first press, so the next ones meet a view that is not clickable and must turn them
  // down.
  view.clear_flags(G_CLICKABLE | G_PRESSED);
  view.captured = false;
  for (auto at : {std::pair{105, 50}, std::pair{50, 1}, std::pair{50, 106}})
    EXPECT_FALSE(view.mouse_down(at.first, at.second, 1, 1)) << at.first << "," << at.second;
  EXPECT_TRUE(content->log.empty());
}

TEST_F(ScrolledView, TheFocusBelongsToTheContent) {
  EXPECT_TRUE(view.can_focus());
  view.focus_gained();
  EXPECT_TRUE(content->has_flags(G_FOCUS));
  EXPECT_FALSE(view.has_flags(G_FOCUS));
  view.focus_lost();
  EXPECT_FALSE(content->has_flags(G_FOCUS));
  content->clear_flags(G_ENABLED);
  EXPECT_FALSE(view.can_focus());

  g_container empty;
  EXPECT_FALSE(empty.can_focus());
  empty.measure();
  // With neither child nor frame, just the one visible pixel is left.
  EXPECT_EQ(empty.min_w, 1);
}

TEST_F(ScrolledView, OwnsItsChildAndDeletesTheOneItReplaces) {
  struct counted : striped_content {
    int* deaths;
    counted(int* d) : striped_content(10, 10), deaths(d) {}
    ~counted() override { ++*deaths; }
  };
  // Lives outside the block below, because the children's destructors write to it.
  int deaths = 0;
  auto* first = new counted(&deaths);
  {
    g_container holder{first};
    EXPECT_EQ(first->parent, &holder);
    auto* second = new counted(&deaths);
    holder.set_child(second);
    EXPECT_EQ(deaths, 1) << "the first child is deleted when replaced";
    EXPECT_EQ(second->parent, &holder);
    EXPECT_EQ(holder.child, second);
  }
  EXPECT_EQ(deaths, 2) << "the container deletes its child with itself";
}

TEST_F(ScrolledView, ScrollsInARunningDialog) {
  auto* root = new g_gridgroup(1, false, false);
  auto* inner = new striped_content(50, 300);
  auto* shown = new g_container(inner);
  shown->frame = &border;
  shown->fixed_w = shown->fixed_h = 108;
  root->add(shown);

  scripted_input input;
  // Shift covers the first Down but not the second, so the offset ends at 128 + 16 = 144. Separate
  // steps keep that order certain.
  input.hold(1, KEY41_LSHIFT);
  input.type(2, KEY_DOWN);
  input.release(3, KEY41_LSHIFT);
  input.type(4, KEY_DOWN);
  input.type(6, KEY_ESC, 27);
  EXPECT_EQ(run(input, root), -1);
  EXPECT_EQ(shown->scroll_y, 144);
  // The last repaint drew the content 144 rows up from the inside of the border.
  EXPECT_EQ(inner->last_draw_y, shown->y + 4 - 144);
  delete root;
}

} // namespace
