// The crash handler: its line on stderr, the message program it starts, and an end by the signal
// that never waits for the message.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/crash_signals.h"

namespace {

struct signal_case {
  int number;
  const char* line;
};
const signal_case cases[] = {
    {SIGSEGV, "Morli has stopped: signal SIGSEGV (invalid memory access)"},
    {SIGFPE, "Morli has stopped: signal SIGFPE (arithmetic fault)"},
    {SIGILL, "Morli has stopped: signal SIGILL (illegal instruction)"},
    {SIGBUS, "Morli has stopped: signal SIGBUS (bus error)"},
    {SIGABRT, "Morli has stopped: signal SIGABRT (aborted)"},
};

class CrashSignals : public ::testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// The whole of stderr: the line alone. Its brackets stand for themselves.
std::string only_line(const char* line) {
  std::string pattern = "^";
  for (const char* c = line; *c; ++c) {
    if (*c == '(' || *c == ')') pattern += '\\';
    pattern += *c;
  }
  return pattern + "\n$";
}

TEST_F(CrashSignals, EachSignalWritesItsLineAndEndsByTheSignal) {
  for (const signal_case& c : cases) {
    EXPECT_EXIT(
        {
          install_crash_signals(nullptr);
          std::raise(c.number);
        },
        ::testing::KilledBySignal(c.number), only_line(c.line))
        << c.line;
  }
}

// Real faults, left uninstrumented so the sanitizer build sees the signal, not its own report.
__attribute__((no_sanitize("undefined"))) int divide(volatile int a, volatile int b) {
  return a / b;
}

__attribute__((no_sanitize("address", "undefined"), noinline)) void write_through_null() {
  volatile int* volatile nowhere = nullptr;
  *nowhere = 1;
}

// Deeper and deeper until the stack runs out; what it adds after each call keeps it a real call.
__attribute__((no_sanitize("address", "undefined"), noinline)) int overflow_stack(volatile int depth) {
  volatile char frame[1024];
  frame[0] = static_cast<char>(depth);
  if (depth < 0) return 0; // never: the stack runs out first
  return overflow_stack(depth + 1) + frame[0];
}

TEST_F(CrashSignals, RealFaultsEndByTheirSignal) {
  EXPECT_EXIT(
      {
        install_crash_signals(nullptr);
        std::printf("%d", divide(1, 0));
      },
      ::testing::KilledBySignal(SIGFPE), "^Morli has stopped: signal SIGFPE");
  EXPECT_EXIT(
      {
        install_crash_signals(nullptr);
        write_through_null();
      },
      ::testing::KilledBySignal(SIGSEGV), "^Morli has stopped: signal SIGSEGV");
  EXPECT_EXIT(
      {
        install_crash_signals(nullptr);
        std::printf("%d", overflow_stack(0));
      },
      ::testing::KilledBySignal(SIGSEGV), "^Morli has stopped: signal SIGSEGV")
      << "a stack overflow is told as well";
}

TEST_F(CrashSignals, AMissingMessageProgramOnlyCostsTheMessage) {
  EXPECT_EXIT(
      {
        install_crash_signals("/nonexistent/morli_crash_message");
        std::raise(SIGABRT);
      },
      ::testing::KilledBySignal(SIGABRT), "^Morli has stopped: signal SIGABRT \\(aborted\\)\n$");
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A stand-in message program that stays up (as a message nobody has closed yet) and writes down
// what it got: its line, the environment of the installation and its process id.
class MessageProgram : public CrashSignals {
 protected:
  void SetUp() override {
    CrashSignals::SetUp();
    char pattern[] = "/tmp/morli_crash_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    program_ = dir_ + "/message";
    std::ofstream(program_) << "#!/bin/sh\n"
                               "printf '%s\\n%s\\n%s\\n' \"$1\" \"$MORLI_CRASH_MARK\" $$ >\"$0.tmp\"\n"
                               "mv \"$0.tmp\" \"$0.out\"\n"
                               "exec sleep 30\n";
    chmod(program_.c_str(), 0755);
  }

  void TearDown() override {
    const std::vector<std::string> out = lines_of(read_file(program_ + ".out"));
    if (out.size() == 3 && std::atoi(out[2].c_str()) > 0) kill(std::atoi(out[2].c_str()), SIGKILL);
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  static std::vector<std::string> lines_of(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  // The lines the program wrote, once it has (within 5 s); none before.
  std::vector<std::string> program_output() {
    for (int i = 0; i < 500; ++i) {
      if (std::filesystem::exists(program_ + ".out")) return lines_of(read_file(program_ + ".out"));
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {};
  }

  std::string dir_, program_;
};

TEST_F(MessageProgram, TheGameEndsAtOnceAndTheMessageStaysUpWithNoneOfItsFiles) {
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  const pid_t game = fork();
  ASSERT_GE(game, 0);
  if (game == 0) {
    // The game: a file of its own open (as its connection to the X server is), then a crash.
    close(pipe_ends[0]);
    setenv("MORLI_CRASH_MARK", "as installed", 1);
    install_crash_signals(program_.c_str());
    setenv("MORLI_CRASH_MARK", "changed later", 1);
    std::raise(SIGSEGV);
    _exit(0);
  }
  close(pipe_ends[1]);

  int status = 0;
  ASSERT_EQ(waitpid(game, &status, 0), game);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGSEGV) << "status " << status;

  const std::vector<std::string> out = program_output();
  ASSERT_EQ(out.size(), 3u) << "the message program did not start";
  EXPECT_EQ(out[0], "Morli has stopped: signal SIGSEGV (invalid memory access)");
  EXPECT_EQ(out[1], "as installed");
  EXPECT_EQ(kill(std::atoi(out[2].c_str()), 0), 0) << "the message program is no longer up";
  // The message program is still up, yet nobody holds the game's end of the pipe any more.
  pollfd p{pipe_ends[0], POLLIN, 0};
  ASSERT_EQ(poll(&p, 1, 2000), 1) << "the game's file is still open in the message program";
  char byte;
  EXPECT_EQ(read(pipe_ends[0], &byte, 1), 0);
  close(pipe_ends[0]);
}

TEST_F(MessageProgram, IsFoundBesideTheProgramWhenItMayBeRun) {
  const std::string beside = dir_ + "/" + crash_message_program_name;
  EXPECT_EQ(crash_message_program_beside(dir_ + "/morli"), "");
  std::filesystem::copy_file(program_, beside);
  chmod(beside.c_str(), 0644);
  EXPECT_EQ(crash_message_program_beside(dir_ + "/morli"), "") << "not executable";
  chmod(beside.c_str(), 0755);
  EXPECT_EQ(crash_message_program_beside(dir_ + "/morli"), beside);
  EXPECT_EQ(crash_message_program_beside("morli"), "") << "no folder to look in";
}

} // namespace
