// Keyboard focus travel through groups: Tab and Shift+Tab, nested groups, the root's ends.
#include <gtest/gtest.h>

#include "gui/gridgroup.h"
#include "gui_test_support.h"

namespace {

// A focusable leaf, or a disabled one.
g_gadget* leaf(bool enabled = true) {
  g_gadget* g = new g_gadget;
  g->fixed_w = g->fixed_h = 10;
  if (!enabled) g->clear_flags(G_ENABLED);
  return g;
}

// Tab and Shift+Tab as the dialog loop hands them to the tree.
bool tab(g_gadget* root, int modifiers = 0) {
  g_event e;
  e.code = KEY_TAB;
  e.ascii = '\t';
  e.modifiers = modifiers;
  return dialog_event(root, e);
}
bool shift_tab(g_gadget* root) { return tab(root, key_mod_shift); }

class focus_test : public ::testing::Test {
protected:
  void SetUp() override { init_allegro_for_tests(); }
  // Opens the tree the way do_dialog does, without running it.
  void open(g_gadget* root) {
    root->measure();
    root->place(0, 0, 640, 480);
    root->focus_gained();
    root->focus_enter(G_FORWARD);
  }
};

TEST_F(focus_test, tab_moves_forward_and_stops_at_the_ends_of_the_root) {
  g_gridgroup root(1, false, false);
  g_gadget *a = leaf(), *off = leaf(false), *b = leaf();
  root.add(a, off, b, nullptr);
  open(&root);
  EXPECT_EQ(root.focus, a);
  EXPECT_TRUE(a->has_flags(G_FOCUS));
  EXPECT_TRUE(tab(&root));
  EXPECT_EQ(root.focus, b); // the disabled child is skipped
  EXPECT_FALSE(a->has_flags(G_FOCUS));
  EXPECT_TRUE(b->has_flags(G_FOCUS));
  EXPECT_FALSE(tab(&root)); // no wrap at the root
  EXPECT_EQ(root.focus, b);
  EXPECT_TRUE(shift_tab(&root));
  EXPECT_EQ(root.focus, a);
  EXPECT_FALSE(shift_tab(&root));
  EXPECT_EQ(root.focus, a);
  EXPECT_TRUE(a->has_flags(G_FOCUS));
}

TEST_F(focus_test, tab_goes_through_a_nested_group_before_leaving_it) {
  g_gridgroup root(1, false, false);
  g_gridgroup* inner = new g_gridgroup(1, false, false);
  g_gadget *a = leaf(), *i1 = leaf(), *i2 = leaf(), *b = leaf();
  inner->add(i1, i2, nullptr);
  root.add(a, inner, b, nullptr);
  open(&root);
  EXPECT_EQ(root.focus, a);

  EXPECT_TRUE(tab(&root)); // into the group: focus_enter gives it to its first child
  EXPECT_EQ(root.focus, inner);
  EXPECT_EQ(inner->focus, i1);
  EXPECT_TRUE(i1->has_flags(G_FOCUS));
  EXPECT_TRUE(inner->has_flags(G_FOCUS));

  EXPECT_TRUE(tab(&root)); // within the group
  EXPECT_EQ(root.focus, inner);
  EXPECT_EQ(inner->focus, i2);

  EXPECT_TRUE(tab(&root)); // out of its end, on to the next child of the root
  EXPECT_EQ(root.focus, b);
  EXPECT_EQ(inner->focus, nullptr);
  EXPECT_FALSE(i2->has_flags(G_FOCUS));
  EXPECT_FALSE(inner->has_flags(G_FOCUS));

  EXPECT_TRUE(shift_tab(&root)); // back in: focus_enter(2) picks the group's last child
  EXPECT_EQ(inner->focus, i2);
  EXPECT_TRUE(shift_tab(&root));
  EXPECT_EQ(inner->focus, i1);
  EXPECT_TRUE(shift_tab(&root));
  EXPECT_EQ(root.focus, a);
}

TEST_F(focus_test, a_group_of_disabled_children_is_entered_but_holds_no_focus) {
  g_gridgroup root(1, false, false);
  g_gridgroup* inner = new g_gridgroup(1, false, false);
  inner->add(leaf(false));
  g_gadget *a = leaf(), *b = leaf();
  root.add(a, inner, b, nullptr);
  open(&root);
  EXPECT_TRUE(tab(&root));
  EXPECT_EQ(root.focus, inner); // a plain group takes the focus on its own flag
  EXPECT_EQ(inner->focus, nullptr);
  EXPECT_TRUE(tab(&root));
  EXPECT_EQ(root.focus, b);
}

TEST_F(focus_test, set_focus_refuses_while_the_focus_child_is_captured) {
  g_gridgroup root(1, false, false);
  g_gadget *a = leaf(), *b = leaf();
  root.add(a, b, nullptr);
  open(&root);
  a->captured = true;
  EXPECT_FALSE(root.set_focus(b));
  EXPECT_EQ(root.focus, a);
  EXPECT_FALSE(tab(&root));
  a->captured = false;
  EXPECT_TRUE(root.set_focus(b));
  root.captured = true; // a captured group keeps its focus too
  EXPECT_FALSE(root.set_focus(a));
  EXPECT_TRUE(root.set_focus(b)); // already there
}

TEST_F(focus_test, focus_wraps_only_when_asked) {
  g_gridgroup root(1, false, false);
  g_gadget *a = leaf(), *b = leaf(), *c = leaf(false);
  root.add(a, b, c, nullptr);
  open(&root);
  root.set_focus(b);
  EXPECT_FALSE(root.focus_next(false));
  EXPECT_TRUE(root.focus_next(true));
  EXPECT_EQ(root.focus, a);
  EXPECT_FALSE(root.focus_prev(false));
  EXPECT_TRUE(root.focus_prev(true));
  EXPECT_EQ(root.focus, b);
}

}  // namespace
