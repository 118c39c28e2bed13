// The toolkit's shared defaults, set up first thing before main.
#pragma once

// The default text style takes the library's built-in font and colour 0 (the default frame
// painter needs nothing: it is constant-initialised).
void gui_static_init();
