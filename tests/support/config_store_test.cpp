// The configuration store: text kept as the library reads it, files replaced whole or not at all.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include <chrono>
#include <csignal>
#include <cstring>
#include <map>
#include <string>

#include "common/config_view.h"
#include "common/temp_dir.h"
#include "platform/whole_file.h"
#include "support/config_store.h"

namespace {

// Runs fn in a child process and returns its wait status.
template <typename Fn>
int in_child(Fn fn) {
  pid_t pid = fork();
  if (pid == 0) {
    fn();
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

using ConfigStore = in_temp_dir;

TEST_F(ConfigStore, TextIsKeptAsTheLibraryReadsIt) {
  using namespace std::string_literals;
  const std::string cases[] = {
      "",
      "[game]\nvismode = 1\nstars = 3\n",
      "root = 1\n# a comment\n\n[game]\nvismode=1\n  spaced   =   a b c  \n",
      // Sections not ended by a blank line, a case variant and a repeated section.
      "[sphere]\nname0 = ann\nscore0 = 5\n[game]\nstars = 2\n[Sphere]\nscore1 = 4\n[sphere]\nscore0 = 9\n",
      "[a]\nk =\n[b]\r\nx = 1\r\n\n\n[c]\n",
      "no section = at all\nname0 = \xf6\xe4\n",
      // Found by fuzzing: no line break after the last line.
      "[a]\nx = 1\n[b]\r\ny=2\n[A]z = 3\n  [c]  \nno equals here\n=novalue\nk =\n#[dd",
      // Found by fuzzing: zero bytes inside a line.
      "[a]\nx`]\nz = \xe0\xcc\xf5\xe7 \0\0\0[sphere]|score[c7  \nno e here\n[e\n"s,
      // Found by fuzzing: bytes that are no UTF-8, which the library decodes when reading a file.
      "[a]\ny=2\n[A]\nz = 3\n  [c]  \nno equals h[a]{\x85\x9a\x8d\x9a\x9b\xa2\xf5[e\n",
  };
  for (const std::string& text : cases) {
    ASSERT_TRUE(select_config_text(text.data(), text.size()));
    config_view before = view_selected();
    std::string written = selected_config_text();
    EXPECT_EQ(written.empty(), before.empty()) << text;
    ASSERT_TRUE(select_config_text(written.data(), written.size()));
    EXPECT_EQ(view_selected(), before) << text;
    EXPECT_EQ(selected_config_text(), written) << "the written form is stable:\n" << text;
  }
}

TEST_F(ConfigStore, ASectionLineWithMoreThanItsNameKeepsItsSection) {
  // Found by fuzzing: the library reads "[sphere] = x" as section [sphere] but writes it back as
  // "[sphere]x", a section of another name, so one save used to lose every score in it.
  write_file("morli.cfg", "[game]= -3\ntrackingangle 0\n  [sphere] = x\nname0 = ann\nscore0 = 5\n");
  ASSERT_TRUE(select_config_file("morli.cfg"));
  set_config_int("sphere", "score1", 4);
  ASSERT_TRUE(commit_config_file("morli.cfg"));
  for (int pass = 0; pass < 2; ++pass) {
    ASSERT_TRUE(select_config_file("morli.cfg"));
    EXPECT_STREQ(get_config_string("sphere", "name0", ""), "ann");
    EXPECT_EQ(get_config_int("sphere", "score0", 0), 5);
    EXPECT_EQ(get_config_int("sphere", "score1", 0), 4);
    EXPECT_EQ(get_config_int("game", "trackingangle", 1), 0);
    set_config_file("morli.cfg"); // and as the library reads the file itself
  }
  set_config_data("", 0);
}

TEST_F(ConfigStore, BytesThatAreNoUtf8ReadTheSameAfterASave) {
  using namespace std::string_literals;
  // Found by fuzzing: the library decodes a file from UTF-8 and encodes what it writes; stray
  // bytes in a section line made it read name9 from one section and write a different one.
  const std::string cases[] = {
      "[sphere]\nname0 =n\nscore0 = 2147483648\nplaytime0 = 2147483648\nplaytime0 [sphe\ntime0 = 0x10\n[sP\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8b""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""\x8f""here0]\nname9 = last\nscore9\npla\n147483648\nplaytime [s]bme"s,
      "[sphere]\nname0 = J\xf6rg\nname1 = \xff\xfe\xc3\n[sphere\xe0]\nname9 = x\n",
      "[sphere]\nname0 = a\xc0\x80z\nname1 = \xed\xa0\x80\xf4\x90\x80\x80\xe0\x80\x80\n",
  };
  for (const std::string& text : cases) {
    write_file("morli.cfg", text);
    ASSERT_TRUE(select_config_file("morli.cfg"));
    config_view before = view_selected();
    std::string name9 = get_config_string("sphere", "name9", "-");
    set_config_int("sphere", "score9", 1);
    ASSERT_TRUE(commit_config_file("morli.cfg"));
    ASSERT_TRUE(select_config_file("morli.cfg"));
    EXPECT_EQ(get_config_string("sphere", "name9", "-"), name9) << text;
    EXPECT_EQ(get_config_int("sphere", "score9", 0), 1) << text;
    config_view after = view_selected();
    after.erase("[sphere]|score9");
    EXPECT_EQ(after, before) << text;
  }
}

TEST_F(ConfigStore, EightBitNamesSurviveWhetherTheFileHoldsThemAsUtf8OrAsSingleBytes) {
  struct Case {
    const char* file_text;
    const char* name; // as the game holds it: one byte per character
  } cases[] = {
      {"[sphere]\nname0 = J\xc3\xb6rg\n", "J\xf6rg"},      // as the game writes it
      {"[sphere]\nname0 = J\xf6rg\n", "J\xf6rg"},           // typed in an 8-bit editor
      {"[sphere]\nname0 = \xf6\n", "\xf6"},                 // a lead byte with nothing behind
      {"[sphere]\nname0 = a\xc0\x80z\n", "a\xc0\x80z"},    // overlong zero: not an end
      {"[sphere]\nname0 = \xe2\x82\xac\n", "^"},           // beyond 8 bits: the library's stand-in
  };
  for (const Case& c : cases) {
    write_file("morli.cfg", c.file_text);
    ASSERT_TRUE(select_config_file("morli.cfg"));
    EXPECT_EQ(std::string(get_config_string("sphere", "name0", "-")), c.name) << c.file_text;
    set_config_int("sphere", "score0", 5);
    ASSERT_TRUE(commit_config_file("morli.cfg"));
    ASSERT_TRUE(select_config_file("morli.cfg"));
    EXPECT_EQ(std::string(get_config_string("sphere", "name0", "-")), c.name) << c.file_text;
  }
}

TEST_F(ConfigStore, NewKeysLandInTheirOwnSectionWhateverTheLayout) {
  // The library appends a new key after the last non-empty line after the section's header, and
  // only a line that is empty counts as empty: with anything else between the last key and
  // [game], a new sphere key would end up in [game] and be lost. The library ends lines at "\r"
  // as well as "\n", and takes "\r\n" or "\n\r" as one line break.
  const char* after_last_key[] = {
      "\n",           // no line between
      "\n \n",        // found by fuzzing: spaces or tabs alone are no empty line to the library
      "\n\t\n",
      "\n \r\n",
      "\n; note\n",   // a comment
      "\r\n",         // a file written with Windows line breaks
      "\n\r",
      "\r",           // found by fuzzing: a lone carriage return ends a line
  };
  for (const char* line_break : after_last_key) {
    std::string text = "[sphere]\nname0 = ann\nscore0 = 5" + std::string(line_break);
    text += "[game]\nstars = 2\n";
    write_file("morli.cfg", text);
    ASSERT_TRUE(select_config_file("morli.cfg"));
    set_config_int("sphere", "score1", 4);
    set_config_int("game", "vismode", 1);
    EXPECT_EQ(get_config_int("sphere", "score1", 0), 4) << text;
    EXPECT_EQ(get_config_int("game", "score1", 0), 0) << text;
    ASSERT_TRUE(commit_config_file("morli.cfg"));
    ASSERT_TRUE(select_config_file("morli.cfg"));
    EXPECT_EQ(get_config_int("sphere", "score1", 0), 4) << text;
    EXPECT_EQ(get_config_int("sphere", "score0", 0), 5) << text;
    EXPECT_EQ(get_config_int("game", "vismode", 0), 1) << text;
    EXPECT_EQ(get_config_int("game", "stars", 0), 2) << text;
    // And the library itself reads the file the same way.
    set_config_file("morli.cfg");
    EXPECT_EQ(get_config_int("sphere", "score1", 0), 4) << text;
    EXPECT_STREQ(get_config_string("sphere", "name0", ""), "ann") << text;
  }
}

TEST_F(ConfigStore, CommitWritesTheWholeFileAndLeavesNothingElse) {
  ASSERT_TRUE(select_config_file("morli.cfg")); // not there yet
  set_config_string("sphere", "name0", "ann");
  set_config_int("game", "stars", 3);
  ASSERT_TRUE(commit_config_file("morli.cfg"));
  EXPECT_EQ(read_file("morli.cfg"), "[sphere]\nname0 = ann\n\n[game]\nstars = 3\n");
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(".")) files += entry.exists();
  EXPECT_EQ(files, 1) << "no temporary file is left behind";

  // The selected file's permissions stay; a link stays a link and its target gets the text.
  chmod("morli.cfg", 0640);
  ASSERT_TRUE(select_config_file("morli.cfg"));
  set_config_int("game", "stars", 4);
  ASSERT_TRUE(commit_config_file("morli.cfg"));
  struct stat info;
  ASSERT_EQ(stat("morli.cfg", &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);

  std::filesystem::create_directory("real");
  std::filesystem::rename("morli.cfg", "real/kept.cfg");
  std::filesystem::create_symlink("real/kept.cfg", "morli.cfg");
  ASSERT_TRUE(select_config_file("morli.cfg"));
  EXPECT_EQ(get_config_int("game", "stars", 0), 4);
  set_config_int("game", "stars", 1);
  ASSERT_TRUE(commit_config_file("morli.cfg"));
  EXPECT_TRUE(std::filesystem::is_symlink("morli.cfg"));
  EXPECT_NE(read_file("real/kept.cfg").find("stars = 1"), std::string::npos);

  // A commit is only for the file selected last.
  ASSERT_TRUE(select_config_file("other.cfg"));
  EXPECT_FALSE(commit_config_file("morli.cfg"));
  EXPECT_FALSE(commit_config_file(nullptr));
}

TEST_F(ConfigStore, WhatCannotBeReadIsNeitherReadNorReplacedAndTheSaveSaysWhy) {
  struct bad_case {
    const char* what;
    void (*make)();
    int error; // why the save failed
  };
  const bad_case cases[] = {
      {"a folder", [] { std::filesystem::create_directory("morli.cfg"); }, EISDIR},
      {"a pipe with no writer", [] { ASSERT_EQ(mkfifo("morli.cfg", 0644), 0); }, EINVAL},
      {"a file over the size limit",
       [] {
         write_file("morli.cfg", "[sphere]\nscore0 = 5\n");
         std::filesystem::resize_file("morli.cfg", max_config_bytes + 1);
       },
       EFBIG},
      {"a link to itself", [] { std::filesystem::create_symlink("morli.cfg", "morli.cfg"); }, ELOOP},
  };
  take_config_save_error();
  for (const bad_case& c : cases) {
    std::error_code ignored;
    std::filesystem::remove_all("morli.cfg", ignored);
    c.make();
    std::string before = std::filesystem::is_regular_file("morli.cfg", ignored) ? read_file("morli.cfg") : "";
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(select_config_file("morli.cfg")) << c.what;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << c.what;
    EXPECT_EQ(get_config_int("sphere", "score0", 0), 0) << c.what;
    EXPECT_EQ(take_config_too_large("morli.cfg"), c.error == EFBIG) << c.what;
    EXPECT_FALSE(take_config_too_large("morli.cfg")) << c.what << ": told only once";
    set_config_int("sphere", "score0", 7);
    EXPECT_FALSE(commit_config_file("morli.cfg")) << c.what;
    EXPECT_FALSE(commit_config_file("morli.cfg")) << c.what;
    EXPECT_EQ(take_config_save_error(), c.error) << c.what;
    EXPECT_EQ(take_config_save_error(), 0) << c.what << ": two failed saves are one report";
    if (!before.empty()) {
      EXPECT_EQ(read_file("morli.cfg"), before) << c.what;
    }
  }
}

// The stated limit, 64 MiB, at its edge: a file of exactly that size is read and saved, one byte
// more is neither read nor replaced; the same for a text handed over.
TEST_F(ConfigStore, TheSizeLimitTakesAFileOfExactly64MiBAndNoByteMore) {
  constexpr std::size_t limit = std::size_t(64) << 20;
  const std::string head = "[sphere]\nscore0 = 5\n;";
  struct size_case {
    std::size_t size;
    bool read;
  };
  for (const size_case c : {size_case{limit - 1, true}, {limit, true}, {limit + 1, false}}) {
    SCOPED_TRACE(c.size);
    // One long comment line makes up the size: cheap for the library to read.
    std::string text = head + std::string(c.size - head.size() - 1, 'x') + "\n";
    ASSERT_EQ(text.size(), c.size);
    write_file("morli.cfg", text);
    EXPECT_EQ(select_config_file("morli.cfg"), c.read);
    EXPECT_EQ(get_config_int("sphere", "score0", 0), c.read ? 5 : 0);
    EXPECT_EQ(take_config_too_large("morli.cfg"), !c.read);
    if (c.size < limit) continue; // read like the limit's: the saves and the texts need not be
    set_config_int("sphere", "score0", 7);
    EXPECT_EQ(commit_config_file("morli.cfg"), c.read);
    EXPECT_EQ(take_config_save_error(), c.read ? 0 : EFBIG);
    EXPECT_EQ(select_config_text(text.data(), text.size()), c.read);
    EXPECT_EQ(get_config_int("sphere", "score0", 0), c.read ? 5 : 0);
  }
  set_config_data("", 0);
}

TEST_F(ConfigStore, LargeFilesAreReadAndSavedWhole) {
  // Far above what the game writes: 22000 lines, some 1.4 MiB, in 2000 sections.
  const std::string name = "some player " + std::string(60, 'x');
  std::string text;
  for (int section = 0; section < 2000; ++section) {
    text += "[s" + std::to_string(section) + "]\n";
    for (int key = 0; key < 9; ++key) text += "name" + std::to_string(key) + " = " + name + "\n";
    text += "\n";
  }
  write_file("morli.cfg", text);
  ASSERT_TRUE(select_config_file("morli.cfg"));
  EXPECT_EQ(get_config_string("s1999", "name8", ""), name);
  set_config_int("s0", "score0", 5);
  ASSERT_TRUE(commit_config_file("morli.cfg"));
  ASSERT_TRUE(select_config_file("morli.cfg"));
  EXPECT_EQ(get_config_int("s0", "score0", 0), 5);
  EXPECT_EQ(get_config_string("s1999", "name8", ""), name);
  EXPECT_EQ(take_config_save_error(), 0);
}

TEST_F(ConfigStore, AFileMadeReadOnlyIsNotReplaced) {
  write_file("morli.cfg", "[sphere]\nscore0 = 5\n");
  chmod("morli.cfg", 0444);
  take_config_save_error();
  ASSERT_TRUE(select_config_file("morli.cfg"));
  set_config_int("sphere", "score0", 9);
  EXPECT_FALSE(commit_config_file("morli.cfg"));
  EXPECT_EQ(take_config_save_error(), EACCES);
  EXPECT_EQ(read_file("morli.cfg"), "[sphere]\nscore0 = 5\n");
  struct stat info;
  ASSERT_EQ(stat("morli.cfg", &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0444u);
}

// In a child: the folder takes no new file from now on, while its "morli.cfg" may be written. As
// another user where the test runs as root, whom a folder's permissions do not stop.
bool lock_folder_but_not_its_file(const std::string& folder) {
  const std::string cfg = folder + "/morli.cfg";
  if (geteuid() == 0) {
    passwd* nobody = getpwnam("nobody");
    if (!nobody || chown(cfg.c_str(), nobody->pw_uid, nobody->pw_gid) != 0 || chmod(".", 0755) != 0 ||
        chmod(folder.c_str(), 0755) != 0 || setgid(nobody->pw_gid) != 0 ||
        setuid(nobody->pw_uid) != 0)
      return false;
  } else if (chmod(folder.c_str(), 0555) != 0) {
    return false;
  }
  return access(folder.c_str(), W_OK) != 0 && access(cfg.c_str(), W_OK) == 0;
}

// A folder the player cannot write, holding a "morli.cfg" the player can: saved in place.
TEST_F(ConfigStore, AFileInAFolderThatTakesNoNewFileIsWrittenInPlace) {
  std::filesystem::create_directory("locked");
  write_file("locked/morli.cfg", "[game]\nstars = 2\n\n[sphere]\nscore0 = 5\n");
  struct stat before;
  ASSERT_EQ(stat("locked/morli.cfg", &before), 0);
  int status = in_child([] {
    if (!lock_folder_but_not_its_file("locked")) _exit(3);
    take_config_save_error();
    if (!select_config_file("locked/morli.cfg")) _exit(5);
    set_config_int("sphere", "score0", 12345);
    // exit, not _exit: the scratch files this user made in /tmp are removed at exit.
    std::exit(commit_config_file("locked/morli.cfg") ? 0 : 10 + take_config_save_error());
  });
  chmod("locked", 0755);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  std::string text = read_file("locked/morli.cfg");
  EXPECT_NE(text.find("score0 = 12345"), std::string::npos) << text;
  EXPECT_NE(text.find("stars = 2"), std::string::npos) << text;
  struct stat after;
  ASSERT_EQ(stat("locked/morli.cfg", &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino) << "the same file, written where it is";
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("locked"), {}), 1);
}

// The same save, where the new text does not fit (a file size limit stands in for a full disk):
// it fails, and the file still holds its previous text, none of the new one.
TEST_F(ConfigStore, AnInPlaceSaveThatDoesNotFitLeavesThePreviousText) {
  std::filesystem::create_directory("locked");
  const std::string previous = "[game]\nstars = 2\n\n[sphere]\nname0 = kept\nscore0 = 900\n";
  write_file("locked/morli.cfg", previous);
  int status = in_child([] {
    if (!lock_folder_but_not_its_file("locked")) _exit(3);
    const std::string text = "[sphere]\nname0 = " + std::string(64 * 1024, 'n') + "\n";
    signal(SIGXFSZ, SIG_IGN); // the write then fails with EFBIG instead of killing the process
    rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    if (replace_whole_file("locked/morli.cfg", text)) _exit(6);
    _exit(errno == EFBIG ? 0 : 7);
  });
  chmod("locked", 0755);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(read_file("locked/morli.cfg"), previous);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("locked"), {}), 1);
}

// A save cut short: the file holds all of the previous text, never part of the new one.
class ConfigStoreInterrupted : public in_temp_dir {
 protected:
  std::string previous_;
  static constexpr const char* file = "morli.cfg";

