// The end signals, each run in a child of its own (the handlers and the flag are the process's):
// SIGTERM, SIGINT and SIGHUP set the flag and nothing else, a second one ends the program as that
// signal does, and one the program was started to ignore stays ignored, also after another
// handler (the library's, as it starts) was put in its place.
#include "platform/end_signals.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void library_handler(int) { _exit(99); } // what a library's own handler would do: end here

// Runs `body` in a child and returns its wait status.
template <typename F>
int in_child(F body) {
  const pid_t pid = fork();
  if (pid == 0) {
    body();
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

bool ignored(int n) {
  struct sigaction now {};
  sigaction(n, nullptr, &now);
  return now.sa_handler == SIG_IGN;
}

TEST(end_signals, the_first_sets_the_flag_and_a_second_ends_by_it) {
  for (int n : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(n);
    const int status = in_child([n] {
      signal(n, SIG_DFL);
      catch_end_signals();
      signal(n, library_handler); // the library's start
      catch_end_signals();
      if (end_signal() != 0 || end_asked().load()) _exit(10);
      raise(n);
      if (end_signal() != n || !end_asked().load()) _exit(11); // noted, and the program goes on
      raise(SIGTERM == n ? SIGINT : SIGTERM); // a second, of another kind: ends at once by it
      _exit(12);
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    EXPECT_EQ(WTERMSIG(status), n == SIGTERM ? SIGINT : SIGTERM);
  }
}

TEST(end_signals, one_started_ignored_stays_ignored_after_the_library_took_it) {
  const int status = in_child([] {
    signal(SIGINT, SIG_IGN); // a shell's background job
    signal(SIGHUP, SIG_DFL);
    catch_end_signals();
    signal(SIGINT, library_handler);
    signal(SIGHUP, library_handler);
    catch_end_signals();
    if (!ignored(SIGINT)) _exit(20);
    raise(SIGINT);
    if (end_signal() != 0) _exit(21); // ignored, as whoever started it asked
    raise(SIGHUP);
    if (end_signal() != SIGHUP) _exit(22); // the other ones are ours again
  });
  ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(end_signals, ending_by_one_gives_the_shell_128_and_its_number) {
  const int status = in_child([] {
    catch_end_signals();
    end_by_signal(SIGTERM);
  });
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
}

}  // namespace
