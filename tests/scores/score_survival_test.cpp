// A high score that was saved survives the process dying right after, by a kill or a crash.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

#include "scores/highscore_table.h"
#include "scores/score_book.h"
#include "common/score_entry.h"
#include "common/temp_dir.h"
#include "support/crash_handler.h"

namespace {

using ScoreSurvival = in_temp_dir;

__attribute__((no_sanitize("address", "undefined"), noinline)) void write_through_null() {
  volatile int* volatile nowhere = nullptr;
  *nowhere = 1;
}

// In a child: loads the tables, enters a new best score, saves, then dies the given way.
// The exit code 3 means the save itself reported a failure.
int play_save_and_die(void (*die)()) {
  pid_t pid = fork();
  if (pid == 0) {
    score_book book({"sphere"});
    book.load();
    insert_into_table((*book.change("sphere"))[1], score_entry("survivor", 4242, 77, 1700000000));
    if (!book.save()) _exit(3);
    die();
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

TEST_F(ScoreSurvival, SavedScoreOutlivesAKillAndACrashRightAfter) {
  struct way {
    const char* what;
    void (*die)();
    int signal;
  };
  const way ways[] = {
      {"SIGKILL", [] { kill(getpid(), SIGKILL); }, SIGKILL},
      // The game's own crash handler runs, which shuts the library down on the way out.
      {"SIGSEGV through the crash handler",
       [] {
         install_crash_handler(nullptr);
         write_through_null();
       },
       SIGSEGV},
  };
  for (const way& w : ways) {
    write_file("morli.cfg", "[game]\nstars = 2\n\n[sphere1]\nname0 = before\nscore0 = 5000\n");
    int status = play_save_and_die(w.die);
    ASSERT_TRUE(WIFSIGNALED(status)) << w.what << ": status " << status;
    EXPECT_EQ(WTERMSIG(status), w.signal) << w.what;
    score_book book({"sphere"});
    book.load();
    const score_tables& tables = *book.tables("sphere");
    EXPECT_STREQ(tables[1][0].name, "before") << w.what;
    EXPECT_STREQ(tables[1][1].name, "survivor") << w.what;
    EXPECT_EQ(tables[1][1].score, 4242) << w.what;
    EXPECT_EQ(tables[1][1].playtime, 77) << w.what;
    set_config_file("morli.cfg"); // and the library reads the file the same way
    EXPECT_EQ(get_config_int("game", "stars", 0), 2) << w.what;
    EXPECT_EQ(get_config_int("sphere1", "score1", 0), 4242) << w.what;
    set_config_data("", 0);
  }
}

TEST_F(ScoreSurvival, SaveThatCannotReachTheDiskSaysSo) {
  // A folder where the file should be: nothing can be saved, and the caller is told.
  std::filesystem::create_directory("morli.cfg");
  score_book book({"sphere"});
  book.load();
  insert_into_table((*book.change("sphere"))[0], score_entry("lost", 10, 1, 1));
  EXPECT_FALSE(book.save());
  EXPECT_TRUE(std::filesystem::is_directory("morli.cfg"));
}

} // namespace
