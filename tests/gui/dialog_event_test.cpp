// The one door of a dialog's key events: the focused gadget's own keys first, then each group
// around it out to the root; what none takes, Escape, Enter and Tab, handled once at the door.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "gui/dialog.h"
#include "gui/gridgroup.h"
#include "gui_test_support.h"

namespace {

std::vector<std::string> heard; // "name:what", in the order it happened

// A leaf that takes the keys it is given and notes every key and activation.
class noting_leaf : public g_gadget {
 public:
  noting_leaf(const char* name, std::set<int> takes = {}, int closing_code = 0)
      : name_(name), takes_(std::move(takes)) {
    fixed_w = fixed_h = 10;
    code = closing_code;
  }
  bool key(int, int scancode) override {
    heard.push_back(name_ + ":key " + std::to_string(scancode) + " mod " +
                    std::to_string(key_modifiers()));
    return takes_.count(scancode) > 0;
  }
  void activate(int how) override {
    heard.push_back(name_ + ":activate " + std::to_string(how));
    g_gadget::activate(how);
  }

 private:
  std::string name_;
  std::set<int> takes_;
};

// A group that notes its keys and takes some itself (as a menu takes Up and Down).
class noting_group : public g_gridgroup {
 public:
  noting_group(const char* name, std::set<int> takes = {})
      : g_gridgroup(1, false, false), name_(name), takes_(std::move(takes)) {}
  bool key(int, int scancode) override {
    heard.push_back(name_ + ":key " + std::to_string(scancode));
    return takes_.count(scancode) > 0;
  }
  void activate(int how) override {
    heard.push_back(name_ + ":activate " + std::to_string(how));
    g_gridgroup::activate(how);
  }

