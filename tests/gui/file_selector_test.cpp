// The file selector: what a folder lists, what a typed path means, and choosing with the keys.
#include "gui/file_selector.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "gui/group.h"
#include "gui/menu_items.h"
#include "gui_test_support.h"
#include "platform/close_request.h"

namespace {

namespace fs = std::filesystem;
using lines = std::vector<std::string>;

// Gives each test a temporary folder of its own, made after the screen is set up and removed
// before the screen is torn down. The helpers fill it, type into the selector and read back what
// it shows.
class file_selector_test : public gui_screen_test {
 protected:
  void SetUp() override {
    gui_screen_test::SetUp();
    // mkdtemp writes the final name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char name[] = "/tmp/morli-select-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    folder = std::string(name) + "/";
  }
  void TearDown() override {
    // A test that stops early may leave a request pending, and that would keep the dialogs of
    // later tests from opening.
    forget_close_request();
    // With an error code remove_all reports failure without throwing, so the base class is still
    // torn down.
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    gui_screen_test::TearDown();
  }

  // Creates an empty file together with the folders above it: "sub/x.cfg" is enough to make "sub"
  // too.
  void file(const std::string& relative) {
    fs::create_directories(fs::path(folder + relative).parent_path());
    std::FILE* f = std::fopen((folder + relative).c_str(), "w");
    ASSERT_NE(f, nullptr) << relative;
    std::fclose(f);
  }

  // The path line of the selector on the screen now.
  static std::string path_shown() {
    // Finds the path line as the first m_string among the running dialog's children. The texts in
    // brackets stand in when there is none, so a test fails with a readable value instead of
    // following a null pointer.
    auto* menu = dynamic_cast<g_group*>(running_dialog());
    if (!menu) return "(no dialog)";
    node_iterator<g_gadget> it(&menu->children);
    while (g_gadget* c = it.next())
      if (auto* line = dynamic_cast<m_string*>(c)) return line->buffer;
    return "(no path line)";
  }

  // Types the text into the path line from step `at` on; returns the next free step.
  static int type_text(scripted_input& input, int at, const char* text) {
    // Each character takes a step of its own, as the dialog handles one key per step. "sub" typed
    // from step 1 fills steps 1 to 3 and returns 4.
    for (const char* c = text; *c; ++c) input.type(at++, 0, *c);
    return at;
  }

  // Runs the selector from the folder; the result and the chosen path.
  bool select(scripted_input& input, std::string& chosen, const std::string& start = "") {
    // The buffer works both ways: it brings in the starting folder and takes back the choice. It
    // is copied to chosen even on failure, so a test can check that cancelling left it alone.
    char path[1024];
    std::snprintf(path, sizeof path, "%s", start.empty() ? folder.c_str() : start.c_str());
    // This drops any callback set earlier; a test that needs one has to call select_file itself.
    input.on_step = nullptr;
    const bool ok = select_file("Select a score file", "cfg", path, sizeof path);
    chosen = path;
    return ok;
  }

