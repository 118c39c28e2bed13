// The program's entry: ordered static set-up, the command line, then the game.
#include <allegro.h>

#include "frame/command_line.h"
#include "frame/startup.h"
#include "frame/static_init.h"
#include "platform/window_identity.h"

// Drawn at build time from the same picture as the installed icons (tools/gallery.cmake).
extern const window_icon morli_window_icon;

static const bool statics_ready = (run_static_initialisers(), true);

int main(int argc, char** argv) {
  (void)statics_ready;
  const command_line_result line = take_command_line(argc, argv);
  if (line.done) return line.status;
  return morli_main(&morli_window_icon);
}
END_OF_MAIN()