 private:
  std::string name_;
  std::set<int> takes_;
};

// What the gadgets note of a key: a leaf with the modifiers it was handed, a group without.
std::string leaf(const char* name, int code, int modifiers = 0) {
  return std::string(name) + ":key " + std::to_string(code) + " mod " + std::to_string(modifiers);
}
std::string group(const char* name, int code) {
  return std::string(name) + ":key " + std::to_string(code);
}

g_event key_event(int code, int modifiers = 0) {
  g_event e;
  e.code = code;
  e.modifiers = modifiers;
  return e;
}

TEST(dialog_event, escape_enter_and_tab_are_handled_once_at_the_door) {
  init_allegro_for_tests();
  struct {
    const char* what;
    int code, modifiers;
    bool used;
    int closed;                    // the root's closing code afterwards (0: still open)
    const char* focus_after;       // the leaf with the focus afterwards
    std::vector<std::string> heard;
  } cases[] = {
      {"Escape closes the dialog", KEY_ESC, 0, true, DIALOG_ESCAPE, "b",
       {leaf("b", KEY_ESC), group("inner", KEY_ESC), group("root", KEY_ESC)}},
      {"Enter activates the focused gadget, which closes with its code", KEY_ENTER, 0, true, 7,
       "b", {leaf("b", KEY_ENTER), group("inner", KEY_ENTER), group("root", KEY_ENTER),
             "b:activate 3"}},
      {"Tab moves the focus on in the innermost group", KEY_TAB, 0, true, 0, "c",
       {leaf("b", KEY_TAB), group("inner", KEY_TAB), group("root", KEY_TAB)}},
      {"Tab at the end of the inner group moves on in the root", KEY_TAB, 0, true, 0, "d",
       {leaf("c", KEY_TAB), group("inner", KEY_TAB), group("root", KEY_TAB)}},
      {"Tab at the end of the root goes nowhere", KEY_TAB, 0, false, 0, "d",
       {leaf("d", KEY_TAB), group("root", KEY_TAB)}},
      {"Shift+Tab goes back into the inner group, on its last", KEY_TAB, key_mod_shift, true, 0,
       "c", {leaf("d", KEY_TAB, key_mod_shift), group("root", KEY_TAB)}},
      {"Shift+Tab within it", KEY_TAB, key_mod_shift, true, 0, "b",
       {leaf("c", KEY_TAB, key_mod_shift), group("inner", KEY_TAB), group("root", KEY_TAB)}},
      {"a key the focused gadget takes goes no further", KEY_SPACE, 0, true, 0, "b",
       {leaf("b", KEY_SPACE)}},
      {"a key a group takes stops there", KEY_DOWN, key_mod_ctrl, true, 0, "b",
       {leaf("b", KEY_DOWN, key_mod_ctrl), group("inner", KEY_DOWN)}},
      {"a key the root takes", KEY_PGUP, 0, true, 0, "b",
       {leaf("b", KEY_PGUP), group("inner", KEY_PGUP), group("root", KEY_PGUP)}},
      {"a key nobody takes is not used", KEY_A, 0, false, 0, "b",
       {leaf("b", KEY_A), group("inner", KEY_A), group("root", KEY_A)}},
  };
  // root: a, inner (b, c), d; b closes with 7 when activated, takes Space; the inner group
  // takes Down; the root takes Page Up.
  noting_group root("root", {KEY_PGUP});
  noting_group* inner = new noting_group("inner", {KEY_DOWN});
  noting_leaf* a = new noting_leaf("a");
  noting_leaf* b = new noting_leaf("b", {KEY_SPACE}, 7);
  noting_leaf* c = new noting_leaf("c");
  noting_leaf* d = new noting_leaf("d");
  inner->add(b, c, nullptr);
  root.add(a, inner, d, nullptr);
  root.measure();
  root.place(0, 0, 640, 480);
  root.run = new dialog_run; // as do_dialog gives the root it runs, without running it
  root.focus_gained();
  const std::vector<noting_leaf*> leaves = {a, b, c, d};
  const auto focused = [&]() -> std::string {
    for (noting_leaf* l : leaves)
      if (l->has_flags(G_FOCUS)) return l == a ? "a" : l == b ? "b" : l == c ? "c" : "d";
    return "";
  };
  // Each case starts where the one before left the focus; the first three from b.
  const char* start[] = {"b", "b", "b", nullptr, nullptr, nullptr, nullptr, "b", "b", "b", "b"};
  int i = 0;
  for (const auto& c : cases) {
    if (start[i]) {
      root.set_focus(inner);
      inner->set_focus(b);
    }
    ++i;
    heard.clear();
    root.run->code = 0;
    EXPECT_EQ(dialog_event(&root, key_event(c.code, c.modifiers)), c.used) << c.what;
    EXPECT_EQ(root.run->code, c.closed) << c.what;
    EXPECT_EQ(focused(), c.focus_after) << c.what;
    EXPECT_EQ(heard, c.heard) << c.what;
    EXPECT_EQ(key_modifiers(), 0) << c.what << ": only while a key is handed out";
  }
}

// A root without a focused child: Enter activates the root itself; a leaf root's own Escape
// comes before the door's.
TEST(dialog_event, a_root_without_focus_takes_enter_itself) {
  init_allegro_for_tests();
  noting_group root("root");
  root.code = 4;
  root.add(new noting_leaf("off"));
  static_cast<g_gadget*>(root.children.next)->clear_flags(G_ENABLED);
  root.run = new dialog_run;
  heard.clear();
  EXPECT_TRUE(dialog_event(&root, key_event(KEY_ENTER)));
  EXPECT_EQ(heard, (std::vector<std::string>{group("root", KEY_ENTER), "root:activate 3"}));
  EXPECT_EQ(root.run->code, 4);

  noting_leaf alone("alone", {KEY_ESC});
  alone.run = new dialog_run;
  heard.clear();
  EXPECT_TRUE(dialog_event(&alone, key_event(KEY_ESC, key_mod_alt)));
  EXPECT_EQ(alone.run->code, 0) << "its own Escape: the dialog stays";
  EXPECT_EQ(heard, (std::vector<std::string>{leaf("alone", KEY_ESC, key_mod_alt)}));
}

}  // namespace
