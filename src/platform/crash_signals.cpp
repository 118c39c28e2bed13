// The crash handler and what it prepares beforehand: inside it, only write, fork, exec and the
// signal's default action. No lock, no allocation, no call into the library or the X server.
#include "platform/crash_signals.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct crash_kind {
  int number;
  const char* name;
  const char* what;
};

constexpr crash_kind crash_kinds[] = {
    {SIGSEGV, "SIGSEGV", "invalid memory access"},
    {SIGFPE, "SIGFPE", "arithmetic fault"},
    {SIGILL, "SIGILL", "illegal instruction"},
    {SIGBUS, "SIGBUS", "bus error"},
    {SIGABRT, "SIGABRT", "aborted"},
};
constexpr int kind_count = sizeof crash_kinds / sizeof crash_kinds[0];

constexpr std::size_t line_size = 96;
constexpr std::size_t handler_stack_size = 64 * 1024;
constexpr std::size_t path_size = 4096;
constexpr long most_files_closed_one_by_one = 65536;

// Filled by install_crash_signals, only read by the handler.
struct prepared_crash {
  char lines[kind_count][line_size] = {};   // each with its newline, for stderr
  char program[path_size] = {};             // empty: no message program
  char* arguments[kind_count][3] = {};      // program, line (no newline), null
  char message_lines[kind_count][line_size] = {};
  std::vector<std::string> environment;     // as it was at installation
  std::vector<char*> environment_pointers;  // into `environment`, null-terminated
  int highest_file = 1023;                  // for closing files one by one
};

prepared_crash prepared;
std::atomic<bool> crashing{false};
// Where the handler runs on the installing thread, so that a stack overflow there is told too.
alignas(16) char handler_stack[handler_stack_size];
static_assert(std::atomic<bool>::is_always_lock_free, "the handler may take no lock");

int kind_index(int signal_number) {
  for (int k = 0; k < kind_count; ++k)
    if (crash_kinds[k].number == signal_number) return k;
  return -1;
}

void write_all(int fd, const char* text) {
  std::size_t left = std::strlen(text);
  while (left > 0) {
    const ssize_t n = write(fd, text, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    text += n;
    left -= static_cast<std::size_t>(n);
  }
}

// In the child: every file of the game's but stdin, stdout and stderr closed, above all its
// connection to the X server, which must end with the game.
void close_inherited_files() {
#ifdef SYS_close_range
  if (syscall(SYS_close_range, 3u, ~0u, 0u) == 0) return;
#endif
  for (int fd = 3; fd <= prepared.highest_file; ++fd) close(fd);
}

pid_t fork_for_exec() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
  return _Fork(); // no fork handlers, which may take locks
#else
  return fork();
#endif
}

void start_message_program(int kind) {
  const pid_t child = fork_for_exec();
  if (child != 0) return; // the game goes on to its end; the child outlives it
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr); // the handler's blocked signal is not inherited
  close_inherited_files();
  execve(prepared.program, prepared.arguments[kind], prepared.environment_pointers.data());
  _exit(127);
}

void die_by_default(int signal_number) {
  struct sigaction by_default {};
  by_default.sa_handler = SIG_DFL;
  sigemptyset(&by_default.sa_mask);
  sigaction(signal_number, &by_default, nullptr);
  // Pending until the handler returns, then the default action ends the process.
  raise(signal_number);
}

void crash_signal(int signal_number) {
  // A second crash while the first is told (on any thread) only ends the process.
  if (!crashing.exchange(true)) {
    const int kind = kind_index(signal_number);
    if (kind >= 0) {
      write_all(STDERR_FILENO, prepared.lines[kind]);
      if (prepared.program[0]) start_message_program(kind);
    }
  }
  die_by_default(signal_number);
}

void keep_environment() {
  prepared.environment.clear();
  for (char** v = environ; v && *v; ++v) prepared.environment.emplace_back(*v);
  prepared.environment_pointers.clear();
  for (std::string& v : prepared.environment) prepared.environment_pointers.push_back(v.data());
  prepared.environment_pointers.push_back(nullptr);
}

} // namespace

std::string crash_message_program() {
  char self[path_size];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  return n > 0 ? crash_message_program_beside(std::string(self, static_cast<std::size_t>(n)))
               : std::string();
}

std::string crash_message_program_beside(const std::string& program) {
  const std::string::size_type slash = program.rfind('/');
  if (slash == std::string::npos) return {};
  const std::string path = program.substr(0, slash + 1) + crash_message_program_name;
  return access(path.c_str(), X_OK) == 0 ? path : std::string();
}

void install_crash_signals(const char* message_program) {
  std::snprintf(prepared.program, sizeof prepared.program, "%s",
                message_program && std::strlen(message_program) < path_size ? message_program : "");
  for (int k = 0; k < kind_count; ++k) {
    std::snprintf(prepared.message_lines[k], line_size, "Morli has stopped: signal %s (%s)",
                  crash_kinds[k].name, crash_kinds[k].what);
    std::snprintf(prepared.lines[k], line_size, "%s\n", prepared.message_lines[k]);
    prepared.arguments[k][0] = prepared.program;
    prepared.arguments[k][1] = prepared.message_lines[k];
    prepared.arguments[k][2] = nullptr;
  }
  keep_environment();
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY)
    prepared.highest_file = static_cast<int>(
        files.rlim_cur < rlim_t(most_files_closed_one_by_one) ? files.rlim_cur - 1
                                                               : most_files_closed_one_by_one - 1);
  crashing.store(false);

  stack_t own_stack{};
  own_stack.ss_sp = handler_stack;
  own_stack.ss_size = sizeof handler_stack;
  const bool on_own_stack = sigaltstack(&own_stack, nullptr) == 0;

  struct sigaction handler {};
  handler.sa_handler = crash_signal;
  handler.sa_flags = on_own_stack ? SA_ONSTACK : 0;
  sigemptyset(&handler.sa_mask);
  for (const crash_kind& kind : crash_kinds) sigaction(kind.number, &handler, nullptr);
}
