// The program's entry: ordered static set-up, then the game.
#include <allegro.h>

#include "frame/startup.h"
#include "frame/static_init.h"
#include "platform/window_identity.h"

// Drawn at build time from the same picture as the installed icons (tools/gallery.cmake).
extern const window_icon morli_window_icon;

static const bool statics_ready = (run_static_initialisers(), true);

int main() {
  (void)statics_ready;
  return morli_main(&morli_window_icon);
}
END_OF_MAIN()
