// The library prints to stdout when it has no system driver; errors belong on stderr.
#include "platform/message.h"

#include <allegro.h>

#include <cerrno>
#include <cstdio>

#include <sys/wait.h>
#include <unistd.h>

void show_message(const char* text) {
  if (system_driver && system_driver->message) {
    allegro_message("%s", text);
    return;
  }
  std::fputs(text, stderr);
  std::fflush(stderr);
}

void show_titled_message(const char* caption, const char* text) {
  if (system_driver && system_driver->message && system_driver->id == SYSTEM_XWINDOWS) {
    const pid_t child = fork();
    if (child == 0) {
      execlp("xmessage", "xmessage", "-title", caption, "-buttons", "OK:101", "-default", "OK",
             "-center", text, static_cast<char*>(nullptr));
      _exit(127);
    }
    if (child > 0) {
      int status = 0;
      while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
      }
      if (!(WIFEXITED(status) && WEXITSTATUS(status) == 127)) return; // shown and closed
    }
  }
  show_message(text); // no xmessage to run: the library's way, untitled
}