  void write_previous() {
    previous_ = "[game]\nstars = 2\n\n[sphere]\nname0 = kept\nscore0 = 900\n\n";
    write_file(file, previous_);
  }

  // Selects the previous file and adds a section far larger than what it holds.
  static void grow_selected(std::size_t bytes) {
    ASSERT_TRUE(select_config_file(file));
    std::string big(1000, 'n');
    for (std::size_t i = 0; i * 1000 < bytes; ++i)
      set_config_string("torus", ("name" + std::to_string(i)).c_str(), big.c_str());
  }

  void expect_previous_intact() {
    EXPECT_EQ(read_file(file), previous_);
    ASSERT_TRUE(select_config_file(file));
    EXPECT_EQ(get_config_int("sphere", "score0", 0), 900);
  }
};

// Mounts a small file system of its own over a fresh folder, and takes it away again.
class small_file_system {
 public:
  explicit small_file_system(const char* options) {
    char pattern[] = "/tmp/morli_tmpfs_XXXXXX";
    if (!mkdtemp(pattern)) return;
    folder_ = pattern;
    mounted_ = mount("tmpfs", pattern, "tmpfs", 0, options) == 0;
  }
  ~small_file_system() {
    if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
    if (!folder_.empty()) rmdir(folder_.c_str());
  }
  bool mounted() const { return mounted_; }
  const std::string& folder() const { return folder_; }
  bool make_read_only() {
    return mount("tmpfs", folder_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  }

 private:
  std::string folder_;
  bool mounted_ = false;
};

TEST_F(ConfigStoreInterrupted, FullDiskKeepsThePreviousFile) {
  small_file_system disk("size=64k");
  if (!disk.mounted()) GTEST_SKIP() << "tmpfs cannot be mounted here (needs root)";
  std::filesystem::current_path(disk.folder());
  write_previous();
  grow_selected(200 * 1024);
  take_config_save_error();
  EXPECT_FALSE(commit_config_file(file));
  EXPECT_EQ(take_config_save_error(), ENOSPC);
  expect_previous_intact();
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(".")) files += entry.exists();
  EXPECT_EQ(files, 1) << "the partial new file is removed";
  std::filesystem::current_path("/tmp");
}

TEST_F(ConfigStoreInterrupted, ReadOnlyFolderKeepsThePreviousFile) {
  small_file_system disk("size=256k");
  if (!disk.mounted()) GTEST_SKIP() << "tmpfs cannot be mounted here (needs root)";
  std::filesystem::current_path(disk.folder());
  write_previous();
  ASSERT_TRUE(disk.make_read_only());
  ASSERT_TRUE(select_config_file(file));
  set_config_int("sphere", "score0", 1000);
  take_config_save_error();
  EXPECT_FALSE(commit_config_file(file));
  EXPECT_EQ(take_config_save_error(), EROFS);
  expect_previous_intact();
  std::filesystem::current_path("/tmp");
}

TEST_F(ConfigStoreInterrupted, WriteCutShortByTheFileSizeLimitKeepsThePreviousFile) {
  write_previous();
  int status = in_child([] {
    signal(SIGXFSZ, SIG_IGN); // the write then fails with EFBIG instead of killing the process
    grow_selected(64 * 1024);
    rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    take_config_save_error();
    if (commit_config_file(file)) _exit(1);
    // Cut short in the library's own text (then not whole) or in the new file.
    int error = take_config_save_error();
    _exit(error == EIO || error == EFBIG ? 2 : 3);
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2) << "the cut-short save is reported as failed";
  expect_previous_intact();
}

// The file size limit with its signal left at the default kills a writer in the very write that
// crosses the limit, after the first 4096 bytes of the new text have gone out.
void kill_past_4096_bytes() {
  rlimit no_core{0, 0};
  setrlimit(RLIMIT_CORE, &no_core);
  signal(SIGXFSZ, SIG_DFL);
  rlimit limit{4096, 4096};
  setrlimit(RLIMIT_FSIZE, &limit);
}

TEST_F(ConfigStoreInterrupted, DiskWriterKilledInTheMiddleOfItsWriteKeepsThePreviousFile) {
  write_previous();
  int status = in_child([] {
    std::string text = "[sphere]\nname0 = " + std::string(64 * 1024, 'n') + "\n";
    kill_past_4096_bytes();
    replace_whole_file(file, text);
    _exit(0);
  });
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
  expect_previous_intact();
}

TEST_F(ConfigStoreInterrupted, SaveKilledPartWayKeepsThePreviousFile) {
  write_previous();
  int status = in_child([] {
    grow_selected(64 * 1024);
    kill_past_4096_bytes();
    commit_config_file(file);
    _exit(0);
  });
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
  expect_previous_intact();
}

} // namespace