  std::string folder; // ends in '/'
};

// Subfolders are listed whatever they contain, names starting with a dot are left out, and
// capitals sort before small letters. The extension matches in either case but must follow a dot
// and be complete: "cfg" and "x.cfgs" don't pass, and an empty extension lets both in.
TEST_F(file_selector_test, a_folder_lists_its_parent_then_subfolders_then_matching_files) {
  for (const char* f : {"b.cfg", "A.CFG", "notes.txt", ".hidden.cfg", "sub/x.cfg", "Zdir/y.txt",
                        ".git/config", "cfg", "x.cfgs"})
    file(f);
  EXPECT_EQ(file_selector_lines(folder.c_str(), "cfg"),
            (lines{"../", "Zdir/", "sub/", "A.CFG", "b.cfg"}));
  EXPECT_EQ(file_selector_lines(folder.c_str(), ""),
            (lines{"../", "Zdir/", "sub/", "A.CFG", "b.cfg", "cfg", "notes.txt", "x.cfgs"}));
  EXPECT_EQ(file_selector_lines((folder + "sub").c_str(), nullptr), (lines{"../", "x.cfg"}));
  EXPECT_TRUE(file_selector_lines((folder + "missing").c_str(), "cfg").empty());
  const lines root = file_selector_lines("/", "cfg");
  ASSERT_FALSE(root.empty());
  EXPECT_NE(root.front(), "../") << "nothing above the root";
}

TEST_F(file_selector_test, a_typed_path_is_read_from_the_listed_folder) {
  file("sub/inner.cfg");
  // HOME may be unset, and a std::string must not be built from null. With an empty home the last
  // case expects "~" to stay an ordinary folder name.
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  struct path_case {
    std::string from, typed, meant;
  };
  const path_case cases[] = {
      {"/a/b/", "c.cfg", "/a/b/c.cfg"},
      {"/a/b/", "../c.cfg", "/a/c.cfg"},
      {"/a/b/", "/x/./y/../z.cfg", "/x/z.cfg"},
      {"/a/b/", "..", "/a/"},
      {"/a/b/", "", "/a/b/"},
      {"/a/b/", "/../../", "/"},
      {"/a/b", "c", "/a/b/c"},
      {"/a/b/", "d//e/", "/a/b/d/e/"},
      {folder, "sub", folder + "sub/"}, // a folder there gets its slash
      {folder, "sub/inner.cfg", folder + "sub/inner.cfg"},
      {"/a/", "~/q.cfg", home.empty() ? "/a/~/q.cfg" : fs::path(home + "/q.cfg").lexically_normal().string()},
  };
  // The path is tidied as text, so most of these folders needn't exist. The disk matters for
  // "sub", which gets its slash because it is a folder there.
  for (const path_case& c : cases)
    EXPECT_EQ(resolved_path(c.from, c.typed), c.meant) << c.from << " + " << c.typed;
}

TEST_F(file_selector_test, a_folder_typed_with_tab_is_listed_and_a_file_in_it_chosen) {
  file("sub/inner.cfg");
  file("top.cfg");
  scripted_input input;
  std::vector<std::string> seen;
  int step = type_text(input, 1, "sub");
  input.type(step++, KEY_TAB, 9);   // lists sub/ and moves on to the list, on "../"
  input.type(step++, KEY_DOWN);     // "inner.cfg"
  input.type(step++, KEY_ENTER, 13);
  std::string chosen;
  char path[1024];
  std::snprintf(path, sizeof path, "%s", folder.c_str());
  // The callback runs before the step's key, so seen[n] shows the line as step n left it. Steps
  // 1-3 type "sub", Tab is step 4 and Down step 5, hence the checks on seen[4] and seen[5].
  input.on_step = [&](int) { seen.push_back(path_shown()); };
  EXPECT_TRUE(select_file("Select a score file", "cfg", path, sizeof path));
  EXPECT_EQ(std::string(path), folder + "sub/inner.cfg");
  ASSERT_GE(seen.size(), 6u);
  EXPECT_EQ(seen[0], folder) << "the path line starts on the folder";
  EXPECT_EQ(seen[4], folder + "sub/") << "Tab listed the typed folder";
  EXPECT_EQ(seen[5], folder + "sub/inner.cfg") << "the selected file is on the path line";
}

TEST_F(file_selector_test, enter_lists_a_typed_folder_and_chooses_a_typed_file_even_a_missing_one) {
  file("sub/inner.cfg");
  scripted_input input;
  // The Enter of step 4 lists sub/, and the name typed in steps 5 to 15 is then read from there.
  // The Enter of step 16 accepts it although no such file exists.
  int step = type_text(input, 1, "sub");
  input.type(step++, KEY_ENTER, 13); // a folder: listed, the line stays in use
  step = type_text(input, step, "nothere.cfg");
  input.type(step++, KEY_ENTER, 13);
  std::string chosen;
  EXPECT_TRUE(select(input, chosen));
  EXPECT_EQ(chosen, folder + "sub/nothere.cfg");
}

TEST_F(file_selector_test, the_list_walks_into_folders_and_back_up) {
  file("a/deeper/z.cfg");
  file("m.cfg");
  scripted_input input;
  int step = 1;
  // A newly listed folder starts on "../", so one Down reaches its first real entry. At the start
  // the path line is in use, which is why "a/" needs two.
  for (const int k : {KEY_DOWN, KEY_DOWN, KEY_ENTER, // into the list, on "a/": entered
                      KEY_DOWN, KEY_ENTER,           // "deeper/"
                      KEY_DOWN, KEY_ENTER})          // "z.cfg": chosen
    input.type(step++, k, k == KEY_ENTER ? 13 : 0);
  std::string chosen;
  EXPECT_TRUE(select(input, chosen));
  EXPECT_EQ(chosen, folder + "a/deeper/z.cfg");

  // A new script starts counting at step 1 again, so the second run can't be upset by the steps
  // the first one used.
  scripted_input up;
  step = 1;
  for (const int k : {KEY_DOWN, KEY_ENTER,  // "../" from a/deeper/: a/
                      KEY_DOWN, KEY_ENTER,  // "deeper/" again
                      KEY_UP})              // Up from "../" leaves the list for the path line
    up.type(step++, k, k == KEY_ENTER ? 13 : 0);
  step = type_text(up, step, "z.cfg");
  up.type(step++, KEY_ENTER, 13);
  EXPECT_TRUE(select(up, chosen, folder + "a/deeper/"));
  EXPECT_EQ(chosen, folder + "a/deeper/z.cfg");
}

TEST_F(file_selector_test, cancel_escape_and_a_close_request_choose_nothing) {
  file("one.cfg");
  struct leave_case {
    const char* what;
    std::vector<int> keys;
    bool close_request;
  };
  const leave_case cases[] = {
      {"Cancel", {KEY_UP, KEY_ENTER}, false}, // Up from the path line wraps to "Cancel"
      {"Escape", {KEY_ESC}, false},
      {"a close request", {}, true},
  };
  for (const leave_case& c : cases) {
    scripted_input input;
    int step = 1;
    for (const int k : c.keys) input.type(step++, k, k == KEY_ENTER ? 13 : k == KEY_ESC ? 27 : 0);
    // The request is raised before the selector starts, so this case covers a selector that never
    // opens. The path and the screen must come out the same as after Cancel or Escape.
    if (c.close_request) note_close_request();
    BITMAP* before = copy_screen();
    std::string chosen;
    EXPECT_FALSE(select(input, chosen)) << c.what;
    EXPECT_EQ(chosen, folder) << c.what << ": the path is left as it was";
    EXPECT_EQ(differing_pixels(before, display), 0) << c.what;
    destroy_bitmap(before);
    forget_close_request();
  }
}

// Enter on "Ok" acts on whatever the path line means at that moment. As long as that is a folder,
// it is listed and the selector stays open; only a file ends it.
TEST_F(file_selector_test, ok_on_a_folder_opens_it_and_on_a_file_chooses_it) {
  file("sub/inner.cfg");
  scripted_input input;
  int step = type_text(input, 1, "sub/");
  input.type(step++, KEY_UP);        // Up from the path line wraps to "Cancel"
  input.type(step++, KEY_UP);        // "Ok"
  input.type(step++, KEY_ENTER, 13); // on a folder: it is listed, the list in use on "../"
  input.type(step++, KEY_DOWN);      // "inner.cfg"
  input.type(step++, KEY_ENTER, 13); // chosen
  std::string chosen;
  EXPECT_TRUE(select(input, chosen));
  EXPECT_EQ(chosen, folder + "sub/inner.cfg");
}

}  // namespace
