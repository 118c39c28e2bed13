// The file menu: which files are listed, in what order, through links, and choosing one.
#include "gui/m_filemenu.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "gui/menu_items.h"
#include "gui_test_support.h"

namespace {

namespace fs = std::filesystem;
using lines = std::vector<std::string>;

// Gives an empty string when getcwd fails, for instance on a path that does not fit the buffer.
std::string working_folder() {
  char buffer[4096];
  return getcwd(buffer, sizeof buffer) ? buffer : "";
}

class FileMenuListing : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to be a writable array: mkdtemp replaces the X characters in place with the name it
    // picked.
    char name[] = "/tmp/morli-files-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    folder = name;
    cwd_before = working_folder();
  }
  void TearDown() override {
    // Checked after every test of this fixture, so a walk that changed folder and did not return
    // is caught whatever it listed.
    EXPECT_EQ(working_folder(), cwd_before) << "the working folder must be left alone";
    // With an error code passed in, a failed removal does not throw out of the teardown. Links are
    // removed without being followed, so the loops made below do no harm.
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  void file(const std::string& relative) {
    fs::create_directories(fs::path(folder + "/" + relative).parent_path());
    FILE* f = std::fopen((folder + "/" + relative).c_str(), "w");
    ASSERT_NE(f, nullptr) << relative;
    std::fclose(f);
  }
  void dir(const std::string& relative) { fs::create_directories(folder + "/" + relative); }
  // The target is stored as written, so a relative one such as ".." is resolved from the folder
  // that holds the link.
  void link(const std::string& relative, const std::string& target) {
    fs::create_directory_symlink(target, folder + "/" + relative);
  }

  lines list() { return filemenu_lines(folder.c_str()); }

  std::string folder;
  std::string cwd_before;
};

TEST_F(FileMenuListing, FilesOfTheFolderComeFirstThenByteOrder) {
  file("b");
  file("A");
  file("c/z");
  EXPECT_EQ(list(), (lines{"A", "b", "c\\z"}));

  // A subfolder sorts after every file of the folder even where its name sorts first, and
  // upper case comes before lower case.
  file("0dir/y");
  file("0dir/Y");
  file("c/deeper/x");
  file("a");
  // Within the subfolders the whole path is compared: "c\deeper\x" precedes "c\z" because 'd' is
  // below 'z'.
  EXPECT_EQ(list(), (lines{"A", "a", "b", "0dir\\Y", "0dir\\y", "c\\deeper\\x", "c\\z"}));
}

TEST_F(FileMenuListing, NamesBeginningWithADotNeverAppear) {
  file(".hidden");
  // The file's own name has no dot; the folder's dot is enough to hide what is inside.
  file(".git/config");
  file("visible/.secret");
  file("visible/shown");
  // Skipping just "." and ".." would let this name through.
  file("..odd");
  EXPECT_EQ(list(), (lines{"visible\\shown"}));
}

TEST_F(FileMenuListing, NoMoreThan256FilesAreListed) {
  for (int i = 0; i < 200; ++i) file("top" + std::to_string(i));
  for (int i = 0; i < 100; ++i) file("sub/inner" + std::to_string(i));
  const lines listed = list();
  EXPECT_EQ(listed.size(), 256u);
  // Which 256 depends on the platform's listing order; whichever they are, each appears once.
  EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()).size(), 256u);
  int nested = 0;
  for (const std::string& line : listed) nested += line.rfind("sub\\inner", 0) == 0;
  // At most 200 of the 256 places can go to the top files, which leaves at least 56 for the nested
  // ones.
  EXPECT_GE(nested, 56);
  EXPECT_LE(nested, 100);
}

TEST_F(FileMenuListing, LinksBackToTheFolderOrItsParentsEndTheWalk) {
  file("f");
  file("sub/g");
  // All three links lead to a folder the walk is already inside. Following them would add lines
  // such as "sub\self\g" without end.
  link("sub/self", folder + "/sub");
  link("sub/up", "..");
  link("loop", ".");
  EXPECT_EQ(list(), (lines{"f", "sub\\g"}));
}

