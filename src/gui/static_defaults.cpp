// The toolkit's shared defaults, set up first thing before main.
#include "gui/static_defaults.h"

#include <allegro.h>

#include "gui/frame.h"
#include "gui/menu_style.h"

// The default frame painter is constant-initialised (frame.cpp) and so already exists here;
// the default text style takes the library's built-in font and colour 0.
void gui_static_init() {
  (void)default_frame;
  default_style = {font, 0, 0, 0, 0};
}
