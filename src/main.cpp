// The program's entry: ordered static set-up, then the game.
#include <allegro.h>

#include "frame/startup.h"
#include "frame/static_init.h"

static const bool statics_ready = (run_static_initialisers(), true);

int main() {
  (void)statics_ready;
  return morli_main();
}
END_OF_MAIN()