TEST_F(FileMenuListing, ALinkAboveTheFolderIsListedOnceAndFinishes) {
  // outer/ holds the listed folder and a file; the listed folder links up to outer/.
  dir("listed");
  file("beside");
  link("listed/up", "..");
  file("listed/own");
  const lines listed = filemenu_lines((folder + "/listed").c_str());
  // Going up through the link finds "beside", but also "listed" again. The walk stops there, so no
  // "up\listed\own" appears.
  EXPECT_EQ(listed, (lines{"own", "up\\beside"}));
}

TEST_F(FileMenuListing, PipesDevicesAndBrokenLinksAreSkipped) {
  file("real");
  ASSERT_EQ(mkfifo((folder + "/pipe").c_str(), 0600), 0); // opening it would wait for a writer
  fs::create_symlink(folder + "/nowhere", folder + "/broken");
  // A link to a regular file is listed under the link's own name, unlike the broken one above.
  fs::create_symlink(folder + "/real", folder + "/alias");
  EXPECT_EQ(list(), (lines{"alias", "real"}));
}

TEST_F(FileMenuListing, WhatCannotBeListedGivesNoLines) {
  file("plain");
  EXPECT_TRUE(filemenu_lines((folder + "/missing").c_str()).empty());
  EXPECT_TRUE(filemenu_lines((folder + "/plain").c_str()).empty());
  EXPECT_TRUE(filemenu_lines("").empty());
  EXPECT_TRUE(filemenu_lines(nullptr).empty());
}

TEST_F(FileMenuListing, PathsTooLongToHandBackAreLeftOut) {
  // Six folders of 200 characters: the file in the sixth would need 1207 characters.
  std::string path;
  for (int level = 0; level < 6; ++level) {
    // The path grows with each round, so every folder lies inside the previous one and holds its
    // own "f".
    path += std::string(200, (char)('a' + level)) + "/";
    file(path + "f");
  }
  const lines listed = list();
  ASSERT_EQ(listed.size(), 5u);
  size_t longest = 0;
  for (const std::string& line : listed) longest = std::max(longest, line.size());
  // Five folders of 200 characters, each with a separator, plus "f" make 1006 characters.
  EXPECT_EQ(longest, 5u * 201 + 1) << "the deepest that fits is kept";
}

// The menu itself, run like a player would.
class FileMenuDialog : public gui_screen_test {
 protected:
  void SetUp() override {
    gui_screen_test::SetUp();
    char name[] = "/tmp/morli-files-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    folder = name;
    // Made out of order on purpose of the check: the menu has to sort "A" before "b" itself.
    for (const char* f : {"b", "A", "c/z"}) {
      fs::create_directories(fs::path(folder + "/" + f).parent_path());
      std::fclose(std::fopen((folder + "/" + f).c_str(), "w"));
    }
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    gui_screen_test::TearDown();
  }
  std::string folder;
};

TEST_F(FileMenuDialog, LinesAreChoicesAndEnterFillsTheChosenPath) {
  m_filemenu menu(folder.c_str());
  // The lines exist as soon as the menu is constructed, before any dialog runs. A wrong count ends
  // the test here, ahead of the unchecked casts below.
  ASSERT_EQ(count(&menu.children), 3);
  const char* expected[] = {"A", "b", "c\\z"};
  for (int i = 0; i < 3; ++i) {
    m_text* line = static_cast<m_text*>(nth(&menu.children, i));
    ASSERT_NE(line, nullptr);
    EXPECT_STREQ(line->text, expected[i]);
    // The code of the chosen line is what the dialog returns, hence the 1 expected after Enter.
    EXPECT_EQ(line->code, 1);
  }

  scripted_input input;
  input.type(1, KEY_DOWN);
  input.type(2, KEY_DOWN);
  input.type(3, KEY_ENTER, 13);
  EXPECT_EQ(run(input, &menu), 1);
  EXPECT_STREQ(menu.chosen, "c\\z");

  // Takes over the input seams from the first script, which still exists, and counts its steps
  // from 0 again.
  scripted_input again;
  again.type(1, KEY_ESC, 27);
  EXPECT_EQ(run(again, &menu), -1);
  EXPECT_STREQ(menu.chosen, "c\\z") << "Escape keeps the last choice";
}

} // namespace
