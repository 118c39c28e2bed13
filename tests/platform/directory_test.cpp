// Folder listings: entries, their kinds, links and unreadable folders.
#include "platform/directory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace {

// Each test works in a fresh temporary folder of its own: it makes entries there with touch() and
// the filesystem calls, then compares what list() or a direct call reports with what it made.
// TearDown removes the folder with everything in it.
class DirectoryListing : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/morli-dir-XXXXXX";
    // mkdtemp writes the unique name over the X's in place, so it needs a writable array, and the
    // path is kept only once the folder exists.
    ASSERT_NE(mkdtemp(name), nullptr);
    folder = name;
  }
  void TearDown() override {
    std::error_code ignored;
    // A folder left with mode 0 could not be opened to be emptied, so its rights come back before
    // the removal. Tests that never make "locked" just leave an error in `ignored`.
    std::filesystem::permissions(folder + "/locked", std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(folder, ignored);
  }

  void touch(const std::string& name) {
    FILE* f = std::fopen((folder + "/" + name).c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
  }

  // Keyed by name, so the order of the listing does not matter. A folder that does not open fails
  // the test and gives an empty map; ASSERT_NE would not compile here, as it returns no value.
  std::map<std::string, directory_entry> list(const std::string& path) {
    std::map<std::string, directory_entry> seen;
    directory_listing* listing = open_directory(path.c_str());
    EXPECT_NE(listing, nullptr) << path;
    if (!listing) return seen;
    directory_entry entry;
    while (read_directory(listing, &entry)) seen[entry.name] = entry;
    close_directory(listing);
    return seen;
  }

  std::string folder;
};

TEST_F(DirectoryListing, ReportsEveryEntryWithItsKind) {
  touch("plain");
  touch(".hidden");
  std::filesystem::create_directory(folder + "/sub");
  std::filesystem::create_directory_symlink(folder + "/sub", folder + "/to_sub");
  std::filesystem::create_symlink(folder + "/plain", folder + "/to_plain");
  // The target is never created, so following this link finds nothing and the expected kind is
  // `other`.
  std::filesystem::create_symlink(folder + "/nowhere", folder + "/broken");
  ASSERT_EQ(mkfifo((folder + "/pipe").c_str(), 0600), 0);

  const auto seen = list(folder);
  const std::map<std::string, entry_kind> expected = {
      {".", entry_kind::folder},       {"..", entry_kind::folder},   {"plain", entry_kind::file},
      {".hidden", entry_kind::file},   {"sub", entry_kind::folder},  {"to_sub", entry_kind::folder},
      {"to_plain", entry_kind::file},  {"broken", entry_kind::other}, {"pipe", entry_kind::other},
  };
  // The loop below looks up expected names only, so an unexpected entry shows up just here: seven
  // made above plus "." and ".." give 9.
  ASSERT_EQ(seen.size(), expected.size());
  for (const auto& [name, kind] : expected) {
    auto it = seen.find(name);
    ASSERT_NE(it, seen.end()) << name;
    EXPECT_EQ(it->second.kind, kind) << name;
  }
}

TEST_F(DirectoryListing, LinksToAFolderShareItsIdentity) {
  std::filesystem::create_directory(folder + "/sub");
  std::filesystem::create_directory(folder + "/other");
  // This link closes a loop (sub/back/sub/back and so on), where paths keep growing but the
  // identity repeats.
  std::filesystem::create_directory_symlink(folder, folder + "/sub/back");

  folder_id top, sub;
  ASSERT_TRUE(identify_folder(folder.c_str(), &top));
  ASSERT_TRUE(identify_folder((folder + "/sub").c_str(), &sub));
  EXPECT_FALSE(top == sub);

  const auto seen = list(folder + "/sub");
  EXPECT_TRUE(seen.at("back").id == top) << "a link back to the top is the top";
  EXPECT_TRUE(seen.at(".").id == sub);
  EXPECT_TRUE(seen.at("..").id == top);
  EXPECT_FALSE(list(folder).at("other").id == sub);
}

TEST_F(DirectoryListing, WhatCannotBeReadGivesNothing) {
  touch("plain");
  folder_id id;
  EXPECT_FALSE(identify_folder((folder + "/plain").c_str(), &id)) << "a file is no folder";
  EXPECT_FALSE(identify_folder((folder + "/missing").c_str(), &id));
  EXPECT_EQ(open_directory((folder + "/missing").c_str()), nullptr);
  EXPECT_EQ(open_directory((folder + "/plain").c_str()), nullptr);
  EXPECT_EQ(open_directory(nullptr), nullptr);
  directory_entry entry;
  EXPECT_FALSE(read_directory(nullptr, &entry));
  close_directory(nullptr); // allowed

  std::filesystem::create_directory(folder + "/locked");
  // Mode 0 takes the owner's read right too.
  ASSERT_EQ(chmod((folder + "/locked").c_str(), 0), 0);
  if (geteuid() != 0) { // the superuser reads any folder
    EXPECT_EQ(open_directory((folder + "/locked").c_str()), nullptr);
  }
}

} // namespace
